import { beforeAll, beforeEach, describe, expect, it } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import {
  drawnToasts,
  headerUserText,
  recordDrawnToasts,
  signIn,
  shownToasts,
  visibleTestId,
  waitForSignInPage,
  waitForSplashToEnd,
} from "./harness/screens";
import { executeSql, seedAdministrator, selectRows, type SeededUser } from "./harness/seed";

// The application shell in desktop mode over the real SQL bridge: the splash,
// the sign-in page's terms gate, signing in and locking, keyboard navigation,
// the shortcuts dialog and the connectivity alert.

const e2e = createE2ESession({ mode: "desktop" });
let admin: SeededUser;

beforeAll(async () => {
  admin = await seedAdministrator(e2e.driver);
});

/** A fresh start of the page at `path`, signed out. */
async function openSignedOut(path = "/"): Promise<void> {
  await e2e.goto("/");
  await e2e.page.evaluate(() => localStorage.clear());
  await e2e.goto(path);
  await waitForSplashToEnd(e2e.page);
  await waitForSignInPage(e2e.page);
}

async function openSignedIn(path = "/"): Promise<void> {
  await openSignedOut(path);
  await signIn(e2e.page, admin.username, admin.password);
  await visibleTestId(e2e.page, "button-lock").waitFor();
}

const pathname = () => new URL(e2e.page.url()).pathname;

describe("start and sign-in", () => {
  beforeEach(async () => {
    await openSignedOut();
  });

  it("shows the splash and then the staff sign-in page", async () => {
    // Not waiting for the document's load event: on a busy machine its
    // pictures can take longer to arrive than the splash shows.
    await e2e.page.goto(new URL("/", e2e.origin).href, { waitUntil: "commit" });
    await e2e.page.getByTestId("screen-splash").waitFor();
    await expect(e2e.page.getByTestId("img-splash-logo").getAttribute("alt")).resolves.toBe(
      "Korvinel Gaming Logo",
    );
    await waitForSplashToEnd(e2e.page);
    await waitForSignInPage(e2e.page);
  });

  it("keeps the login button disabled, and Enter inert, until the terms are accepted", async () => {
    const page = e2e.page;
    await visibleTestId(page, "input-username").fill(admin.username);
    await visibleTestId(page, "input-password").fill(admin.password);
    expect(await visibleTestId(page, "button-login").isDisabled()).toBe(true);
    await visibleTestId(page, "input-password").press("Enter");
    await page.waitForTimeout(500);
    expect(await visibleTestId(page, "button-lock").count()).toBe(0);
    expect((await shownToasts(page)).filter((t) => t.title.startsWith("Login"))).toEqual([]);
    expect(
      await selectRows(e2e.driver, "SELECT id FROM activity_logs WHERE action = 'login'"),
    ).toEqual([]);

    await visibleTestId(page, "checkbox-terms").click();
    expect(await visibleTestId(page, "button-login").isEnabled()).toBe(true);
    await visibleTestId(page, "input-password").press("Enter");
    await visibleTestId(page, "button-lock").waitFor();
    expect(await headerUserText(page)).toBe("admin (admin)");
  });

  it("opens the customer terms from the sign-in form", async () => {
    await visibleTestId(e2e.page, "button-view-terms").click();
    const dialog = e2e.page.getByTestId("dialog-terms");
    await dialog.getByText("7. Liability and Disclaimers").waitFor();
    await e2e.page.keyboard.press("Escape");
    await dialog.waitFor({ state: "detached" });
  });

  it("switches between staff and admin headings and toggles the password's visibility", async () => {
    const page = e2e.page;
    await visibleTestId(page, "link-admin-login").click();
    await page.getByRole("heading", { name: "Admin Login" }).filter({ visible: true }).waitFor();
    await visibleTestId(page, "input-password").fill("secret");
    await visibleTestId(page, "button-toggle-password").click();
    expect(await visibleTestId(page, "input-password").getAttribute("type")).toBe("text");
    expect(await visibleTestId(page, "input-password").inputValue()).toBe("secret");
    await visibleTestId(page, "link-staff-login").click();
    await page.getByRole("heading", { name: "Staff Login" }).filter({ visible: true }).waitFor();
  });
});

