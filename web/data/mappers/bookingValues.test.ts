import { describe, expect, it } from "vitest";

import { BOOKING_COLUMNS, bookingValuesMapper, mapBookingValues } from "./bookings";

const JSON_CELLS = new Set([
  "booking_type",
  "food_orders",
  "last_payment_action",
  "promotion_details",
]);

const row: Record<string, unknown> = {
  id: "b1",
  booking_code: "BK-1Z9KQ0000",
  category: "PC",
  seat_number: 3,
  seat_name: "PC-3",
  customer_name: "Asha",
  start_time: "2025-03-01T10:00:00.000Z",
  end_time: "2025-03-01T11:00:00.000Z",
  price: "150.0",
  status: "running",
  person_count: 1,
  payment_status: "unpaid",
  is_promotional_discount: 0,
  is_promotional_bonus: 0,
  created_at: "2025-03-01T09:59:00.000Z",
};

/** The booking's values with every JSON cell holding `cell`. */
const valuesWith = (cell: unknown) =>
  BOOKING_COLUMNS.map((column) => (JSON_CELLS.has(column) ? cell : row[column]));

describe("bookings of one read", () => {
  const cells: unknown[] = [
    '["walk-in"]',
    '[{"foodId":"f1","foodName":"Tea","price":"20","quantity":1}]',
    '{"cardAmount":"170.00","method":"card"}',
    "[]",
    "{}",
    "null",
    '"text"',
    "7",
    7,
    "{oops",
    "",
    null,
    undefined,
  ];

  it("read every JSON cell as bookings mapped one by one do, equal texts included", () => {
    const map = bookingValuesMapper();
    // Each cell twice, and past the number of texts a read remembers.
    const all = [...cells, ...cells, ...Array.from({ length: 1100 }, (_, i) => `[${i}]`)];
    for (const cell of [...all, ...all]) {
      expect(map(valuesWith(cell))).toEqual(mapBookingValues(valuesWith(cell)));
    }
  });

  it("share a parsed value within the read, never with another read", () => {
    const text = '[{"foodId":"f1","foodName":"Tea","price":"20","quantity":1}]';
    const map = bookingValuesMapper();
    const first = map(valuesWith(text));
    expect(map(valuesWith(text)).foodOrders).toBe(first.foodOrders);
    const other = bookingValuesMapper()(valuesWith(text));
    expect(other.foodOrders).toEqual(first.foodOrders);
    expect(other.foodOrders).not.toBe(first.foodOrders);
    expect(other.bookingType).not.toBe(first.bookingType);
  });
});
