import { beforeEach, describe, expect, it, vi } from "vitest";

import { mapBookingRow } from "../mappers/bookings";
import { runOnBrowserStub, withDriverDatabase } from "../testing/driverDatabase";
import { bookingStorage, type NewBooking } from "./bookings";

const db = withDriverDatabase();
const at = (hours: number, minutes = 0) => new Date(2030, 0, 15, hours, minutes);

function booking(over: Partial<NewBooking> = {}): NewBooking {
  return {
    category: "PC",
    seatNumber: 3,
    seatName: "PC-3",
    customerName: "Asha",
    startTime: at(10),
    endTime: at(11),
    price: "150",
    status: "running",
    bookingType: ["walk-in"],
    ...over,
  };
}

async function rawBooking(id: string) {
  const rows = await db.select("SELECT * FROM bookings WHERE id = $1", [id]);
  return rows[0];
}

async function bookingCount(): Promise<number> {
  const rows = await db.select("SELECT COUNT(*) AS n FROM bookings");
  return Number(rows[0]?.n);
}

beforeEach(async () => {
  await db.clear("bookings", "device_configs", "pricing_configs", "happy_hours_configs");
});

describe("createBooking", () => {
  it("writes the row and returns the values written", async () => {
    const created = await bookingStorage.createBooking(
      booking({ groupId: "GRP-1", groupCode: "GRP-1" }),
    );
    expect(created.bookingCode).toMatch(/^BK-[0-9A-Z]{9}$/);
    expect(created.startTime).toBe(at(10).toISOString());
    expect(created.createdAt).toMatch(/Z$/);
    const stored = await bookingStorage.getBookingById(created.id);
    expect(stored).toMatchObject({
      id: created.id,
      bookingCode: created.bookingCode,
      groupId: "GRP-1",
      seatName: "PC-3",
      price: "150",
      bookingType: ["walk-in"],
      paymentStatus: "unpaid",
      personCount: 1,
      foodOrders: [],
      lastPaymentAction: null,
    });
    expect(stored?.endTime.getTime()).toBe(at(11).getTime());
  });

  it("applies the insert-time rules for empty, zero and absent values", async () => {
    const created = await bookingStorage.createBooking(
      booking({
        groupId: "",
        groupCode: "",
        whatsappNumber: "",
        pausedRemainingTime: 0,
        personCount: 0,
        paymentMethod: null,
        cashAmount: "",
        manualDiscountPercentage: 0,
        manualFreeHours: "",
        discount: "",
        isPromotionalDiscount: true,
        price: 150,
      }),
    );
    expect(await rawBooking(created.id)).toMatchObject({
      group_id: null,
      group_code: null,
      whatsapp_number: null,
      paused_remaining_time: null,
      person_count: 1,
      payment_method: null,
      cash_amount: null,
      upi_amount: null,
      payment_status: "unpaid",
      last_payment_action: "null",
      food_orders: "[]",
      promotion_details: "null",
      original_price: null,
      bonus_hours_applied: null,
      is_promotional_discount: 1,
      is_promotional_bonus: 0,
      manual_discount_percentage: null,
      manual_free_hours: null,
      discount: null,
      bonus: null,
      price: "150.0",
      start_time: at(10).toISOString(),
    });
  });

  it.each([
    ["1:30", at(12, 30), "150", "+1h 30min (manual)", "1:30"],
    ["2:00", at(13), "150", "+2h (manual)", "2:00"],
    ["0:45", at(11, 45), "150", "+0h 45min (manual)", "0:45"],
    ["0:00", at(11), null, null, "0:00"],
    ["2", at(11), null, null, "2"],
  ])("manual free hours %s", async (freeHours, end, originalPrice, note, stored) => {
    const created = await bookingStorage.createBooking(
      booking({ manualFreeHours: freeHours, isPromotionalBonus: true }),
    );
    const row = await rawBooking(created.id);
    expect(row?.end_time).toBe(end.toISOString());
    expect(row?.original_price).toBe(originalPrice);
    expect(row?.bonus_hours_applied).toBe(note);
    expect(row?.manual_free_hours).toBe(stored);
    expect(row?.price).toBe("150");
    expect(row?.is_promotional_bonus).toBe(note ? 0 : 1);
    expect(created.endTime).toBe(end.toISOString());
  });

  describe("the seat rule", () => {
    it.each([
      [
        "back to back after a running booking",
        { status: "running", startTime: at(9), endTime: at(10) },
        null,
      ],
      [
        "inside a paused booking",
        { status: "paused", startTime: at(10, 30), endTime: at(12) },
        "PC-3 is already booked for this time slot.",
      ],
      [
        "beside an expired booking",
        { status: "expired", startTime: at(10), endTime: at(11) },
        null,
      ],
      ["on another seat", { status: "running", seatNumber: 4, seatName: "PC-4" }, null],
      ["in another category", { status: "running", category: "PS5", seatName: "PS5-3" }, null],
    ])("%s", async (_label, existing, message) => {
      await bookingStorage.createBooking(
        booking({ ...existing, customerName: "First" } as Partial<NewBooking>),
      );
      const attempt = bookingStorage.createBooking(booking());
      if (message) {
        await expect(attempt).rejects.toThrow(message);
        expect(await bookingCount()).toBe(1);
      } else {
        await expect(attempt).resolves.toBeTruthy();
      }
    });

    it("names the upcoming booking it would run into", async () => {
      await bookingStorage.createBooking(
        booking({
          status: "upcoming",
          startTime: at(15),
          endTime: at(17),
          bookingType: ["upcoming"],
        }),
      );
      await expect(
        bookingStorage.createBooking(booking({ startTime: at(14), endTime: at(16) })),
      ).rejects.toThrow(
        "PC-3 has an upcoming booking at 3:00 pm. This booking cannot extend beyond that time.",
      );
      await expect(
        bookingStorage.createBooking(booking({ startTime: at(15, 30), endTime: at(16) })),
      ).rejects.toThrow("PC-3 is already booked for this time slot.");
    });

    it("checks the span lengthened by free hours", async () => {
      await bookingStorage.createBooking(
        booking({ startTime: at(12), endTime: at(13), status: "running" }),
      );
      await expect(
        bookingStorage.createBooking(
          booking({ startTime: at(10), endTime: at(11), manualFreeHours: "1:30" }),
        ),
      ).rejects.toThrow("PC-3 is already booked for this time slot.");
    });

    it.each([
      ["an end before the start", { startTime: at(11), endTime: at(10) }],
      ["an end equal to the start", { startTime: at(11), endTime: at(11) }],
      ["an unreadable start", { startTime: "soon" }],
    ])("refuses %s", async (_label, times) => {
      await expect(bookingStorage.createBooking(booking(times))).rejects.toThrow(
        "Booking end time must be after the start time.",
      );
      expect(await bookingCount()).toBe(0);
    });
  });
});

