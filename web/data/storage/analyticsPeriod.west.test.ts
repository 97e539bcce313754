// A period's analytics read only the rows that may count in it, and the rows
// the merge may join them to, however far back those are. These chains run
// from a session of the period to older copies through booking keys, shared
// sessions and odd times; the figures must be those of the row-by-row reading.

import { beforeAll, describe, expect, it } from "vitest";
import { getDatabase } from "../database";
import { useDriverDatabase as openSuiteDatabase } from "../testing/driverDatabase";
import { getAnalyticsUsage, readCapacities, usageFromEveryRow } from "./analytics";
import {
  insertBookingRow,
  insertHistoryRow,
  loosenHistoryTable,
  type SessionRowFields,
} from "./historyFixtures";

const db = openSuiteDatabase();

const RANGES = ["today", "week", "month", "all", "fortnight"];
const MINUTE = 60_000;
const HOUR = 60 * MINUTE;

// A Tuesday lunchtime.
const NOW = new Date(2025, 2, 11, 12, 30);
const at = (ms: number) => new Date(ms).toISOString();
const local = (day: number, hour: number, minute = 0) =>
  new Date(2025, 2, day, hour, minute).getTime();

beforeAll(async () => {
  // The history as a database from elsewhere may hold it: no NOT NULL and
  // no key, so missing ids and times can be stored.
  await loosenHistoryTable(db);
});

async function expectSameFigures() {
  const connection = await getDatabase();
  const capacities = await readCapacities(connection);
  for (const range of RANGES) {
    const grouped = await getAnalyticsUsage(range, NOW);
    expect(grouped, range).toEqual(await usageFromEveryRow(connection, range, capacities, NOW));
  }
}

/** Archive times counting down from now: rows inserted earlier are met first by the merge. */
let archived = NOW.getTime();
function copy(fields: SessionRowFields) {
  archived -= MINUTE;
  return insertHistoryRow(db, { archived_at: at(archived), ...fields });
}

async function setColumn(id: string, column: string, valueSql: string) {
  await db.execute(`UPDATE booking_history SET ${column} = ${valueSql} WHERE id = $1`, [id]);
}

describe("analytics of a period", () => {
  it("follow the merge from the period to older copies", async () => {
    await db.execute(
      "INSERT INTO device_configs (id, category, count, seats) VALUES ('a', 'PC', 4, '[]')",
    );
    // Each chain has a time of its own long ago, so that no two meet there.
    let chains = 0;
    const longAgo = () => {
      chains += 1;
      return { start_time: at(local(1, chains)), end_time: at(local(1, chains, 30)) };
    };
    const thisMorning = (hour: number) => ({
      start_time: at(local(11, hour)),
      end_time: at(local(11, hour, 45)),
    });
    // A copy long ago takes the booking key: today's copy does not count.
    await copy({ ...longAgo(), booking_id: "key", price: "10" });
    await copy({ ...thisMorning(8), booking_id: "key", price: "11" });
    // Long ago, one session under two keys: the second copy goes, and with
    // it its key, which today's copy then keeps.
    const shared = { ...longAgo(), customer_name: "Zed", seat_name: "PC-2", price: "50" };
    await copy({ ...shared, booking_id: "first" });
    await copy({ ...shared, customer_name: " zed", booking_id: "second" });
    await copy({ ...thisMorning(9), booking_id: "second", price: "12" });
    // A row without a booking id, whose own id is a booking id of today.
    await copy({ ...longAgo(), id: "own-id", booking_id: "", price: "13" });
    await copy({ ...thisMorning(10), booking_id: "own-id", price: "14" });
    // Rows without an id read as the key "null", as does a booking id "null".
    await copy({ ...longAgo(), id: "no-id-old", booking_id: "", price: "15" });
    await copy({ ...thisMorning(10), id: "no-id-today", booking_id: "", price: "16" });
    await copy({ ...thisMorning(11), booking_id: "null", price: "17" });
    await setColumn("no-id-old", "id", "NULL");
    await setColumn("no-id-today", "id", "NULL");
    // An odd time long ago for the same moment as a page-form copy, whose
    // key today's copy shares.
    const oddShared = { ...shared, ...longAgo() };
    await copy({
      ...oddShared,
      start_time: oddShared.start_time.replace(".000Z", "Z"),
      booking_id: "odd-first",
    });
    await copy({ ...oddShared, booking_id: "odd-second" });
    await copy({ ...thisMorning(11), booking_id: "odd-second", price: "18" });
    // Through midnight into today, hiding behind an older copy; and one
    // running now, whose older copy is taken by a live booking's id.
    await copy({ ...longAgo(), booking_id: "night", price: "19" });
    await copy({
      start_time: at(local(10, 23)),
      end_time: at(local(11, 1)),
      booking_id: "night",
      price: "20",
    });
    await insertBookingRow(db, { id: "live", ...longAgo(), status: "completed", price: "21" });
    await copy({
      start_time: at(NOW.getTime() - HOUR),
      end_time: at(NOW.getTime() + HOUR),
      booking_id: "live",
      status: "running",
    });
    // Missing prices, read alike by the merge.
    await copy({ ...thisMorning(7), id: "no-price", customer_name: "Pat" });
    await copy({ ...thisMorning(7), id: "empty-price", customer_name: "Pat", price: "" });
    await setColumn("no-price", "price", "NULL");
    // Missing times: a finished session of today without an end, and one
    // without a start.
    await copy({ ...thisMorning(6), id: "no-end", price: "22" });
    await copy({ ...thisMorning(5), id: "no-start", price: "23" });
    await setColumn("no-end", "end_time", "NULL");
    await setColumn("no-start", "start_time", "NULL");
    // Plain sessions today, this week and this month.
    for (let i = 0; i < 12; i += 1) {
      const start = local(11 - i * 2, 8 + (i % 4));
      await copy({ start_time: at(start), end_time: at(start + 50 * MINUTE), price: "30" });
    }

    await expectSameFigures();
    const today = await getAnalyticsUsage("today", NOW);
    const nine = today.hourlyUsage.find((hour) => hour.hour === "09:00");
    expect(nine?.bookings).toBeGreaterThan(0);
    expect(today.activeBookings).toBe(0);
  });
});
