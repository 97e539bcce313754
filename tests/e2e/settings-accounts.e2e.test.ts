import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import {
  headerUserText,
  shownToasts,
  signIn,
  visibleTestId,
  waitForSignInPage,
  waitForSplashToEnd,
} from "./harness/screens";
import { executeSql, seedAdministrator, selectRows } from "./harness/seed";
import { openSettings } from "./settings-fixtures";

// Accounts on the settings page over the real SQL bridge: a staff account
// created, refused when its name is taken or breaks the user-name rule (as
// the setup wizard refuses it), renamed, given a new password with which it
// signs in, and deleted; the administrator renamed with the current
// password; an administrator demoted in the table meanwhile is refused; a
// rename to a taken name is refused in plain words. No typed password
// reaches an activity entry or the console.

const e2e = createE2ESession({ mode: "desktop" });

const STAFF_PASSWORD = "Counter#2026x";
const RESET_PASSWORD = "Evening#2026y";
const typedPasswords: string[] = [STAFF_PASSWORD, RESET_PASSWORD];
let admin: { id: string; username: string; password: string };

interface UserRow {
  id: string;
  username: string;
  role: string;
}

const users = () =>
  selectRows<UserRow>(e2e.driver, "SELECT id, username, role FROM users ORDER BY created_at");
const staffRow = async (username: string) => (await users()).find((u) => u.username === username);

async function toast(page: Page, title: string, description: string): Promise<void> {
  await expect.poll(() => shownToasts(page)).toContainEqual({ title, description });
}

async function lockAndSignIn(page: Page, username: string, password: string): Promise<void> {
  await visibleTestId(page, "button-lock").click();
  await waitForSignInPage(page);
  await signIn(page, username, password);
  await visibleTestId(page, "button-lock").waitFor();
}

beforeAll(async () => {
  admin = await seedAdministrator(e2e.driver);
  typedPasswords.push(admin.password);
  await e2e.goto("/");
  await waitForSplashToEnd(e2e.page);
  await signIn(e2e.page, admin.username, admin.password);
  await e2e.page.getByTestId("page-dashboard").waitFor();
  await openSettings(e2e.page, null);
});