describe("reading bookings", () => {
  it("lists all newest first and the active ones by start", async () => {
    const a = await bookingStorage.createBooking(
      booking({ seatNumber: 1, startTime: at(12), endTime: at(13) }),
    );
    const b = await bookingStorage.createBooking(
      booking({ seatNumber: 2, status: "upcoming", startTime: at(9), endTime: at(10) }),
    );
    const c = await bookingStorage.createBooking(booking({ seatNumber: 3, status: "completed" }));
    for (const [id, created] of [
      [a.id, "2030-01-02T00:00:00.000Z"],
      [b.id, "2030-01-01T00:00:00.000Z"],
      [c.id, "2030-01-03T00:00:00.000Z"],
    ]) {
      await db.execute("UPDATE bookings SET created_at = $1 WHERE id = $2", [
        created ?? "",
        id ?? "",
      ]);
    }
    expect((await bookingStorage.getAllBookings()).map((x) => x.id)).toEqual([c.id, a.id, b.id]);
    expect((await bookingStorage.getActiveBookings()).map((x) => x.id)).toEqual([b.id, a.id]);
    expect(await bookingStorage.getBookingById("missing")).toBeNull();
  });
});

describe("reading all bookings", () => {
  // Stored values of every odd kind, repeated so that the host sends some
  // columns as dictionaries and some as one value, next to unique ones.
  const SEED =
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 59) " +
    "INSERT INTO bookings (id, booking_code, category, seat_number, seat_name, customer_name, " +
    "start_time, end_time, price, status, booking_type, paused_remaining_time, person_count, " +
    "payment_status, last_payment_action, food_orders, promotion_details, " +
    "manual_discount_percentage, created_at) SELECT 'b' || i, " +
    "CASE i % 7 WHEN 0 THEN NULL ELSE 'BK-' || i END, CASE i % 2 WHEN 0 THEN 'PC' ELSE 'PS5' END, " +
    "CASE i % 5 WHEN 0 THEN 'x' ELSE i % 5 END, 'S' || (i % 3), 'C' || i, " +
    "CASE i % 4 WHEN 0 THEN '2025-03-01T10:00:00.000Z' WHEN 1 THEN '2025-03-01 10:00:00' " +
    "WHEN 2 THEN 'soon' ELSE '2025-03-01T10:00:00Z' END, " +
    "strftime('%Y-%m-%dT%H:%M:%fZ', '2025-03-01', '+' || i || ' minutes'), " +
    "CASE i % 3 WHEN 0 THEN 150 WHEN 1 THEN '150.50' ELSE '' END, 'running', " +
    "CASE i % 4 WHEN 0 THEN '[\"walk-in\"]' WHEN 1 THEN 'null' WHEN 2 THEN '{oops' ELSE '[]' END, " +
    "CASE i % 3 WHEN 0 THEN NULL ELSE i * 1000 END, CASE i % 2 WHEN 0 THEN 2 ELSE '' END, " +
    "CASE i % 3 WHEN 0 THEN 'paid' WHEN 1 THEN 'unpaid' ELSE '' END, " +
    "CASE i % 3 WHEN 0 THEN '{\"cardAmount\":\"10\"}' WHEN 1 THEN '[1]' ELSE NULL END, " +
    'CASE i % 2 WHEN 0 THEN \'[{"foodId":"f1"}]\' ELSE NULL END, ' +
    "CASE i % 3 WHEN 0 THEN '\"text\"' WHEN 1 THEN '7' ELSE NULL END, " +
    "CASE i % 2 WHEN 0 THEN 10 ELSE NULL END, " +
    "CASE i % 6 WHEN 0 THEN NULL WHEN 1 THEN '2025-03-02T00:0' || (i % 10) || ':30Z' WHEN 2 THEN '' " +
    "ELSE strftime('%Y-%m-%dT%H:%M:%fZ', '2025-03-02', '+' || (i % 10) || ' minutes') END FROM n";

  /** Each row as mapped on its own, newest created first in the engine's text order. */
  async function mappedOneByOne() {
    const rows = await db.select(
      "SELECT * FROM bookings ORDER BY typeof(created_at) = 'text' DESC, " +
        "CASE WHEN typeof(created_at) = 'text' THEN created_at END DESC, rowid",
    );
    return rows.map((row) => mapBookingRow(row));
  }

  it("gives every booking as mapped row by row, newest created first, missing times last", async () => {
    vi.useFakeTimers({ toFake: ["Date"], now: new Date("2031-05-05T05:05:05.000Z") });
    try {
      expect(await bookingStorage.getAllBookings()).toEqual([]);
      await db.execute(SEED);
      // Creation times of several forms, compared as texts.
      expect(await bookingStorage.getAllBookings()).toEqual(await mappedOneByOne());
      // Only times in the page's own form (and none), with ties.
      await db.execute(
        "UPDATE bookings SET created_at = CASE WHEN rowid % 5 = 0 THEN NULL " +
          "ELSE strftime('%Y-%m-%dT%H:%M:%fZ', '2025-03-02', '+' || (rowid % 7) || ' minutes') END",
      );
      const all = await bookingStorage.getAllBookings();
      expect(all).toEqual(await mappedOneByOne());
      expect(all.at(-1)?.createdAt).toEqual(new Date("2031-05-05T05:05:05.000Z"));
      // Each booking has Dates of its own.
      expect(all[0]?.startTime).not.toBe(all[1]?.startTime);
      // A value that is no text: the times go as texts, and it counts as none.
      await db.execute("UPDATE bookings SET created_at = x'00' WHERE rowid = 3");
      expect(await bookingStorage.getAllBookings()).toEqual(await mappedOneByOne());
    } finally {
      vi.useRealTimers();
    }
  });

  describe("on the browser stub", () => {
    runOnBrowserStub(db);

    it("lists them newest created first too", async () => {
      vi.useFakeTimers({ toFake: ["Date"] });
      try {
        const ids: string[] = [];
        for (const [seatNumber, created] of [
          [1, "2030-01-02T00:00:00.000Z"],
          [2, "2030-01-03T00:00:00.000Z"],
          [3, "2030-01-01T00:00:00.000Z"],
        ] as const) {
          vi.setSystemTime(new Date(created));
          ids.push((await bookingStorage.createBooking(booking({ seatNumber }))).id);
        }
        const all = await bookingStorage.getAllBookings();
        expect(all.map((x) => x.id)).toEqual([ids[1], ids[0], ids[2]]);
        expect(all[0]?.createdAt).toEqual(new Date("2030-01-03T00:00:00.000Z"));
      } finally {
        vi.useRealTimers();
      }
    });
  });
});

