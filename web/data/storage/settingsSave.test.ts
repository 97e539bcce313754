import { beforeEach, describe, expect, it } from "vitest";

import { apiRequest } from "../apiRequest";
import { runOnBrowserStub, withDriverDatabase } from "../testing/driverDatabase";
import { withWriteBeforeCommand } from "../testing/writeBeforeSelect";
import { deviceStorage } from "./devices";
import { settingsSaveStorage, type SettingsSave } from "./settingsSave";

const db = withDriverDatabase();
const TABLES = ["device_configs", "pricing_configs", "happy_hours_configs", "happy_hours_pricing"];
const save = settingsSaveStorage.saveSettingsConfiguration;

const contents = async () => ({
  devices: await db.select("SELECT category, count, seats FROM device_configs ORDER BY category"),
  pricing: await db.select(
    "SELECT category, duration, price, person_count FROM pricing_configs ORDER BY category, duration",
  ),
  windows: await db.select(
    "SELECT category, start_time, end_time, enabled FROM happy_hours_configs ORDER BY category, start_time",
  ),
  happy: await db.select(
    "SELECT category, duration, price, person_count FROM happy_hours_pricing ORDER BY category, duration",
  ),
});

/** A save of PC, PS5 and VR at the given price of every row. */
function saveAt(price: string, extra: Partial<SettingsSave> = {}): SettingsSave {
  const tiers = [{ duration: "1 hour", price, personCount: 1 }];
  const window = [{ startTime: "11:00", endTime: "14:00", enabled: 1 }];
  return {
    devices: [
      { category: "PC", count: 2, seats: [{ name: "PC-1", visible: false }, "PC-2"] },
      { category: "PS5", count: 1, seats: ["PS5-1"] },
      { category: "VR", count: 1, seats: ["VR-1"], onlyIfStored: true },
    ],
    pricing: ["PC", "PS5", "VR"].map((category) => ({ category, configs: tiers })),
    happyHoursWindows: ["PC", "PS5", "VR"].map((category) => ({ category, configs: window })),
    happyHoursPricing: ["PC", "PS5", "VR"].map((category) => ({ category, configs: tiers })),
    ...extra,
  };
}

beforeEach(async () => {
  await db.clear(...TABLES);
  await deviceStorage.createDeviceConfig({ category: "VR", count: 1, seats: ["VR-1"] });
  await deviceStorage.createDeviceConfig({ category: "Kart", count: 1 });
  await db.execute(
    "INSERT INTO pricing_configs (category, duration, price) VALUES ('Kart', '1 hour', '90')",
  );
});

describe("one settings save", () => {
  it("writes every category's rows, creates missing PC and PS5, and leaves others alone", async () => {
    await save(saveAt("100"));
    const stored = await contents();
    expect(stored.devices).toEqual([
      { category: "Kart", count: 1, seats: "[]" },
      { category: "PC", count: 2, seats: '[{"name":"PC-1","visible":false},"PC-2"]' },
      { category: "PS5", count: 1, seats: '["PS5-1"]' },
      { category: "VR", count: 1, seats: '["VR-1"]' },
    ]);
    const row = { duration: "1 hour", price: "100", person_count: 1 };
    expect(stored.pricing).toEqual([
      { category: "Kart", duration: "1 hour", price: "90", person_count: 1 },
      ...["PC", "PS5", "VR"].map((category) => ({ category, ...row })),
    ]);
    expect(stored.happy).toEqual(["PC", "PS5", "VR"].map((category) => ({ category, ...row })));
    expect(stored.windows.map((w) => w.category)).toEqual(["PC", "PS5", "VR"]);

    // A second save replaces the rows; an empty list empties its category.
    await save(saveAt("120", { happyHoursPricing: [{ category: "VR", configs: [] }] }));
    const again = await contents();
    expect(again.pricing.map((p) => p.price)).toEqual(["90", "120", "120", "120"]);
    expect(again.happy.map((h) => [h.category, h.price])).toEqual([
      ["PC", "100"],
      ["PS5", "100"],
    ]);
    expect(again.windows).toHaveLength(3);
  });

  it("lands whole or not at all", async () => {
    await save(saveAt("100"));
    const before = await contents();
    await db.execute(
      "CREATE TRIGGER refuse_vr_happy BEFORE INSERT ON happy_hours_pricing WHEN NEW.category = 'VR' " +
        "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END",
    );
    try {
      await expect(save(saveAt("120"))).rejects.toThrow("disk I/O error");
    } finally {
      await db.execute("DROP TRIGGER refuse_vr_happy");
    }
    expect(await contents()).toEqual(before);
  });

  it("refuses more than 500 seats before anything is written", async () => {
    const before = await contents();
    const big = saveAt("100");
    await expect(
      save({ ...big, devices: [...big.devices, { category: "PS5", count: 200_000, seats: [] }] }),
    ).rejects.toThrow("At most 500 seats per category");
    expect(await contents()).toEqual(before);
  });

  it("keeps or lowers a category stored above 500 seats, and refuses raising it", async () => {
    await db.execute("UPDATE device_configs SET count = 800 WHERE category = 'VR'");
    const withVr = (count: number) => {
      const base = saveAt("100");
      const devices = base.devices.map((d) => (d.category === "VR" ? { ...d, count } : d));
      return { ...base, devices };
    };
    await save(withVr(800));
    await save(withVr(799));
    const kept = await contents();
    expect(kept.devices).toContainEqual({ category: "VR", count: 799, seats: '["VR-1"]' });
    await expect(save(withVr(800))).rejects.toThrow("At most 500 seats per category");
    expect(await contents()).toEqual(kept);
  });

  it("writes nothing for a custom category deleted before the save lands", async () => {
    // The delete comes between the page's last read and its save.
    const { wrote } = await withWriteBeforeCommand(
      db,
      (cmd, query) => cmd === "plugin:sql|execute" && query.startsWith("BEGIN"),
      () => deviceStorage.deleteDeviceConfig("VR"),
      () => save(saveAt("100")),
    );
    expect(wrote).toBe(1);
    expect(JSON.stringify(await contents())).not.toContain("VR");
  });

  it("is refused with a clear message when its body is not a save", async () => {
    await expect(
      apiRequest("POST", "/api/device-config/full-save", { devices: [{ category: "PC" }] }),
    ).rejects.toThrow(
      "A settings save needs its devices, prices and happy hours as lists by category.",
    );
    await apiRequest("POST", "/api/device-config/full-save", saveAt("75"));
    expect((await contents()).pricing.filter((p) => p.price === "75")).toHaveLength(3);
  });
});

describe("one settings save in a plain browser", () => {
  runOnBrowserStub(db);

  it("writes the same rows, and none for a custom category that is not stored", async () => {
    await deviceStorage.createDeviceConfig({ category: "PC", count: 1 });
    await save(saveAt("100"));
    await save(saveAt("110"));
    const configs = await deviceStorage.getAllDeviceConfigs();
    expect(configs.map(({ category, count }) => [category, count])).toEqual([
      ["PC", 2],
      ["PS5", 1],
    ]);
    const prices = await apiRequest("GET", "/api/pricing-config");
    expect(
      (prices as Array<{ category: string; price: unknown }>).map((p) => [
        p.category,
        String(p.price),
      ]),
    ).toEqual([
      ["PC", "110"],
      ["PS5", "110"],
    ]);
  });
});