describe("signed in", () => {
  it("locks on the current page and signing in again returns to it", async () => {
    const page = e2e.page;
    await openSignedIn("/settings");
    await page.getByTestId("route-settings").waitFor();
    // "Login successful" is still open as the screen changes, twice.
    await recordDrawnToasts(page);
    await visibleTestId(page, "button-lock").click();
    await waitForSignInPage(page);
    expect(pathname()).toBe("/settings");
    expect(await shownToasts(page)).toContainEqual({
      title: "Locked",
      description: "Please login again to continue",
    });
    await signIn(page, admin.username, admin.password);
    await page.getByTestId("route-settings").waitFor();
    expect(pathname()).toBe("/settings");
    await expect.poll(() => drawnToasts(page)).toContain("Login successful");
    // Each toast was drawn once, not again by the screens that followed.
    expect(await drawnToasts(page)).toEqual(["Locked", "Login successful"]);

    const entries = await selectRows<{ action: string; details: string }>(
      e2e.driver,
      "SELECT action, details FROM activity_logs WHERE entity_type = 'authentication' AND user_id = $1 ORDER BY created_at",
      [admin.id],
    );
    // Identical entries within 5 s merge in the activity log, so a quick
    // sign-in again may not add a row of its own.
    expect(entries.map((e) => e.action).join(",")).toMatch(/login,logout(,login)?$/);
  });

  it("navigates with Alt and a digit; Alt+2 does nothing", async () => {
    const page = e2e.page;
    await openSignedIn("/");
    await page.getByTestId("route-dashboard").waitFor();
    await page.keyboard.press("Alt+6");
    await page.getByTestId("route-food").waitFor();
    expect(pathname()).toBe("/food");
    await page.keyboard.press("Alt+2");
    await page.waitForTimeout(300);
    expect(pathname()).toBe("/food");
    await page.keyboard.press("Alt+8");
    await page.getByTestId("route-settings").waitFor();
    await page.goBack();
    await page.getByTestId("route-food").waitFor();
  });

  it("opens the shortcuts dialog with Shift+?", async () => {
    const page = e2e.page;
    await openSignedIn("/");
    await page.keyboard.press("Shift+?");
    const dialog = page.getByTestId("dialog-keyboard-shortcuts");
    await dialog.waitFor();
    await expect(dialog.getByTestId("shortcut-general-0").textContent()).resolves.toContain(
      "Shift + ?",
    );
    await expect(dialog.getByTestId("shortcut-general-1").textContent()).resolves.toContain(
      "Ctrl + K",
    );
    await expect(dialog.getByTestId("shortcut-navigation-0").textContent()).resolves.toContain(
      "Go to Dashboard",
    );
  });

  it("raises the connectivity alert on an offline event and hides it when back online", async () => {
    const page = e2e.page;
    await openSignedIn("/");
    await e2e.context.setOffline(true);
    try {
      const alert = page.getByTestId("dialog-network-alert");
      await alert.getByText("Internet Required").waitFor();
      await e2e.context.setOffline(false);
      await alert.waitFor({ state: "detached" });
    } finally {
      await e2e.context.setOffline(false);
    }
  });

  it("keeps a staff user out of the terms entry, while the terms page still opens", async () => {
    const page = e2e.page;
    const staff = await import("./harness/seed").then((m) =>
      m.seedUser(e2e.driver, { username: "staff1", password: "Staff#2026", role: "staff" }),
    );
    await openSignedOut("/terms");
    await signIn(page, staff.username, staff.password);
    await page.getByTestId("page-terms").waitFor();
    expect(await headerUserText(page)).toBe("staff1 (staff)");
    expect(await page.getByTestId("link-terms-&-conditions").count()).toBe(0);
    expect(await page.getByTestId("link-settings").count()).toBe(1);
  });

  it("lists the notifications through the request layer, with the unread count and the read actions", async () => {
    const page = e2e.page;
    const now = new Date().toISOString();
    for (let i = 1; i <= 10; i += 1) {
      await executeSql(
        e2e.driver,
        "INSERT INTO notifications (id, type, title, message, is_read, created_at) VALUES ($1, 'booking', $2, 'PC booked', 0, $3)",
        [`n${i}`, `Booking ${i}`, now],
      );
    }
    await executeSql(
      e2e.driver,
      "INSERT INTO notifications (id, type, title, message, is_read, created_at) VALUES ('hidden', 'alert', 'Session Timer Expired', 'PC-1', 0, $1)",
      [now],
    );
    try {
      await openSignedIn("/");
      const badge = page.getByTestId("badge-unread-count");
      await page.waitForFunction(
        () => document.querySelector('[data-testid="badge-unread-count"]')?.textContent === "9+",
      );
      await page.getByTestId("button-notifications").click();
      await page.getByTestId("notification-n1").waitFor();
      expect(await page.getByTestId("notification-hidden").count()).toBe(0);

      await page.getByTestId("button-mark-read-n1").click();
      await page.getByTestId("button-mark-read-n1").waitFor({ state: "detached" });
      expect(await badge.textContent()).toBe("9");

      await page.getByTestId("button-delete-n2").click();
      await page.getByTestId("notification-n2").waitFor({ state: "detached" });

      await page.getByTestId("button-mark-all-read").click();
      await badge.waitFor({ state: "detached" });
      const unread = await selectRows(
        e2e.driver,
        "SELECT id FROM notifications WHERE is_read = 0 ORDER BY id",
      );
      expect(unread).toEqual([]);
    } finally {
      await executeSql(e2e.driver, "DELETE FROM notifications");
    }
  });
});
