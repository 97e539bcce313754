// Waits in unit tests (testing-library's findBy and waitFor) give the page
// as long as the polls do: on a busy machine a read over the test driver can
// take longer than the library's one second, and the test would fail for it.
import { configure } from "@testing-library/dom";

configure({ asyncUtilTimeout: 10_000 });
