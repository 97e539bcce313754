import { beforeEach, describe, expect, it } from "vitest";
import { storage } from "@/data/storage";
import { withDriverDatabase } from "@/data/testing/driverDatabase";
import { buildSettingsState, initialSettingsState } from "./settingsModel";
import { sendFullSave, stepCustomQuantity, toggleCustomSeat } from "./settingsWrites";

// The page's full save after a custom category's stepper or seat switch has
// been written but before the page has read the lists again: the save is
// built on the rows stored when it starts, so it does not write the page's
// older copy of the category back over the change.

const db = withDriverDatabase();

beforeEach(async () => {
  await db.clear("device_configs", "pricing_configs", "happy_hours_configs", "happy_hours_pricing");
});

async function pageStateNow() {
  const lists = {
    devices: await storage.getAllDeviceConfigs(),
    pricing: await storage.getAllPricingConfigs(),
    happyHours: await storage.getAllHappyHoursConfigs(),
    happyHoursPricing: await storage.getAllHappyHoursPricing(),
  };
  return buildSettingsState(lists, initialSettingsState(), {});
}

describe("a full save right after a custom category's own write", () => {
  it.each([
    ["the quantity stepper", (id: string) => stepCustomQuantity(id, 1), 3, [true, true, true]],
    ["a seat switch", (id: string) => toggleCustomSeat(id, "VR-2"), 2, [true, false]],
  ])("keeps what %s wrote", async (_label, write, count, visible) => {
    const vr = await storage.createDeviceConfig({
      category: "VR",
      count: 2,
      seats: ["VR-1", "VR-2"],
    });
    const state = await pageStateNow();
    await write(vr.id);
    await sendFullSave(state);
    const row = await storage.getDeviceConfigById(vr.id);
    expect(row?.count).toBe(count);
    expect(
      (row?.seats ?? []).flatMap((seat) =>
        typeof seat === "object" && seat !== null && "visible" in seat ? [seat.visible] : [],
      ),
    ).toEqual(visible);
  });
});
