import { beforeEach, describe, expect, it } from "vitest";
import { useDriverDatabase as openSuiteDatabase } from "../testing/driverDatabase";
import { createFoodItem } from "./food";
import {
  addToInventory,
  getExpiringItems,
  getInventoryItems,
  getLowStockItems,
  getReorderList,
  removeFromInventory,
} from "./inventory";

const db = openSuiteDatabase();

function localDay(offset: number): string {
  const now = new Date();
  const d = new Date(now.getFullYear(), now.getMonth(), now.getDate() + offset);
  const two = (n: number) => String(n).padStart(2, "0");
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
}

describe("inventory lists", () => {
  beforeEach(() => db.clear("food_items"));

  it("lists low stock by stock and the reorder list by shortfall", async () => {
    const stocked = { price: "10", inInventory: 1 };
    await createFoodItem({ ...stocked, name: "At minimum", currentStock: 10, minStockLevel: 10 });
    await createFoodItem({ ...stocked, name: "Above", currentStock: 11, minStockLevel: 10 });
    await createFoodItem({ ...stocked, name: "Short by 2", currentStock: 1, minStockLevel: 3 });
    await createFoodItem({ ...stocked, name: "Short by 18", currentStock: 2, minStockLevel: 20 });
    await createFoodItem({ name: "Not stocked", price: "5", currentStock: 0, inInventory: 0 });

    expect((await getLowStockItems()).map((i) => i.name)).toEqual([
      "Short by 2",
      "Short by 18",
      "At minimum",
    ]);
    expect((await getReorderList()).map((i) => i.name)).toEqual([
      "Short by 18",
      "Short by 2",
      "At minimum",
    ]);
  });

  it("moves items on and off the list while keeping their stock", async () => {
    const item = await createFoodItem({ name: "Chips", price: "20", currentStock: 6 });
    expect(await getInventoryItems()).toEqual([]);
    expect((await addToInventory(item.id)).inInventory).toBe(1);
    expect((await getInventoryItems()).map((i) => i.id)).toEqual([item.id]);
    const removed = await removeFromInventory(item.id);
    expect(removed).toMatchObject({ inInventory: 0, currentStock: 6 });
    await expect(addToInventory("missing")).rejects.toThrow("Food item not found.");
  });

  it("lists trackable stocked items expiring within the window, soonest first", async () => {
    const stocked = { price: "10", inInventory: 1, currentStock: 5 };
    await createFoodItem({ ...stocked, name: "Six days", expiryDate: localDay(6) });
    await createFoodItem({ ...stocked, name: "Today", expiryDate: localDay(0) });
    await createFoodItem({ ...stocked, name: "Seven days", expiryDate: localDay(7) });
    await createFoodItem({ ...stocked, name: "Yesterday", expiryDate: localDay(-1) });
    await createFoodItem({ ...stocked, name: "No expiry" });
    await createFoodItem({
      ...stocked,
      name: "Made to order",
      category: "made-to-order",
      expiryDate: localDay(1),
    });
    await createFoodItem({ name: "Off the list", price: "1", expiryDate: localDay(1) });

    expect((await getExpiringItems()).map((i) => i.name)).toEqual(["Today", "Six days"]);
    expect((await getExpiringItems(8)).map((i) => i.name)).toEqual([
      "Today",
      "Six days",
      "Seven days",
    ]);
    await expect(getExpiringItems(-1)).rejects.toThrow(
      "The expiry window must be a number of days",
    );
  });
});
