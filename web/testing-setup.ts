// Waits in unit tests (testing-library's findBy and waitFor) give the page
// as long as the polls do: on a busy machine a read over the test driver can
// take longer than the library's one second, and the test would fail for it.
import { configure } from "@testing-library/dom";
import { loadClassMerging } from "@/ui/merge-class-names";

configure({ asyncUtilTimeout: 10_000 });

// Kit pieces merge their classes as they do on every screen after the
// sign-in page.
await loadClassMerging();
