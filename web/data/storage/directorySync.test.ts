import { beforeEach, describe, expect, it } from "vitest";
import { useDriverDatabase as openSuiteDatabase } from "../testing/driverDatabase";
import { getDirectorySyncSettings, updateDirectorySyncSettings } from "./directorySync";

const db = openSuiteDatabase();

const defaults = {
  enabled: false,
  serverUrl: "",
  apiKey: "",
  cafeSlug: "",
  lastSuccessAt: null,
  lastAttemptAt: null,
  lastError: null,
};

describe("directory-sync settings", () => {
  beforeEach(() => db.clear("directory_sync_settings"));

  it("reads the defaults when the row is missing", async () => {
    expect(await getDirectorySyncSettings()).toEqual(defaults);
  });

  it("creates the row for a patch with only unknown fields and changes nothing else", async () => {
    expect(await updateDirectorySyncSettings({ colour: "blue" })).toEqual(defaults);
    expect(
      await db.select(
        "SELECT id, enabled, updated_at IS NOT NULL AS stamped FROM directory_sync_settings",
      ),
    ).toEqual([{ id: "default", enabled: 0, stamped: 1 }]);
  });

  it("writes the known fields with the flag as 0/1", async () => {
    const saved = await updateDirectorySyncSettings({
      enabled: true,
      serverUrl: "https://directory.example",
      cafeSlug: "pixel-den",
      lastError: null,
    });
    expect(saved).toEqual({
      ...defaults,
      enabled: true,
      serverUrl: "https://directory.example",
      cafeSlug: "pixel-den",
    });
    await updateDirectorySyncSettings({
      enabled: false,
      lastAttemptAt: "2025-03-01T10:00:00.000Z",
    });
    expect(
      await db.select("SELECT enabled, server_url, last_attempt_at FROM directory_sync_settings"),
    ).toEqual([
      {
        enabled: 0,
        server_url: "https://directory.example",
        last_attempt_at: "2025-03-01T10:00:00.000Z",
      },
    ]);
  });
});