describe("updateBooking", () => {
  it("changes only a status even where old rows overlap, but re-checks a new end", async () => {
    const first = await bookingStorage.createBooking(booking());
    const second = await bookingStorage.createBooking(
      booking({ startTime: at(11), endTime: at(12) }),
    );
    // Data written before the check existed: the two now overlap.
    await db.execute("UPDATE bookings SET end_time = $1 WHERE id = $2", [
      at(11, 30).toISOString(),
      first.id,
    ]);

    const paused = await bookingStorage.updateBooking(first.id, {
      status: "paused",
      pausedRemainingTime: 60000,
    });
    expect(paused).toMatchObject({ status: "paused", pausedRemainingTime: 60000 });

    await expect(bookingStorage.updateBooking(second.id, { endTime: at(12, 30) })).rejects.toThrow(
      "PC-3 is already booked for this time slot.",
    );
    expect((await rawBooking(second.id))?.end_time).toBe(at(12).toISOString());
  });

  it("moves a booking to a free seat and reports the patched seat name on a clash", async () => {
    const a = await bookingStorage.createBooking(booking());
    await bookingStorage.createBooking(booking({ seatNumber: 4, seatName: "PC-4" }));
    await expect(
      bookingStorage.updateBooking(a.id, { seatNumber: 4, seatName: "PC-4" }),
    ).rejects.toThrow("PC-4 is already booked for this time slot.");
    const moved = await bookingStorage.updateBooking(a.id, { seatNumber: 5, seatName: "PC-5" });
    expect(moved).toMatchObject({ seatNumber: 5, seatName: "PC-5" });
  });

  it("writes flags as 0/1, times as ISO text and JSON values encoded", async () => {
    const a = await bookingStorage.createBooking(booking());
    await bookingStorage.updateBooking(a.id, {
      isPromotionalBonus: true,
      endTime: at(11, 30),
      foodOrders: [{ foodId: "f1", foodName: "Tea", price: "20", quantity: 2 }],
      whatsappNumber: null,
    });
    expect(await rawBooking(a.id)).toMatchObject({
      is_promotional_bonus: 1,
      end_time: at(11, 30).toISOString(),
      food_orders: '[{"foodId":"f1","foodName":"Tea","price":"20","quantity":2}]',
      whatsapp_number: null,
    });
  });

  it("refuses unknown patch keys before any SQL, and fails on a missing booking", async () => {
    const a = await bookingStorage.createBooking(booking());
    const before = await rawBooking(a.id);
    await expect(
      bookingStorage.updateBooking(a.id, { status: "paused", end_time: "x" } as never),
    ).rejects.toThrow('Cannot update bookings: unknown field "end_time".');
    // Refused before the lookup, so even a missing id reports the key.
    await expect(
      bookingStorage.updateBooking("missing", { "1=1; --": 1 } as never),
    ).rejects.toThrow("unknown field");
    expect(await rawBooking(a.id)).toEqual(before);
    await expect(bookingStorage.updateBooking("missing", { status: "paused" })).rejects.toThrow(
      "Booking not found.",
    );
    expect(await bookingStorage.updateBooking(a.id, {})).toMatchObject({
      id: a.id,
      status: "running",
    });
  });
});

