import { beforeEach, describe, expect, it } from "vitest";
import { useDriverDatabase as openSuiteDatabase } from "../testing/driverDatabase";
import {
  createFoodItem,
  deleteFoodItem,
  getAllFoodItems,
  getFoodItemById,
  updateFoodItem,
} from "./food";

const db = openSuiteDatabase();

describe("food catalogue", () => {
  beforeEach(() => db.clear("food_items"));

  it("creates an item with the catalogue's defaults and reads it back", async () => {
    const created = await createFoodItem({
      name: "Samosa",
      price: "25",
      costPrice: "",
      currentStock: 0,
      minStockLevel: 0,
      supplier: "",
      expiryDate: "",
    });
    expect(created).toMatchObject({
      currentStock: 0,
      minStockLevel: 10,
      inInventory: 0,
      category: "trackable",
      costPrice: null,
      supplier: null,
      expiryDate: null,
    });
    const [row] = await db.select("SELECT * FROM food_items WHERE id = $1", [created.id]);
    expect(row).toMatchObject({
      price: "25",
      cost_price: null,
      min_stock_level: 10,
      in_inventory: 0,
      expiry_date: null,
    });
  });

  it("stores flags as 0/1 and keeps a date-only expiry as text", async () => {
    const created = await createFoodItem({
      name: "Juice",
      price: "40",
      inInventory: true,
      category: "made-to-order",
      expiryDate: "2025-06-01",
    });
    expect(created.expiryDate).toBe("2025-06-01");
    const [row] = await db.select(
      "SELECT in_inventory, expiry_date FROM food_items WHERE id = $1",
      [created.id],
    );
    expect(row).toEqual({ in_inventory: 1, expiry_date: "2025-06-01" });
  });

  it("lists by name and updates only the patched fields", async () => {
    const tea = await createFoodItem({ name: "Tea", price: "10", supplier: "Local" });
    await createFoodItem({ name: "Burger", price: "90" });
    expect((await getAllFoodItems()).map((item) => item.name)).toEqual(["Burger", "Tea"]);

    const updated = await updateFoodItem(tea.id, { price: "12", minStockLevel: 4 });
    expect(updated).toMatchObject({
      price: "12",
      minStockLevel: 4,
      supplier: "Local",
      name: "Tea",
    });
    expect(await updateFoodItem(tea.id, {})).toEqual(updated);
  });

  it("refuses an unknown patch field and writes nothing", async () => {
    const tea = await createFoodItem({ name: "Tea", price: "10" });
    await expect(
      updateFoodItem(tea.id, { price: "1", "name = 'x'; --": "y" } as never),
    ).rejects.toThrow("unknown field \"name = 'x'; --\"");
    expect((await getFoodItemById(tea.id))?.price).toBe("10");
  });

  it("deletes an item", async () => {
    const tea = await createFoodItem({ name: "Tea", price: "10" });
    await deleteFoodItem(tea.id);
    expect(await getFoodItemById(tea.id)).toBeNull();
  });
});
