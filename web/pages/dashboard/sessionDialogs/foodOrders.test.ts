import { beforeEach, describe, expect, it, vi } from "vitest";
import type { Booking, FoodOrderLine } from "@/data/records";
import { storage } from "@/data/storage";
import { useDriverDatabase as openSuiteDatabase } from "@/data/testing/driverDatabase";
import type { ToastFields } from "@/ui/toast-store";
import { addFoodToBooking, removeFoodLine } from "./foodOrders";

// Food lines and stock through the real SQL bridge: every check reads the
// rows back from the database.

const db = openSuiteDatabase();

let toasts: ToastFields[];
const deps = {
  notify: (t: ToastFields) => void toasts.push(t),
  refresh: vi.fn(),
};

async function newBooking(foodOrders: FoodOrderLine[] = []): Promise<Booking> {
  const created = await storage.createBooking({
    category: "PC",
    seatNumber: 1,
    seatName: "PC-1",
    customerName: "Asha",
    startTime: new Date(Date.now() - 60_000).toISOString(),
    endTime: new Date(Date.now() + 3_600_000).toISOString(),
    price: "100",
    status: "running",
    foodOrders,
  });
  return (await storage.getBookingById(created.id))!;
}

async function item(name: string, stock: number, category = "trackable") {
  return storage.createFoodItem({ name, price: "30", currentStock: stock, category } as never);
}

const stockOf = async (id: string) =>
  (await db.select("SELECT current_stock FROM food_items WHERE id = $1", [id]))[0]?.current_stock;
const linesOf = async (id: string) =>
  JSON.parse(
    String(
      (await db.select("SELECT food_orders FROM bookings WHERE id = $1", [id]))[0]?.food_orders,
    ),
  ) as FoodOrderLine[];
const line = (food: { id: string; name: string }, quantity: number): FoodOrderLine => ({
  foodId: food.id,
  foodName: food.name,
  price: "30",
  quantity,
});

beforeEach(async () => {
  toasts = [];
  await db.clear("bookings", "food_items");
});

describe("adding food", () => {
  it("appends the lines, takes the stock and leaves made-to-order items alone", async () => {
    const chips = await item("Chips", 2);
    const maggi = await item("Maggi", 0, "made-to-order");
    const booking = await newBooking([line(chips, 1)]);
    await addFoodToBooking([booking], booking.id, [line(chips, 1), line(maggi, 3)], deps);
    expect(await stockOf(chips.id)).toBe(1);
    expect(await stockOf(maggi.id)).toBe(0);
    expect((await linesOf(booking.id)).map((l) => [l.foodName, l.quantity])).toEqual([
      ["Chips", 1],
      ["Chips", 1],
      ["Maggi", 3],
    ]);
    expect(toasts).toEqual([
      { title: "Food Added", description: "Food items added to PC-1 - ₹120" },
    ]);
  });

  it.each([
    [
      "a shortage",
      (tea: { id: string; name: string }) => line(tea, 5),
      "Not enough Tea in stock. Available: 1.",
    ],
    [
      "a deleted item",
      () => ({ foodId: "gone", foodName: "Samosa", price: "15", quantity: 1 }),
      "Samosa is no longer in the food catalog.",
    ],
  ])("gives back the stock already taken on %s", async (_, second, message) => {
    const chips = await item("Chips", 4);
    const tea = await item("Tea", 1);
    const booking = await newBooking();
    await expect(
      addFoodToBooking([booking], booking.id, [line(chips, 2), second(tea)], deps),
    ).rejects.toThrow(message);
    expect(await stockOf(chips.id)).toBe(4);
    expect(await stockOf(tea.id)).toBe(1);
    expect(await linesOf(booking.id)).toEqual([]);
    expect(toasts).toEqual([
      { title: "Food not added", description: message, variant: "destructive" },
    ]);
  });

  it("gives back the stock when the booking write fails", async () => {
    const chips = await item("Chips", 4);
    const booking = await newBooking();
    await db.execute("DELETE FROM bookings WHERE id = $1", [booking.id]);
    await expect(addFoodToBooking([booking], booking.id, [line(chips, 3)], deps)).rejects.toThrow(
      "Booking not found.",
    );
    expect(await stockOf(chips.id)).toBe(4);
  });
});

describe("a list not yet refreshed", () => {
  it("keeps lines stored since the list was read, and refuses to remove a line that moved", async () => {
    const chips = await item("Chips", 5);
    const tea = await item("Tea", 5);
    const stale = await newBooking();
    await addFoodToBooking([stale], stale.id, [line(chips, 1)], deps);
    await addFoodToBooking([stale], stale.id, [line(tea, 2)], deps);
    expect((await linesOf(stale.id)).map((l) => l.foodName)).toEqual(["Chips", "Tea"]);

    const shown = { ...stale, foodOrders: [line(tea, 2)] };
    expect(await removeFoodLine([shown], stale.id, 0, deps)).toBe(false);
    expect((await linesOf(stale.id)).map((l) => l.foodName)).toEqual(["Chips", "Tea"]);
    expect(await stockOf(tea.id)).toBe(3);
    expect(toasts.at(-1)?.title).toBe("Could not remove food item");
  });
});

describe("removing a food line", () => {
  it("returns only the removed line's quantity", async () => {
    const chips = await item("Chips", 0);
    const booking = await newBooking([line(chips, 2), line(chips, 1)]);
    expect(await removeFoodLine([booking], booking.id, 1, deps)).toBe(true);
    expect(await stockOf(chips.id)).toBe(1);
    expect(await linesOf(booking.id)).toEqual([line(chips, 2)]);
    expect(toasts[0]).toEqual({
      title: "Food Item Removed",
      description: "Chips removed from PC-1",
      variant: "destructive",
    });
  });

  it("removes a line whose item left the catalogue without touching stock", async () => {
    const booking = await newBooking([
      { foodId: "gone", foodName: "Samosa", price: "15", quantity: 1 },
    ]);
    expect(await removeFoodLine([booking], booking.id, 0, deps)).toBe(true);
    expect(await linesOf(booking.id)).toEqual([]);
  });

  it("takes the returned stock back when the write fails, and ignores a missing line", async () => {
    const chips = await item("Chips", 5);
    const booking = await newBooking([line(chips, 2)]);
    expect(await removeFoodLine([booking], booking.id, 3, deps)).toBe(false);
    await db.execute("DELETE FROM bookings WHERE id = $1", [booking.id]);
    expect(await removeFoodLine([booking], booking.id, 0, deps)).toBe(false);
    expect(await stockOf(chips.id)).toBe(5);
    expect(toasts.map((t) => t.title)).toEqual(["Could not remove food item"]);
  });
});