describe("updateBookingsPaymentStatus", () => {
  it.each([
    [
      "card without a split: each its own total",
      "card",
      undefined,
      ["150.00", "190.00"],
      [null, null],
      [null, null],
    ],
    ["cash without a split", "cash", undefined, ["0", "0"], [null, null], [null, null]],
    [
      "a split: every booking the same amounts",
      "split",
      { cashAmount: "100.00", upiAmount: "140.00", cardAmount: "100.00" },
      ["100.00", "100.00"],
      ["100.00", "100.00"],
      ["140.00", "140.00"],
    ],
  ])("%s", async (_label, method, split, cards, cash, upi) => {
    const a = await bookingStorage.createBooking(booking({ seatNumber: 1 }));
    const b = await bookingStorage.createBooking(
      booking({
        seatNumber: 2,
        foodOrders: [{ foodId: "f", foodName: "Tea", price: "20", quantity: 2 }],
      }),
    );
    const result = await bookingStorage.updateBookingsPaymentStatus(
      [a.id, b.id],
      "paid",
      method as "card",
      split,
    );
    expect(result).toEqual({ success: true, count: 2 });
    for (const [index, id] of [a.id, b.id].entries()) {
      const row = await rawBooking(id);
      expect(row?.payment_status).toBe("paid");
      expect(row?.payment_method).toBe(method);
      expect(JSON.parse(String(row?.last_payment_action))).toEqual({ cardAmount: cards[index] });
      expect(row?.cash_amount).toBe(cash[index]);
      expect(row?.upi_amount).toBe(upi[index]);
    }
  });

  it("pays nothing when one id is unknown", async () => {
    const a = await bookingStorage.createBooking(booking({ seatNumber: 1 }));
    const b = await bookingStorage.createBooking(booking({ seatNumber: 2 }));
    await expect(
      bookingStorage.updateBookingsPaymentStatus([a.id, "missing", b.id], "paid", "cash"),
    ).rejects.toThrow("Booking not found.");
    const rows = await db.select("SELECT payment_status, last_payment_action FROM bookings");
    expect(rows).toEqual([
      { payment_status: "unpaid", last_payment_action: "null" },
      { payment_status: "unpaid", last_payment_action: "null" },
    ]);
  });
});

