import { describe, expect, it } from "vitest";
import { createE2ESession } from "../harness/e2e-session";
import { visibleTestId, waitForSignInPage } from "../harness/screens";

// The page in a plain browser: no bridge object, so it runs on the storage
// stub in localStorage, here with a fresh profile that holds nothing.

const e2e = createE2ESession({ mode: "browser" });

describe("browser mode", () => {
  it('starts on an empty store with the splash, then "Staff Login", and no errors', async () => {
    await e2e.goto("/");
    await e2e.page.getByTestId("img-splash-logo").waitFor();
    await waitForSignInPage(e2e.page);
    expect(
      await e2e.page.evaluate(() => "__KORVINEL_HOST__" in window || "__KORVINEL_IPC__" in window),
    ).toBe(false);
    // Nobody is signed in and no first-run wizard runs outside the desktop host.
    expect(await visibleTestId(e2e.page, "text-user-info").count()).toBe(0);
    expect(e2e.consoleErrors).toEqual([]);
  });
});
