import { beforeEach, describe, expect, it } from "vitest";
import type { HostBridge } from "../hostBridge";
import {
  installHostBridge,
  runOnBrowserStub,
  useDriverDatabase as openSuiteDatabase,
} from "../testing/driverDatabase";
import { createFoodItem, getFoodItemById } from "./food";
import { adjustStock } from "./stock";

const db = openSuiteDatabase();

/** Counts the bridge commands sent while `work` runs. */
async function commandsDuring(work: () => Promise<unknown>): Promise<string[]> {
  const sent: string[] = [];
  const counting: HostBridge = {
    invoke: (cmd, args) => {
      sent.push(cmd);
      return db.driver.invoke(cmd, args);
    },
  };
  installHostBridge(counting);
  try {
    await work().catch(() => undefined);
  } finally {
    installHostBridge(db.driver);
  }
  return sent;
}

describe("adjustStock", () => {
  beforeEach(() => db.clear("food_items"));

  it.each([
    ["removes what is there", 5, 3, "remove", 2],
    ["removes the whole stock", 2, 2, "remove", 0],
    ["adds to the stock", 2, 7, "add", 9],
  ] as const)("%s", async (_, stock, quantity, type, after) => {
    const item = await createFoodItem({ name: "Chips", price: "20", currentStock: stock });
    const adjusted = await adjustStock(item.id, quantity, type);
    expect(adjusted?.currentStock).toBe(after);
  });

  it("refuses a removal beyond the stock and changes nothing", async () => {
    const item = await createFoodItem({ name: "Cold Coffee", price: "60", currentStock: 2 });
    await expect(adjustStock(item.id, 3, "remove")).rejects.toThrow(
      "Not enough Cold Coffee in stock. Available: 2.",
    );
    expect((await getFoodItemById(item.id))?.currentStock).toBe(2);
  });

  it.each(["add", "remove"] as const)("reports an unknown item when asked to %s", async (type) => {
    await expect(adjustStock("no-such-item", 1, type)).rejects.toThrow("Food item not found.");
  });

  it.each([0, -1, 1.5, Number.NaN, 2 ** 60, "3", null])(
    "refuses the quantity %j before any SQL",
    async (quantity) => {
      const item = await createFoodItem({ name: "Tea", price: "10", currentStock: 5 });
      const sent = await commandsDuring(() =>
        expect(adjustStock(item.id, quantity as number, "remove")).rejects.toThrow(
          "Stock quantity must be a positive whole number.",
        ),
      );
      expect(sent).toEqual([]);
      expect((await getFoodItemById(item.id))?.currentStock).toBe(5);
    },
  );

  it("refuses an unknown direction before any SQL", async () => {
    const sent = await commandsDuring(() =>
      expect(adjustStock("x", 1, "drop" as "add")).rejects.toThrow(
        'Unknown stock adjustment "drop"',
      ),
    );
    expect(sent).toEqual([]);
  });
});

describe("adjustStock on the browser stub", () => {
  // The stub answers a write with a plain row count instead of the desktop
  // connection's object; the guard must read both.
  runOnBrowserStub(db);

  it("adjusts and refuses a shortage the same way", async () => {
    const item = await createFoodItem({ name: "Nachos", price: "80", currentStock: 4 });
    expect((await adjustStock(item.id, 3, "remove"))?.currentStock).toBe(1);
    await expect(adjustStock(item.id, 2, "remove")).rejects.toThrow(
      "Not enough Nachos in stock. Available: 1.",
    );
    await expect(adjustStock("missing", 1, "add")).rejects.toThrow("Food item not found.");
  });
});
