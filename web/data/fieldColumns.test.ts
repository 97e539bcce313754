import { describe, expect, it } from "vitest";

import {
  BOOKING_FIELDS,
  buildSetClause,
  buildUpdateById,
  FOOD_ITEM_FIELDS,
  GAMING_CENTER_INFO_FIELDS,
  USER_FIELDS,
} from "./fieldColumns";

describe("buildSetClause", () => {
  it("maps fields to columns in the patch's order with numbered placeholders", () => {
    const clause = buildSetClause(
      "bookings",
      BOOKING_FIELDS,
      {
        status: "paused",
        endTime: new Date("2025-03-01T12:00:00.000Z"),
        pausedRemainingTime: 60000,
        isPromotionalBonus: true,
        foodOrders: [{ foodId: "f", foodName: "Tea", price: "20", quantity: 1 }],
        lastPaymentAction: null,
        seatName: undefined,
      },
      3,
    );
    expect(clause.sql).toBe(
      "status = $3, end_time = $4, paused_remaining_time = $5, is_promotional_bonus = $6, food_orders = $7, last_payment_action = $8",
    );
    expect(clause.values).toEqual([
      "paused",
      "2025-03-01T12:00:00.000Z",
      60000,
      1,
      '[{"foodId":"f","foodName":"Tea","price":"20","quantity":1}]',
      null,
    ]);
    expect(clause.nextIndex).toBe(9);
  });

  it.each([
    ["a column name instead of a field", { end_time: "x" }],
    ["SQL in a key", { "status = 'x', price": "1" }],
    ["an inherited name", { constructor: "x" }],
    ["the prototype key", JSON.parse('{"__proto__": "x"}') as object],
    ["the id", { id: "other" }],
    ["the booking code", { bookingCode: "BK-1" }],
  ])("refuses %s", (_label, patch) => {
    expect(() => buildSetClause("bookings", BOOKING_FIELDS, patch)).toThrow(
      /^Cannot update bookings: unknown field ".*"\.$/,
    );
  });

  it("never hands booleans or dates to the bridge as such", () => {
    const clause = buildSetClause("users", USER_FIELDS, {
      onboardingCompleted: false,
      profileImageUrl: null,
    });
    expect(clause.values).toEqual([0, null]);
    const profile = buildSetClause("gaming_center_info", GAMING_CENTER_INFO_FIELDS, {
      socialLinks: '{"x":"https://x.example"}',
      cafeCategories: ["PC Gaming"],
      websiteEnabled: true,
    });
    expect(profile.values).toEqual(['{"x":"https://x.example"}', '["PC Gaming"]', 1]);
  });
});

describe("buildUpdateById", () => {
  it("binds the id after the patched fields", () => {
    expect(
      buildUpdateById("food_items", FOOD_ITEM_FIELDS, "f1", {
        name: "Tea",
        supplier: undefined,
        inInventory: true,
      }),
    ).toEqual({
      sql: "UPDATE food_items SET name = $1, in_inventory = $2 WHERE id = $3",
      values: ["Tea", 1, "f1"],
    });
  });

  it.each([
    ["no patch", null],
    ["an empty patch", {}],
    ["a patch of undefined fields only", { name: undefined }],
  ])("writes nothing for %s", (_label, patch) => {
    expect(buildUpdateById("food_items", FOOD_ITEM_FIELDS, "f1", patch)).toBeNull();
  });

  it("refuses an unknown field", () => {
    expect(() => buildUpdateById("food_items", FOOD_ITEM_FIELDS, "f1", { colour: "x" })).toThrow(
      'Cannot update food_items: unknown field "colour".',
    );
  });
});
