import { beforeEach, describe, expect, it } from "vitest";
import { useDriverDatabase as openSuiteDatabase } from "../testing/driverDatabase";
import {
  getAppSettings,
  getStaffVisibilitySettings,
  updateAppSettings,
  updateStaffVisibilitySettings,
} from "./settings";

const db = openSuiteDatabase();

describe("single-row settings", () => {
  beforeEach(() => db.clear("staff_visibility_settings", "app_settings"));

  it("creates the staff visibility row on the first save and updates it after", async () => {
    expect(await getStaffVisibilitySettings()).toBeNull();
    const created = await updateStaffVisibilitySettings({ pages: { reports: false } });
    expect(created).toMatchObject({ pages: { reports: false } });
    const updated = await updateStaffVisibilitySettings({
      pages: {},
      dashboard: { revenue: true },
    });
    expect(updated).toMatchObject({ id: created.id, pages: {}, dashboard: { revenue: true } });
    expect(await db.select("SELECT pages, dashboard FROM staff_visibility_settings")).toEqual([
      { pages: "{}", dashboard: '{"revenue":true}' },
    ]);
  });

  it("fills the application settings' defaults", async () => {
    await updateAppSettings({ notifications: { sound: true } });
    expect(await getAppSettings()).toMatchObject({
      theme: "system",
      language: "en",
      notifications: { sound: true },
    });
    // A save replaces the row: left-out notifications go back to the empty default.
    expect(await updateAppSettings({ theme: "dark" })).toMatchObject({
      theme: "dark",
      language: "en",
      notifications: {},
    });
    expect(await db.select("SELECT theme, notifications FROM app_settings")).toEqual([
      { theme: "dark", notifications: "{}" },
    ]);
  });
});
