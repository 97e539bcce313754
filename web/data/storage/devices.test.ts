import { beforeEach, describe, expect, it, vi } from "vitest";

import { withDriverDatabase } from "../testing/driverDatabase";
import { withWriteBeforeCommand } from "../testing/writeBeforeSelect";
import { deviceStorage } from "./devices";
import { happyHoursStorage } from "./happyHours";
import { pricingStorage } from "./pricing";

const db = withDriverDatabase();
const TABLES = ["device_configs", "pricing_configs", "happy_hours_configs", "happy_hours_pricing"];
/** The tables a read of the device list fills in. */
const REPAIRED = ["device_configs", "pricing_configs", "happy_hours_configs"];

async function rows(table: string, columns = "*") {
  return db.select(`SELECT ${columns} FROM ${table} ORDER BY category, id`);
}

beforeEach(async () => {
  await db.clear(...TABLES);
});

describe("device configurations", () => {
  it("seeds an empty venue with PC and PS5 and their placeholders", async () => {
    const configs = await deviceStorage.getAllDeviceConfigs();
    expect(configs.map(({ category, count, seats }) => ({ category, count, seats }))).toEqual([
      { category: "PC", count: 30, seats: [] },
      { category: "PS5", count: 20, seats: [] },
    ]);
    const tier = { duration: "1 hour", price: "0.0", person_count: 1 };
    expect(await rows("pricing_configs", "category, duration, price, person_count")).toEqual([
      { category: "PC", ...tier },
      { category: "PS5", ...tier },
    ]);
    // No happy-hour price is made up: a category has no happy-hour tier until the owner saves one.
    expect(await rows("happy_hours_pricing")).toEqual([]);
    const window = { start_time: "11:00", end_time: "14:00", enabled: 0 };
    expect(await rows("happy_hours_configs", "category, start_time, end_time, enabled")).toEqual([
      { category: "PC", ...window },
      { category: "PS5", ...window },
    ]);
  });

  it("seeds once when several first reads arrive together", async () => {
    const reads = await Promise.all([1, 2, 3, 4].map(() => deviceStorage.getAllDeviceConfigs()));
    for (const configs of reads) expect(configs.map((c) => c.category)).toEqual(["PC", "PS5"]);
    for (const table of REPAIRED) expect(await rows(table, "category")).toHaveLength(2);
    await deviceStorage.getAllDeviceConfigs();
    for (const table of REPAIRED) expect(await rows(table, "category")).toHaveLength(2);
  });

  it("answers a read that follows a write with the written row, even while an earlier read runs", async () => {
    await deviceStorage.getAllDeviceConfigs();
    const earlier = deviceStorage.getAllDeviceConfigs();
    await deviceStorage.createDeviceConfig({ category: "VR", count: 1 });
    const later = await deviceStorage.getAllDeviceConfigs();
    expect(later.map((c) => c.category)).toEqual(["PC", "PS5", "VR"]);
    await earlier;
  });

  it("deletes a category with its rows; the last one brings the defaults back", async () => {
    await deviceStorage.createDeviceConfig({ category: "VR", count: 2, seats: ["VR-1", "VR-2"] });
    await deviceStorage.createDeviceConfig({ category: "Sim", count: 1 });
    await deviceStorage.getAllDeviceConfigs();
    for (const category of ["VR", "Sim"]) {
      await happyHoursStorage.createHappyHoursPricing({
        category,
        duration: "1 hour",
        price: "50",
      });
    }
    await deviceStorage.deleteDeviceConfig("VR");
    expect((await deviceStorage.getAllDeviceConfigs()).map((c) => c.category)).toEqual(["Sim"]);
    for (const table of TABLES)
      expect(await rows(table, "category")).toEqual([{ category: "Sim" }]);
    await deviceStorage.deleteDeviceConfig("Sim");
    expect((await deviceStorage.getAllDeviceConfigs()).map((c) => c.category)).toEqual([
      "PC",
      "PS5",
    ]);
  });

  it("deletes a category all-or-nothing: a failing table keeps every row", async () => {
    await deviceStorage.createDeviceConfig({ category: "VR", count: 2, seats: ["VR-1", "VR-2"] });
    await deviceStorage.getAllDeviceConfigs();
    await happyHoursStorage.createHappyHoursPricing({
      category: "VR",
      duration: "1 hour",
      price: "50",
    });
    await db.execute(
      "CREATE TRIGGER keep_vr_prices BEFORE DELETE ON happy_hours_pricing BEGIN SELECT RAISE(ABORT, 'locked'); END",
    );
    try {
      await expect(deviceStorage.deleteDeviceConfig("VR")).rejects.toThrow("locked");
    } finally {
      await db.execute("DROP TRIGGER keep_vr_prices");
    }
    for (const table of TABLES) {
      expect(await rows(table, "category")).toContainEqual({ category: "VR" });
    }
  });

  it("brings a deleted category's placeholder price back on the next read", async () => {
    await deviceStorage.getAllDeviceConfigs();
    await pricingStorage.deleteAllPricingConfigsByCategory("PC");
    await deviceStorage.getAllDeviceConfigs();
    expect(await rows("pricing_configs", "category, duration")).toEqual([
      { category: "PC", duration: "1 hour" },
      { category: "PS5", duration: "1 hour" },
    ]);
  });

  it("brings back only the kind of row each category lacks", async () => {
    await deviceStorage.getAllDeviceConfigs();
    await db.execute("DELETE FROM happy_hours_configs WHERE category = 'PC'");
    await db.execute("DELETE FROM pricing_configs WHERE category = 'PS5'");
    await deviceStorage.getAllDeviceConfigs();
    for (const table of REPAIRED) {
      expect(await rows(table, "category")).toEqual([{ category: "PC" }, { category: "PS5" }]);
    }
  });

  // A write from elsewhere lands after the read found VR without rows, just
  // before the read's own inserts.
  it.each([
    [
      "a category deleted meanwhile gets no placeholders",
      () => deviceStorage.deleteDeviceConfig("VR"),
      { pricing: [], windows: [] },
    ],
    [
      "a price that arrived meanwhile gets no second row",
      () =>
        pricingStorage.replacePricingConfigs("VR", [
          { category: "VR", duration: "1 hour", price: "100" },
        ]),
      { pricing: [{ duration: "1 hour", price: "100" }], windows: [{ enabled: 0 }] },
    ],
  ])("%s", async (_label, write, expected) => {
    await deviceStorage.getAllDeviceConfigs();
    await deviceStorage.createDeviceConfig({ category: "VR", count: 1 });
    const { wrote } = await withWriteBeforeCommand(
      db,
      (cmd, query) => cmd === "plugin:sql|execute" && query.includes("INSERT INTO pricing_configs"),
      write,
      () => deviceStorage.getAllDeviceConfigs(),
    );
    expect(wrote).toBe(1);
    expect({
      pricing: await db.select("SELECT duration, price FROM pricing_configs WHERE category = 'VR'"),
      windows: await db.select("SELECT enabled FROM happy_hours_configs WHERE category = 'VR'"),
    }).toEqual(expected);
  });

  it("upserts by category and updates only known fields", async () => {
    const created = await deviceStorage.upsertDeviceConfig({ category: "VR", count: 1, seats: [] });
    const seats = [{ name: "VR-1", visible: false }, "__specifications__:{}"];
    const updated = await deviceStorage.upsertDeviceConfig({ category: "VR", count: 1, seats });
    expect(updated).toEqual({ id: created?.id, category: "VR", count: 1, seats });
    expect(await rows("device_configs", "seats")).toEqual([{ seats: JSON.stringify(seats) }]);
    await expect(
      deviceStorage.updateDeviceConfig(created?.id ?? "", { count: 5, name: "x" } as never),
    ).rejects.toThrow('Cannot update device_configs: unknown field "name".');
    expect((await deviceStorage.getDeviceConfigById(created?.id ?? ""))?.count).toBe(1);
    await expect(deviceStorage.createDeviceConfig({ category: "VR" })).rejects.toThrow(
      "UNIQUE constraint failed: device_configs.category",
    );
  });
});