describe("settings: staff and profile accounts", () => {
  it("creates a staff account and refuses a second one of that name", async () => {
    const page = e2e.page;
    await expect(
      page.getByText("No staff members found. Add your first staff member above.").count(),
    ).resolves.toBe(1);
    await page.getByTestId("button-add-staff").click();
    const password = page.getByTestId("input-new-staff-password");
    await expect(password.getAttribute("type")).resolves.toBe("password");
    await expect(password.getAttribute("autocomplete")).resolves.toBe("new-password");
    await page.getByTestId("input-new-staff-username").fill("ravi");
    await password.fill(STAFF_PASSWORD);
    await page.getByTestId("button-confirm-add-staff").click();
    await toast(page, "Success", "Staff member created successfully");
    const ravi = await staffRow("ravi");
    expect(ravi?.role).toBe("staff");
    await page.getByTestId(`text-staff-username-${ravi?.id}`).waitFor();

    await page.getByTestId("button-add-staff").click();
    // The dialog opens empty again.
    await expect(page.getByTestId("input-new-staff-password").inputValue()).resolves.toBe("");
    await page.getByTestId("input-new-staff-username").fill("ravi");
    await page.getByTestId("input-new-staff-password").fill(STAFF_PASSWORD);
    await page.getByTestId("button-confirm-add-staff").click();
    await toast(page, "Error", "Username already exists");
    await expect(page.getByTestId("input-new-staff-username").inputValue()).resolves.toBe("ravi");
    await page.getByRole("button", { name: "Cancel" }).click();
    expect((await users()).filter((u) => u.username === "ravi")).toHaveLength(1);
  });

  it("refuses the name राज१२ for a new account and for a rename, as the setup wizard does", async () => {
    const page = e2e.page;
    const refusal = "Username can only contain letters, numbers, underscores, and hyphens";
    const before = await users();
    await page.getByTestId("button-add-staff").click();
    await page.getByTestId("input-new-staff-username").fill("राज१२");
    await page.getByTestId("input-new-staff-password").fill(STAFF_PASSWORD);
    await page.getByTestId("button-confirm-add-staff").click();
    await toast(page, "Error", refusal);
    await page.getByRole("button", { name: "Cancel" }).click();

    const ravi = await staffRow("ravi");
    await page.getByTestId(`button-edit-staff-${ravi?.id}`).click();
    await page.getByTestId("input-edit-staff-username").fill("राज१२");
    await page.getByTestId("button-confirm-edit-staff").click();
    await toast(page, "Error", refusal);
    // Refused, the dialog stays open with the name as typed.
    await expect(page.getByTestId("input-edit-staff-username").inputValue()).resolves.toBe("राज१२");
    await page.getByRole("button", { name: "Cancel" }).click();
    expect(await users()).toEqual(before);
  });

  it("renames the account, resets its password, and it signs in with the new one", async () => {
    const page = e2e.page;
    const ravi = await staffRow("ravi");
    await page.getByTestId(`button-edit-staff-${ravi?.id}`).click();
    await page.getByTestId("input-edit-staff-username").fill("ravi_k");
    await page.getByTestId("button-confirm-edit-staff").click();
    await toast(page, "Success", "Staff member updated successfully");
    await expect
      .poll(() => page.getByTestId(`text-staff-username-${ravi?.id}`).textContent())
      .toBe("ravi_k");

    await page.getByTestId(`button-reset-password-${ravi?.id}`).click();
    await page.getByTestId("input-reset-staff-password").fill("short");
    await page.getByTestId("button-confirm-reset-password").click();
    await toast(page, "Error", "Password must be at least 8 characters");
    await page.getByTestId("input-reset-staff-password").fill(RESET_PASSWORD);
    await page.getByTestId("button-confirm-reset-password").click();
    await toast(page, "Success", "Password reset successfully");
    const entries = await selectRows<{ details: string; entity_id: string }>(
      e2e.driver,
      "SELECT details, entity_id FROM activity_logs WHERE entity_type = 'staff' ORDER BY created_at",
    );
    expect(entries.map((e) => e.details)).toEqual([
      "Added staff account: ravi",
      `Changed password for staff account: ${ravi?.id}`,
    ]);

    await lockAndSignIn(page, "ravi_k", RESET_PASSWORD);
    expect(await headerUserText(page)).toBe("ravi_k (staff)");
    // Staff see neither account section in the desktop host.
    await openSettings(page, null);
    await page.getByTestId("button-save-changes").waitFor();
    expect(await page.getByText("Profile Management").count()).toBe(0);
    expect(await page.getByText("Staff Management").count()).toBe(0);
    await lockAndSignIn(page, admin.username, admin.password);
    await openSettings(page, null);
  });

  it("deletes the staff account after asking", async () => {
    const page = e2e.page;
    const ravi = await staffRow("ravi_k");
    await page.getByTestId(`button-delete-staff-${ravi?.id}`).click();
    await expect(page.getByText("You are about to delete").textContent()).resolves.toBe(
      "You are about to delete ravi_k.",
    );
    await page.getByTestId("button-confirm-delete-staff").click();
    await toast(page, "Success", "Staff member deleted successfully");
    expect(await staffRow("ravi_k")).toBeUndefined();
    await page.getByText("No staff members found. Add your first staff member above.").waitFor();
  });

  it("shows a staff member's whole name beside the card's buttons", async () => {
    const page = e2e.page;
    await page.getByTestId("button-add-staff").click();
    await page.getByTestId("input-new-staff-username").fill("priya_sharma_iyer");
    await page.getByTestId("input-new-staff-password").fill(STAFF_PASSWORD);
    await page.getByTestId("button-confirm-add-staff").click();
    await toast(page, "Success", "Staff member created successfully");
    const priya = await staffRow("priya_sharma_iyer");
    const name = page.getByTestId(`text-staff-username-${priya?.id}`);
    await name.waitFor();
    const box = await name.evaluate((el) => ({
      cut: el.scrollWidth > el.clientWidth,
      text: el.textContent,
    }));
    expect(box).toEqual({ cut: false, text: "priya_sharma_iyer" });
    await page.getByTestId(`button-delete-staff-${priya?.id}`).click();
    await page.getByTestId("button-confirm-delete-staff").click();
    await page.getByText("No staff members found. Add your first staff member above.").waitFor();
  });

  it("renames the administrator after the current password is given", async () => {
    const page = e2e.page;
    await page.getByTestId("input-profile-username").fill("owner");
    await page.getByTestId("button-update-profile").click();
    await expect(page.getByTestId("input-confirm-admin-name").inputValue()).resolves.toBe("admin");
    await page.getByTestId("input-confirm-admin-password").fill("not-the-password");
    await page.getByTestId("button-confirm-profile-update").click();
    await toast(page, "Error", "Current admin name or password is incorrect");
    await page.getByTestId("input-confirm-admin-password").fill(admin.password);
    await page.getByTestId("button-confirm-profile-update").click();
    await toast(page, "Success", "Admin name updated successfully");
    expect((await users()).find((u) => u.id === admin.id)?.username).toBe("owner");
    expect(await headerUserText(page)).toBe("owner (admin)");
    const [entry] = await selectRows<{ username: string }>(
      e2e.driver,
      "SELECT username FROM activity_logs WHERE details = 'Changed admin name'",
    );
    expect(entry?.username).toBe("owner");
  });

  it("a rename to a name another account has says 'Username already exists'", async () => {
    const page = e2e.page;
    await page.getByTestId("button-add-staff").click();
    await page.getByTestId("input-new-staff-username").fill("mira");
    await page.getByTestId("input-new-staff-password").fill(STAFF_PASSWORD);
    await page.getByTestId("button-confirm-add-staff").click();
    await toast(page, "Success", "Staff member created successfully");
    const mira = await staffRow("mira");
    await page.getByTestId(`text-staff-username-${mira?.id}`).waitFor();
    const before = await users();

    await page.getByTestId(`button-edit-staff-${mira?.id}`).click();
    await page.getByTestId("input-edit-staff-username").fill("owner");
    await page.getByTestId("button-confirm-edit-staff").click();
    await toast(page, "Error", "Username already exists");
    await page.getByRole("button", { name: "Cancel" }).click();

    await page.getByTestId("input-profile-username").fill("mira");
    await page.getByTestId("button-update-profile").click();
    await page.getByTestId("input-confirm-admin-password").fill(admin.password);
    await page.getByTestId("button-confirm-profile-update").click();
    await toast(page, "Error", "Username already exists");
    await page.getByRole("dialog").getByRole("button", { name: "Cancel" }).click();
    await page.getByRole("dialog").waitFor({ state: "detached" });
    expect(JSON.stringify(await shownToasts(page))).not.toContain("UNIQUE");
    expect(await users()).toEqual(before);
    await page.getByTestId("input-profile-username").fill("owner");
  });

  it("an administrator demoted in the table meanwhile cannot create staff", async () => {
    const page = e2e.page;
    await executeSql(e2e.driver, "UPDATE users SET role = 'staff' WHERE id = $1", [admin.id]);
    await page.getByTestId("button-add-staff").click();
    await page.getByTestId("input-new-staff-username").fill("latecomer");
    await page.getByTestId("input-new-staff-password").fill(STAFF_PASSWORD);
    await page.getByTestId("button-confirm-add-staff").click();
    await toast(page, "Error", "Only an administrator can manage user accounts.");
    expect(await staffRow("latecomer")).toBeUndefined();
  });

  it("no typed password reached an activity entry or the console", async () => {
    const rows = await selectRows<Record<string, unknown>>(
      e2e.driver,
      "SELECT * FROM activity_logs",
    );
    const stored = JSON.stringify(rows);
    const logged = JSON.stringify([...e2e.consoleLog, ...e2e.consoleErrors]);
    for (const password of typedPasswords) {
      expect(stored).not.toContain(password);
      expect(logged).not.toContain(password);
    }
  });
});
