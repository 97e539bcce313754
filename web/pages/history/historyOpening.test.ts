import { describe, expect, it } from "vitest";
import { getBookingHistory } from "@/data/storage/history";
import { insertHistoryRow, loosenHistoryTable } from "@/data/storage/historyFixtures";
import { getBookingHistoryOpening } from "@/data/storage/historyOpening";
import { useDriverDatabase as openSuiteDatabase } from "@/data/testing/driverDatabase";
import { filterHistory, groupHistory } from "./bookingHistoryView";

// The page draws its first screen from the opening read and the rest from
// the whole read: both must give the same groups, counts and entries.

const db = openSuiteDatabase();

const at = (day: number, hour = 10) => new Date(Date.UTC(2025, 2, day, hour)).toISOString();

/** A history with every way a group or a booking's copy can be found otherwise. */
async function seedAwkwardHistory() {
  await db.clear("booking_history");
  await loosenHistoryTable(db);
  const row = (fields: Parameters<typeof insertHistoryRow>[1]) => insertHistoryRow(db, fields);
  // Newest first by archive time. A booking archived twice: the newer copy
  // is in a group, the older one was not, so only the group holds it.
  await row({
    id: "g1a",
    booking_id: "b1",
    group_id: "GRP-1",
    customer_name: "Ravi",
    archived_at: at(20),
  });
  await row({
    id: "g1b",
    booking_id: "b2",
    group_id: "GRP-1",
    customer_name: "Member 2",
    archived_at: at(20),
  });
  await row({ id: "old-b1", booking_id: "b1", customer_name: "Ravi", archived_at: at(2) });
  // Ties in archive time go in storage order, so the first stored copy of b3 wins.
  await row({
    id: "b3-first",
    booking_id: "b3",
    customer_name: "Asha",
    seat_name: "PC-3",
    archived_at: at(19),
  });
  await row({ id: "b3-second", booking_id: "b3", customer_name: "Meera", archived_at: at(19) });
  // A blank group id falls through to the group code; a group id that is
  // a customer's name joins that customer.
  await row({
    id: "code",
    booking_id: "b4",
    group_id: "",
    group_code: "GRP-C",
    archived_at: at(18),
  });
  await row({
    id: "named",
    booking_id: "b5",
    group_id: "Asha",
    customer_name: "x",
    archived_at: at(17),
  });
  // A blank booking id counts as the row's own id; so does a missing one.
  await row({ id: "blank-id", booking_id: "", customer_name: "Dev", archived_at: at(16) });
  await row({ id: "blank-id-2", booking_id: "", customer_name: "Dev", archived_at: at(16) });
  await row({ id: "null-id", booking_id: null, customer_name: "Dev", archived_at: at(16) });
  // No name and no group: a group of its own under "".
  await row({ id: "nameless", booking_id: "b6", customer_name: "", archived_at: at(15) });
  // Many customers, then older visits of the first ones far down the list.
  for (let i = 0; i < 30; i += 1) {
    await row({
      id: `c${i}`,
      booking_id: `bc${i}`,
      customer_name: `Customer ${i}`,
      archived_at: at(14, i % 24),
    });
  }
  await row({
    id: "asha-old",
    booking_id: "b7",
    customer_name: "Asha",
    price: "75",
    start_time: at(1),
    archived_at: at(1),
  });
  await row({
    id: "grp-old",
    booking_id: "b8",
    group_id: "GRP-1",
    customer_name: "Ravi",
    start_time: at(1),
    archived_at: at(1),
  });
  // Rows without an archive time come last, in storage order.
  await row({ id: "unarchived", booking_id: "b9", customer_name: "Ravi", archived_at: null });
  await row({ id: "unarchived-copy", booking_id: "b1", customer_name: "Late", archived_at: null });
}

describe("the booking history's opening read", () => {
  it.each([1, 3, 8, 100])(
    "gives the first %d groups, the booking count and the group count of the whole read",
    async (limit) => {
      await seedAwkwardHistory();
      const kept = filterHistory(await getBookingHistory(), "", "");
      const whole = groupHistory(kept);
      const opening = await getBookingHistoryOpening(limit);
      expect(opening).not.toBeNull();
      expect(opening!.bookings).toBe(kept.length);
      expect(opening!.groups).toBe(whole.length);
      expect(groupHistory(opening!.entries)).toEqual(whole.slice(0, limit));
    },
  );

  it("gives nothing for an empty history", async () => {
    await db.clear("booking_history");
    expect(await getBookingHistoryOpening(10)).toEqual({ bookings: 0, groups: 0, entries: [] });
  });

  it("gives way to the whole read when a key is stored as a blob", async () => {
    await db.clear("booking_history");
    await insertHistoryRow(db, { id: "a", booking_id: "b1" });
    await db.execute("UPDATE booking_history SET group_id = X'4142'");
    expect(await getBookingHistoryOpening(10)).toBeNull();
  });
});