describe("seat quantities", () => {
  it.each([
    ["create", () => deviceStorage.createDeviceConfig({ category: "Kart", count: 200_000 })],
    ["upsert", () => deviceStorage.upsertDeviceConfig({ category: "VR", count: 501, seats: [] })],
    ["update", async () => deviceStorage.updateDeviceConfig(await vrId(), { count: 1_000_000 })],
  ])("%s refuses more than 500 seats and writes nothing", async (_label, write) => {
    await deviceStorage.createDeviceConfig({ category: "VR", count: 2 });
    const before = await rows("device_configs");
    await expect(write()).rejects.toThrow("At most 500 seats per category");
    expect(await rows("device_configs")).toEqual(before);
  });

  it.each([[-1], [2.5], [Number.NaN]])("refuses %s seats", async (count) => {
    await expect(deviceStorage.createDeviceConfig({ category: "Kart", count })).rejects.toThrow(
      "A seat quantity is a whole number from 0 to 500",
    );
  });

  describe("of a category stored above the limit, as earlier builds stored 800", () => {
    beforeEach(() =>
      db.execute(
        "INSERT INTO device_configs (id, category, count, seats) VALUES ('vr', 'VR', 800, '[]')",
      ),
    );

    it.each([
      ["keeps", 800],
      ["lowers", 799],
      ["lowers", 500],
    ])("update %s the count at %i", async (_label, count) => {
      await deviceStorage.updateDeviceConfig("vr", { count });
      await deviceStorage.upsertDeviceConfig({ category: "VR", count, seats: [] });
      expect(await rows("device_configs", "count")).toEqual([{ count }]);
    });

    it.each([
      ["update", () => deviceStorage.updateDeviceConfig("vr", { count: 801 })],
      ["upsert", () => deviceStorage.upsertDeviceConfig({ category: "VR", count: 801, seats: [] })],
      [
        "create beside it",
        () => deviceStorage.createDeviceConfig({ category: "Kart", count: 800 }),
      ],
    ])("%s refuses more seats than stored", async (_label, write) => {
      await expect(write()).rejects.toThrow("At most 500 seats per category");
      expect(await rows("device_configs", "category, count")).toEqual([
        { category: "VR", count: 800 },
      ]);
    });
  });

  it("takes 500 seats", async () => {
    await deviceStorage.createDeviceConfig({ category: "VR", count: 1 });
    await deviceStorage.updateDeviceConfig(await vrId(), { count: 500 });
    expect(await rows("device_configs", "category, count")).toEqual([
      { category: "VR", count: 500 },
    ]);
  });
});

