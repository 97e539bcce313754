import { beforeEach, describe, expect, it } from "vitest";
import { mapBookingRow } from "../mappers";
import { useDriverDatabase as openSuiteDatabase } from "../testing/driverDatabase";
import { archiveBooking, archiveExpiredBookings, archivePaidBookings } from "./archiving";
import { insertBookingRow, insertHistoryRow } from "./historyFixtures";

const db = openSuiteDatabase();

const minutesFromNow = (minutes: number) => new Date(Date.now() + minutes * 60000).toISOString();
const ended = (status: string, extra = {}) => ({
  status,
  start_time: minutesFromNow(-61),
  end_time: minutesFromNow(-1),
  ...extra,
});

async function liveIds() {
  return (await db.select("SELECT id FROM bookings ORDER BY id")).map((r) => r.id);
}
async function historyOf(bookingId: string) {
  return db.select("SELECT * FROM booking_history WHERE booking_id = $1", [bookingId]);
}

beforeEach(async () => {
  await db.execute("DROP TRIGGER IF EXISTS refuse_copy");
  await db.execute("DROP TRIGGER IF EXISTS refuse_delete");
  await db.clear("bookings", "booking_history");
});

describe("archivePaidBookings", () => {
  it("moves paid, ended bookings with their own status, once", async () => {
    const running = await insertBookingRow(db, ended("running"));
    const paused = await insertBookingRow(db, ended("paused", { seat_number: 2 }));
    const result = await archivePaidBookings([running.id, paused.id]);
    expect(result).toEqual({ count: 2 });
    expect(await liveIds()).toEqual([]);
    expect((await historyOf(running.id)).map((r) => r.status)).toEqual(["running"]);
    expect((await historyOf(paused.id)).map((r) => r.status)).toEqual(["paused"]);
    expect(await archivePaidBookings([running.id, paused.id])).toEqual({ count: 0 });
  });

  it.each([
    ["ends in the future", { end_time: minutesFromNow(30) }],
    ["is unpaid", { payment_status: "unpaid" }],
    ["has no payment method", { payment_method: "  " }],
    ["has an unreadable end", { end_time: "soon" }],
  ])("leaves a booking that %s", async (_, fields) => {
    const booking = await insertBookingRow(db, { ...ended("running"), ...fields });
    expect(await archivePaidBookings([booking.id, "no-such-booking"])).toEqual({ count: 0 });
    expect(await liveIds()).toEqual([booking.id]);
    expect(await historyOf(booking.id)).toEqual([]);
  });

  it("keeps the live booking when its own copy fails, even beside an older copy", async () => {
    const booking = await insertBookingRow(db, ended("completed"));
    await insertHistoryRow(db, { booking_id: booking.id, price: "old copy" });
    await db.execute(
      "CREATE TRIGGER refuse_copy BEFORE INSERT ON booking_history " +
        "BEGIN SELECT RAISE(ABORT, 'history is read-only'); END",
    );
    await expect(archivePaidBookings([booking.id])).rejects.toThrow("history is read-only");
    expect(await liveIds()).toEqual([booking.id]);
    expect((await historyOf(booking.id)).map((r) => r.price)).toEqual(["old copy"]);
  });

  it("takes the copy back when the live booking cannot be removed", async () => {
    const booking = await insertBookingRow(db, ended("completed"));
    await db.execute(
      "CREATE TRIGGER refuse_delete BEFORE DELETE ON bookings " +
        "BEGIN SELECT RAISE(ABORT, 'bookings are locked'); END",
    );
    await expect(archivePaidBookings([booking.id])).rejects.toThrow("bookings are locked");
    expect(await liveIds()).toEqual([booking.id]);
    expect(await historyOf(booking.id)).toEqual([]);
  });
});

describe("archiveExpiredBookings", () => {
  it("moves paid running, expired and completed bookings as expired", async () => {
    const moved = [
      await insertBookingRow(db, ended("running", { seat_number: 1 })),
      await insertBookingRow(db, ended("expired", { seat_number: 2 })),
      await insertBookingRow(db, ended("completed", { seat_number: 3 })),
    ];
    const kept = [
      await insertBookingRow(db, ended("paused", { seat_number: 4 })),
      await insertBookingRow(db, ended("running", { seat_number: 5, payment_status: "unpaid" })),
      await insertBookingRow(db, {
        status: "running",
        end_time: minutesFromNow(10),
        seat_number: 6,
      }),
    ];
    expect(await archiveExpiredBookings()).toEqual({ count: 3 });
    expect(await liveIds()).toEqual(kept.map((b) => b.id).sort());
    const rows = await db.select(
      "SELECT booking_id, status, archived_at, is_promotional_bonus FROM booking_history",
    );
    expect(rows.map((r) => r.booking_id).sort()).toEqual(moved.map((b) => b.id).sort());
    expect(new Set(rows.map((r) => r.status))).toEqual(new Set(["expired"]));
    expect(new Set(rows.map((r) => r.archived_at)).size).toBe(1);
    expect(rows[0]?.is_promotional_bonus).toBe(0);
  });
});

describe("Refresh", () => {
  it("moves each booking once when three passes run at once", async () => {
    const statuses = ["running", "expired", "completed"];
    const bookings = [];
    for (let seat = 1; seat <= 6; seat += 1) {
      bookings.push(await insertBookingRow(db, ended(statuses[seat % 3]!, { seat_number: seat })));
    }
    const ids = bookings.map((b) => b.id);
    // What the dashboard's Refresh runs, three times over.
    const refresh = async () =>
      (await archivePaidBookings(ids)).count + (await archiveExpiredBookings()).count;
    const counts = await Promise.all([refresh(), refresh(), refresh()]);

    expect(await liveIds()).toEqual([]);
    const copies = await db.select("SELECT booking_id FROM booking_history");
    expect(copies.map((r) => r.booking_id).sort()).toEqual([...ids].sort());
    expect(counts.reduce((a, b) => a + b, 0)).toBe(6);
  });
});

describe("archiveBooking", () => {
  it("copies a paid booking with every field and keeps the live row", async () => {
    const fields = await insertBookingRow(db, {
      ...ended("completed"),
      food_orders: '[{"foodId":"f","foodName":"Tea","price":"10","quantity":2}]',
      last_payment_action: '{"cardAmount":"20.00"}',
      payment_method: "card",
    });
    const [row] = await db.select("SELECT * FROM bookings WHERE id = $1", [fields.id]);
    const booking = mapBookingRow(row)!;
    const archived = await archiveBooking(booking);
    expect(archived).toMatchObject({ bookingId: booking.id, status: "completed" });
    expect(archived.id).not.toBe(booking.id);
    expect(typeof archived.archivedAt).toBe("string");
    const [copy] = await historyOf(booking.id);
    expect(copy).toMatchObject({
      id: archived.id,
      start_time: fields.start_time,
      food_orders: fields.food_orders,
      last_payment_action: fields.last_payment_action,
      promotion_details: "null",
      created_at: fields.created_at,
    });
    expect(await liveIds()).toEqual([booking.id]);
  });

  it("refuses a booking without a payment method", async () => {
    const fields = await insertBookingRow(db, { payment_method: null });
    const [row] = await db.select("SELECT * FROM bookings WHERE id = $1", [fields.id]);
    await expect(archiveBooking(mapBookingRow(row)!)).rejects.toThrow(
      "Cannot archive booking: Payment method must be selected first",
    );
    expect(await historyOf(fields.id)).toEqual([]);
  });
});