describe("getAvailableSeats", () => {
  async function configs() {
    await db.execute(
      "INSERT INTO device_configs (id, category, count, seats) VALUES ($1, $2, $3, $4)",
      ["d1", "PC", 4, JSON.stringify(["PC-1", "PC-2", "PC-3", "PC-4"])],
    );
    await db.execute(
      "INSERT INTO device_configs (id, category, count, seats) VALUES ($1, $2, $3, $4)",
      [
        "d2",
        "PS5",
        9,
        JSON.stringify([
          { name: "PS5-1", visible: true },
          { name: "PS5-2", visible: false },
          { name: "PS5-3", visible: true },
          "__specifications__:{}",
        ]),
      ],
    );
  }

  it("derives seat numbers from the seat list or the count", async () => {
    await configs();
    expect(await bookingStorage.getAvailableSeats()).toEqual([
      { category: "PC", seats: [1, 2, 3, 4] },
      { category: "PS5", seats: [1, 2, 3] },
    ]);
  });

  it("frees only seats without a live or expired booking in the slot", async () => {
    await configs();
    await bookingStorage.createBooking(booking({ seatNumber: 1, status: "expired" }));
    await bookingStorage.createBooking(booking({ seatNumber: 2, status: "completed" }));
    await bookingStorage.createBooking(
      booking({ seatNumber: 3, startTime: at(11), endTime: at(12) }),
    );
    await bookingStorage.createBooking(
      booking({
        category: "PS5",
        seatNumber: 3,
        seatName: "PS5-3",
        startTime: at(10, 30),
        endTime: at(10, 45),
      }),
    );
    expect(await bookingStorage.getAvailableSeats("2030-01-15", "10:00", 60)).toEqual([
      { category: "PC", seats: [2, 3, 4] },
      { category: "PS5", seats: [1, 2] },
    ]);
    expect(await bookingStorage.getAvailableSeats("2030-01-15", "10:00", 0)).toEqual([
      { category: "PC", seats: [1, 2, 3, 4] },
      { category: "PS5", seats: [1, 2, 3] },
    ]);
  });

  it("skips a booking whose start time cannot be read", async () => {
    await configs();
    const now = new Date();
    const pad = (n: number) => String(n).padStart(2, "0");
    const today = `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
    const slot = `${pad(now.getHours())}:${pad(now.getMinutes())}`;
    const later = new Date(now.getTime() + 3 * 3_600_000);
    await bookingStorage.createBooking(booking({ seatNumber: 2, startTime: now, endTime: later }));
    await db.execute("UPDATE bookings SET start_time = 'not a time' WHERE seat_number = 2");
    expect((await bookingStorage.getAvailableSeats(today, slot, 60))[0]).toEqual({
      category: "PC",
      seats: [1, 2, 3, 4],
    });
  });

  it("never offers promotions", async () => {
    expect(await bookingStorage.checkPromotions("PC", "1 hour", 1)).toEqual({
      discount: null,
      bonus: null,
    });
  });
});