async function vrId(): Promise<string> {
  return String((await db.select("SELECT id FROM device_configs WHERE category = 'VR'"))[0]?.id);
}

describe("price tiers", () => {
  it("keeps tiers apart by person count and updates prices in place", async () => {
    const first = await pricingStorage.upsertPricingConfigs([
      { category: "PC", duration: "1 hour", price: "60", personCount: 1 },
      { category: "PC", duration: "1 hour", price: "100", personCount: 2 },
      { category: "PC", duration: "30 mins", price: "40" },
    ]);
    const again = await pricingStorage.upsertPricingConfigs([
      { category: "PC", duration: "1 hour", price: "70", personCount: 1 },
      { category: "PC", duration: "30 mins", price: "45", personCount: 0 },
    ]);
    expect(again.map((tier) => tier.id)).toEqual([first[0]?.id, first[2]?.id]);
    expect(
      (await pricingStorage.getAllPricingConfigs()).map(({ duration, price, personCount }) => [
        duration,
        price,
        personCount,
      ]),
    ).toEqual([
      ["1 hour", "70", 1],
      ["1 hour", "100", 2],
      ["30 mins", "45", 1],
    ]);
  });

  it("replaces a category's tiers together, and a failed replace keeps the old prices", async () => {
    await pricingStorage.upsertPricingConfigs([
      { category: "PC", duration: "1 hour", price: "60" },
      { category: "PS5", duration: "1 hour", price: "80" },
    ]);
    const saved = await pricingStorage.replacePricingConfigs("PC", [
      { category: "other", duration: "30 mins", price: "35" },
      { category: "PC", duration: "2 hours", price: "110", personCount: 2 },
    ]);
    expect(saved.map(({ category, personCount }) => [category, personCount])).toEqual([
      ["PC", 1],
      ["PC", 2],
    ]);
    expect(await rows("pricing_configs", "category, duration, price")).toEqual(
      expect.arrayContaining([
        { category: "PC", duration: "30 mins", price: "35" },
        { category: "PC", duration: "2 hours", price: "110" },
        { category: "PS5", duration: "1 hour", price: "80" },
      ]),
    );
    expect(await rows("pricing_configs")).toHaveLength(3);

    const before = await db.select("SELECT * FROM pricing_configs ORDER BY id");
    await expect(
      pricingStorage.replacePricingConfigs("PC", [
        { category: "PC", duration: "1 hour", price: "65" },
        { category: "PC", duration: null as never, price: "90" },
      ]),
    ).rejects.toThrow("NOT NULL constraint failed");
    expect(await db.select("SELECT * FROM pricing_configs ORDER BY id")).toEqual(before);
  });
});

