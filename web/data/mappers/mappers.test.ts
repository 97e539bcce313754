import { describe, expect, it } from "vitest";

import {
  BOOKING_HISTORY_COLUMNS,
  bookingHistoryColumnsMapper,
  mapBookingHistoryRow,
  mapBookingHistoryValues,
  mapBookingRow,
  mapDirectorySyncSettingsRow,
  mapGamingCenterInfoRow,
  mapUserRow,
  toDateOrNow,
  toDateOrNull,
} from "./index";

const bookingRow = {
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
  booking_type: '["walk-in"]',
  person_count: 1,
  payment_status: "unpaid",
  last_payment_action: "null",
  food_orders: "[]",
  is_promotional_discount: 0,
  is_promotional_bonus: 0,
  created_at: "2025-03-01T09:59:00.000Z",
};

describe("row mappers", () => {
  it("maps nothing to nothing", () => {
    expect(mapBookingRow(undefined)).toBeNull();
    expect(mapUserRow(null)).toBeNull();
  });

  it("decodes a booking's JSON columns and times", () => {
    const booking = mapBookingRow({ ...bookingRow, booking_type: "walk-in", start_time: "" });
    expect(booking?.bookingType).toEqual([]);
    expect(booking?.lastPaymentAction).toBeNull();
    expect(booking?.foodOrders).toEqual([]);
    expect(booking?.price).toBe("150.0");
    expect(booking?.endTime.toISOString()).toBe("2025-03-01T11:00:00.000Z");
    expect(Math.abs((booking?.startTime.getTime() ?? 0) - Date.now())).toBeLessThan(5000);
    expect(mapBookingRow({ ...bookingRow, food_orders: "null" })?.foodOrders).toBeNull();
  });

  it.each([
    ["a card payment without an action", { payment_method: "card", price: "300" }, "300"],
    [
      "a card payment whose action was the JSON null",
      { payment_method: "card", price: "300", last_payment_action: "null" },
      "300",
    ],
    [
      "a stored card amount",
      { payment_method: "split", last_payment_action: '{"cardAmount":"120.00"}' },
      "120.00",
    ],
    ["cash without an action", { payment_method: "cash", last_payment_action: null }, null],
    [
      "unreadable action text",
      { payment_method: "upi_online", last_payment_action: "{oops" },
      null,
    ],
  ])("derives the history card amount from %s", (_label, columns, expected) => {
    const entry = mapBookingHistoryRow({
      ...bookingRow,
      booking_id: "b1",
      archived_at: "2025-03-01 12:00:00",
      ...columns,
    });
    expect(entry?.cardAmount).toBe(expected);
    expect(entry?.bookingId).toBe("b1");
    expect(entry?.archivedAt?.toISOString()).toBe("2025-03-01T12:00:00.000Z");
  });

  it("reads a profile's country and listing flag", () => {
    const row = { id: "g", name: "Cafe", country: null, website_enabled: 0, cafe_categories: null };
    const info = mapGamingCenterInfoRow(row);
    expect(info?.country).toBe("India");
    expect(info?.websiteEnabled).toBe(1);
    expect(info?.cafeCategories).toEqual(["PC Gaming"]);
    expect(info?.socialLinks).toEqual({});
    expect(info?.timezone).toBe("Asia/Kolkata");
    expect(mapGamingCenterInfoRow({ ...row, country: "" })?.country).toBe("India");
    expect(mapGamingCenterInfoRow({ ...row, country: "Nepal" })?.country).toBe("Nepal");
  });

  it("never carries a user's password hash", () => {
    const user = mapUserRow({
      id: "u",
      username: "admin",
      password_hash: "$2b$12$secret",
      role: "admin",
      onboarding_completed: 0,
      created_at: "2025-03-01 08:00:00",
    });
    expect(user).not.toHaveProperty("passwordHash");
    expect(JSON.stringify(user)).not.toContain("secret");
    expect(user?.createdAt.toISOString()).toBe("2025-03-01T08:00:00.000Z");
    expect(user?.updatedAt).toBeNull();
  });

  it("reads a missing directory-sync row as disabled", () => {
    expect(mapDirectorySyncSettingsRow(undefined)).toEqual({
      enabled: false,
      serverUrl: "",
      apiKey: "",
      cafeSlug: "",
      lastSuccessAt: null,
      lastAttemptAt: null,
      lastError: null,
    });
    expect(mapDirectorySyncSettingsRow({ enabled: 1 }).enabled).toBe(true);
  });

  it.each([
    ["ISO text", "2025-03-01T14:05:09.123Z", "2025-03-01T14:05:09.123Z"],
    ["the engine's UTC form", "2025-03-01 14:05:09", "2025-03-01T14:05:09.000Z"],
    ["a date only, as 00:00 UTC", "2025-03-01", "2025-03-01T00:00:00.000Z"],
    ["empty text", "", null],
    ["unreadable text", "tomorrow", null],
    ["nothing", null, null],
  ])("decodes %s", (_label, text, iso) => {
    expect(toDateOrNull(text)?.toISOString() ?? null).toBe(iso);
    if (iso) expect(toDateOrNow(text).toISOString()).toBe(iso);
  });

  // The page's own ISO form is read without the engine's date parser; every
  // other text goes to it. Either way the time is the engine's own reading.
  it.each([
    "2025-03-01T14:05:09.123Z",
    "1970-01-01T00:00:00.000Z",
    "2024-02-29T23:59:59.999Z",
    "2000-02-29T12:00:00.000Z",
    "1900-02-28T00:00:00.000Z",
    "1000-01-01T00:00:00.000Z",
    "9999-12-31T23:59:59.999Z",
    "2025-02-29T00:00:00.000Z",
    "2025-04-31T10:00:00.000Z",
    "1900-02-29T00:00:00.000Z",
    "2025-00-10T00:00:00.000Z",
    "2025-13-10T00:00:00.000Z",
    "2025-01-00T00:00:00.000Z",
    "2025-01-01T24:00:00.000Z",
    "2025-01-01T23:60:00.000Z",
    "2025-01-01T23:59:60.000Z",
    "0099-01-01T00:00:00.000Z",
    "0999-12-31T23:59:59.999Z",
    "2025-03-01T14:05:09.123z",
    "2025-03-01T14:05:09.12Z ",
    " 2025-03-01T14:05:09.123Z",
    "2025-03-01T14:05:09.1234",
    "2025-03-01 14:05:09.123Z",
    "2025-03-01T14:05:09+0000",
    "2025-03-01T14:05:09.1a3Z",
    "2O25-03-01T14:05:09.123Z",
  ])("reads %s as the engine does", (value) => {
    const engine = new Date(value.trim());
    expect(toDateOrNull(value)?.getTime() ?? null).toBe(
      Number.isNaN(engine.getTime()) ? null : engine.getTime(),
    );
  });

  it("reads every day of years around leap-year and century turns as the engine does", () => {
    const years = [1000, 1001, 1599, 1600, 1601, 1899, 1900, 1904, 1969, 1970, 1999, 2000, 2024];
    years.push(2025, 2100, 2400, 9999);
    for (const year of years) {
      for (let day = Date.UTC(year, 0, 1); day < Date.UTC(year + 1, 0, 1); day += 86_400_000) {
        const text = new Date(day + 86_399_999).toISOString();
        expect(toDateOrNull(text)?.getTime(), text).toBe(day + 86_399_999);
      }
    }
  });

  describe("history entries of one read", () => {
    const JSON_CELLS = ["booking_type", "food_orders", "last_payment_action", "promotion_details"];
    const texts: unknown[] = [
      '["walk-in"]',
      '[{"foodId":"f1","foodName":"Tea","price":"20","quantity":1}]',
      '{"cardAmount":"170.00"}',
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
    const historyValues = (text: unknown) =>
      BOOKING_HISTORY_COLUMNS.map((column) =>
        JSON_CELLS.includes(column)
          ? text
          : ({ ...bookingRow, booking_id: "b1", archived_at: "2025-03-01 12:00:00" } as never)[
              column
            ],
      );

    it("read every JSON cell as entries mapped one by one do, equal texts included", () => {
      const map = bookingHistoryColumnsMapper().values;
      // Each text twice, and past the number of texts a read remembers.
      const cells = [...texts, ...texts, ...Array.from({ length: 1100 }, (_, i) => `[${i}]`)];
      for (const text of [...cells, ...cells]) {
        expect(map(historyValues(text))).toEqual(mapBookingHistoryValues(historyValues(text)));
      }
    });

    it("share nothing with the entries of another read", () => {
      const text = '[{"foodId":"f1","foodName":"Tea","price":"20","quantity":1}]';
      const first = bookingHistoryColumnsMapper().values(historyValues(text));
      const second = bookingHistoryColumnsMapper().values(historyValues(text));
      expect(second.foodOrders).toEqual(first.foodOrders);
      expect(second.foodOrders).not.toBe(first.foodOrders);
      expect(second.bookingType).not.toBe(first.bookingType);
    });
  });
});
