import { beforeEach, describe, expect, it } from "vitest";
import type { HostBridge } from "../hostBridge";
import {
  installHostBridge,
  useDriverDatabase as openSuiteDatabase,
} from "../testing/driverDatabase";
import { createFoodItem, getFoodItemById } from "./food";
import { createStockBatch, getAllStockBatches, getStockBatchesByFoodItem } from "./stockBatches";

const db = openSuiteDatabase();

describe("stock batches", () => {
  beforeEach(() => db.clear("food_items", "stock_batches"));

  it("records a batch and adds its quantity to the stock", async () => {
    const item = await createFoodItem({ name: "Cola", price: "40", currentStock: 3 });
    const older = await createStockBatch({
      foodItemId: item.id,
      quantity: 12,
      costPrice: "25",
      purchaseDate: "2025-01-01T09:00:00.000Z",
    });
    const newer = await createStockBatch({ foodItemId: item.id, quantity: 6, costPrice: "26" });
    expect(older).toMatchObject({ supplier: null, notes: null, expiryDate: null });
    expect(typeof newer.purchaseDate).toBe("string");
    expect((await getFoodItemById(item.id))?.currentStock).toBe(21);
    expect((await getStockBatchesByFoodItem(item.id)).map((b) => b.id)).toEqual([
      newer.id,
      older.id,
    ]);
    expect(await getStockBatchesByFoodItem("other")).toEqual([]);
  });

  it.each([0, 2.5, -4])("refuses the quantity %d without writing a batch", async (quantity) => {
    const item = await createFoodItem({ name: "Cola", price: "40", currentStock: 3 });
    await expect(
      createStockBatch({ foodItemId: item.id, quantity, costPrice: "1" }),
    ).rejects.toThrow("Stock quantity must be a positive whole number.");
    expect(await getAllStockBatches()).toEqual([]);
  });

  it("writes no batch when its item does not exist", async () => {
    await expect(
      createStockBatch({ foodItemId: "missing", quantity: 5, costPrice: "1" }),
    ).rejects.toThrow("Food item not found.");
    expect(await getAllStockBatches()).toEqual([]);
  });

  it("leaves the batch and its stock whole when the host goes away after the first write", async () => {
    const item = await createFoodItem({ name: "Cola", price: "40", currentStock: 3 });
    // Every command after the first write of a batch fails, as after a crash.
    let gone = false;
    const dying: HostBridge = {
      invoke: async (cmd, args) => {
        if (gone) throw new Error("the host is gone");
        const answer = await db.driver.invoke(cmd, args);
        if (cmd === "plugin:sql|execute" && String(args?.query).includes("stock_batches"))
          gone = true;
        return answer;
      },
    };
    installHostBridge(dying);
    try {
      await createStockBatch({ foodItemId: item.id, quantity: 5, costPrice: "1" }).catch(
        () => undefined,
      );
    } finally {
      installHostBridge(db.driver);
    }
    const batches = await db.select("SELECT quantity FROM stock_batches");
    const [row] = await db.select("SELECT current_stock FROM food_items WHERE id = $1", [item.id]);
    expect([batches.length, row?.current_stock]).toEqual([1, 8]);
  });
});