describe("list saves with repeated tiers", () => {
  it.each([
    [
      "the price list",
      "pricing_configs",
      () =>
        pricingStorage.replacePricingConfigs("PC", [
          { category: "PC", duration: "1 hour", price: "100" },
          { category: "PC", duration: "2 hours", price: "180" },
          { category: "PC", duration: "1 hour", price: "120" },
        ]),
    ],
    [
      "the happy-hour prices",
      "happy_hours_pricing",
      () =>
        happyHoursStorage.upsertHappyHoursPricing([
          { category: "PC", duration: "1 hour", price: "100" },
          { category: "PC", duration: "2 hours", price: "180" },
          { category: "PC", duration: "1 hour", price: "120", personCount: 1 },
        ]),
    ],
  ])("keep one row per duration and person count in %s, the last sent", async (_l, table, save) => {
    const saved = await save();
    expect(saved.map((t) => [t.duration, t.price])).toEqual([
      ["1 hour", "120"],
      ["2 hours", "180"],
    ]);
    expect(await rows(table, "duration, price")).toEqual(
      expect.arrayContaining([
        { duration: "1 hour", price: "120" },
        { duration: "2 hours", price: "180" },
      ]),
    );
    expect(await rows(table)).toHaveLength(2);
  });

  it("give every happy-hour window a new id, whatever id the caller sends", async () => {
    const [ps5] = await happyHoursStorage.upsertHappyHoursConfigs([
      { category: "PS5", startTime: "10:00", endTime: "12:00", enabled: true },
    ]);
    const sent = { id: ps5!.id, category: "PC", startTime: "14:00", endTime: "17:00", enabled: 1 };
    const [pc] = await happyHoursStorage.upsertHappyHoursConfigs([sent]);
    expect(pc!.id).not.toBe(ps5!.id);
    expect(await rows("happy_hours_configs", "id, category")).toEqual(
      expect.arrayContaining([
        { id: ps5!.id, category: "PS5" },
        { id: pc!.id, category: "PC" },
      ]),
    );
  });
});

describe("happy hours", () => {
  it("replaces only the saved categories' happy-hour prices", async () => {
    await happyHoursStorage.upsertHappyHoursPricing([
      { category: "PC", duration: "1 hour", price: "40" },
      { category: "PS5", duration: "1 hour", price: "50" },
    ]);
    const ps5Before = await db.select("SELECT * FROM happy_hours_pricing WHERE category = 'PS5'");
    const saved = await happyHoursStorage.upsertHappyHoursPricing([
      { category: "PC", duration: "1 hour", price: "35" },
      { category: "PC", duration: "2 hours", price: "60", personCount: 2 },
    ]);
    expect(saved.map((tier) => tier.personCount)).toEqual([1, 2]);
    expect(await rows("happy_hours_pricing", "category, duration, price")).toEqual(
      expect.arrayContaining([
        { category: "PC", duration: "1 hour", price: "35" },
        { category: "PC", duration: "2 hours", price: "60" },
      ]),
    );
    expect(await db.select("SELECT * FROM happy_hours_pricing WHERE category = 'PS5'")).toEqual(
      ps5Before,
    );
    expect(await happyHoursStorage.upsertHappyHoursPricing([])).toEqual([]);
  });

  it.each([
    [
      "windows",
      "happy_hours_configs",
      () =>
        happyHoursStorage.upsertHappyHoursConfigs([
          { category: "PC", startTime: "12:00", endTime: "13:00", enabled: true },
          { category: "PC", startTime: null as never, endTime: "15:00", enabled: true },
        ]),
      "[DB] upsertHappyHoursConfigs failed, attempting to restore previous data:",
    ],
    [
      "prices",
      "happy_hours_pricing",
      () =>
        happyHoursStorage.upsertHappyHoursPricing([
          { category: "PC", duration: "1 hour", price: "30" },
          { category: "PC", duration: null as never, price: "55" },
        ]),
      "[DB] upsertHappyHoursPricing failed, attempting to restore previous data:",
    ],
  ])(
    "a failed save of %s leaves the previous rows exactly",
    async (_label, table, save, logText) => {
      await deviceStorage.getAllDeviceConfigs();
      const before = await db.select(`SELECT * FROM ${table} ORDER BY id`);
      const errors = vi.spyOn(console, "error").mockImplementation(() => {});
      await expect(save()).rejects.toThrow("NOT NULL constraint failed");
      expect(errors).toHaveBeenCalledWith(logText, expect.anything());
      errors.mockRestore();
      expect(await db.select(`SELECT * FROM ${table} ORDER BY id`)).toEqual(before);
    },
  );

  describe("active windows", () => {
    const day = (h: number, m: number, s = 0) => new Date(2030, 0, 15, h, m, s);
    beforeEach(async () => {
      await happyHoursStorage.upsertHappyHoursConfigs([
        { category: "PC", startTime: "11:00", endTime: "14:00", enabled: true },
        { category: "PS5", startTime: "22:00", endTime: "02:00", enabled: true },
        { category: "VR", startTime: "00:00", endTime: "23:59", enabled: false },
      ]);
    });

    it.each([
      ["10:59", "PC", false, day(10, 59)],
      ["11:00", "PC", true, day(11, 0)],
      ["14:00", "PC", true, day(14, 0)],
      ["14:00:59", "PC", true, day(14, 0, 59)],
      ["14:01", "PC", false, day(14, 1)],
      ["12:00", "PS5", false, day(12, 0)],
      ["23:00", "PS5", false, day(23, 0)],
      ["01:00", "PS5", false, day(1, 0)],
      ["12:00", "VR", false, day(12, 0)],
      ["12:00", undefined, true, day(12, 0)],
      ["20:00", undefined, false, day(20, 0)],
    ])("%s for %s: %s", async (_label, category, active, when) => {
      expect(await happyHoursStorage.isHappyHoursActiveForTime(when, category)).toBe(active);
    });

    it("checks the current time", async () => {
      const now = new Date();
      const hhmm = `${String(now.getHours()).padStart(2, "0")}:${String(now.getMinutes()).padStart(2, "0")}`;
      await happyHoursStorage.createHappyHoursConfig({
        category: "Now",
        startTime: hhmm,
        endTime: hhmm,
        enabled: 1,
      });
      // The minute may turn during the check; either reading is the same window.
      const active = await happyHoursStorage.isHappyHoursActive("Now");
      const later = new Date();
      expect(active || later.getMinutes() !== now.getMinutes()).toBe(true);
      expect(await happyHoursStorage.isHappyHoursActive("Nobody")).toBe(false);
    });
  });

  it("updates a window's flag as 0/1 and refuses unknown fields", async () => {
    const window = await happyHoursStorage.createHappyHoursConfig({
      category: "PC",
      startTime: "11:00",
      endTime: "12:00",
      enabled: true,
    });
    expect(
      await happyHoursStorage.updateHappyHoursConfig(window.id, { enabled: false }),
    ).toMatchObject({
      enabled: 0,
    });
    await expect(
      happyHoursStorage.updateHappyHoursConfig(window.id, { start_time: "00:00" } as never),
    ).rejects.toThrow("unknown field");
    expect(await happyHoursStorage.updateHappyHoursConfig("missing", {})).toBeNull();
  });
});
