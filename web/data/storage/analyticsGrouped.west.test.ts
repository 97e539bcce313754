// The desktop reading groups most sessions in SQL; the browser's reads every
// row and merges them one by one. Both must give the same figures on every
// kind of row the merge and the tally treat specially.

import { describe, expect, it } from "vitest";
import { getDatabase } from "../database";
import { useDriverDatabase as openSuiteDatabase } from "../testing/driverDatabase";
import { getAnalyticsUsage, readCapacities, usageFromEveryRow } from "./analytics";
import { withWriteBeforeSelect } from "../testing/writeBeforeSelect";
import {
  foodOrders,
  insertBookingRow,
  insertHistoryRow,
  type SessionRowFields,
} from "./historyFixtures";

const db = openSuiteDatabase();

const RANGES = ["today", "week", "month", "all", "fortnight"];
const MINUTE = 60_000;
const HOUR = 60 * MINUTE;

// A Tuesday, two days after the clocks went forward west of UTC.
const NOW = new Date(2025, 2, 11, 12, 30);
const at = (ms: number) => new Date(ms).toISOString();
const local = (day: number, hour: number, minute = 0) =>
  new Date(2025, 2, day, hour, minute).getTime();

async function expectSameFigures() {
  const connection = await getDatabase();
  const capacities = await readCapacities(connection);
  for (const range of RANGES) {
    const grouped = await getAnalyticsUsage(range, NOW);
    expect(grouped, range).toEqual(await usageFromEveryRow(connection, range, capacities, NOW));
  }
}

describe("grouped analytics reading", () => {
  it("matches the row-by-row reading on an empty database", async () => {
    await db.clear("bookings", "booking_history", "device_configs");
    await expectSameFigures();
    const today = await getAnalyticsUsage("today", NOW);
    expect(today.hourlyUsage.map((h) => h.hour)).toHaveLength(13);
    expect(today.totalRevenue).toBe(0);
  });

  it("matches the row-by-row reading on sessions the merge and the clock treat specially", async () => {
    await db.clear("bookings", "booking_history", "device_configs");
    await db.execute(
      "INSERT INTO device_configs (id, category, count, seats) VALUES " +
        "('a', 'PC', 6, '[]'), ('b', 'PS5', 2, '[]'), ('c', 'VR', 0, '[]')",
    );
    // Plain sessions over two weeks, at every hour, some with food.
    const statuses = ["completed", "expired", "running", "paused", "upcoming", "cancelled"];
    for (let i = 0; i < 60; i += 1) {
      const start = local(11, 12) - i * 5 * HOUR - (i % 7) * 13 * MINUTE;
      await insertHistoryRow(db, {
        category: i % 3 === 0 ? "PS5" : "PC",
        seat_name: `PC-${i % 6}`,
        customer_name: i % 5 === 0 ? `Guest ${i % 4}` : ` guest ${i % 4} `,
        start_time: at(start),
        end_time: at(start + (30 + (i % 4) * 45) * MINUTE),
        price: ["100", "80.5", " 60 ", "1e2", "abc", ""][i % 6],
        status: statuses[i % 6],
        food_orders:
          i % 4 === 0
            ? foodOrders({ price: "20", quantity: 2 }, { price: 15 })
            : i % 4 === 1
              ? "not json"
              : "[]",
        archived_at: at(start + 3 * HOUR),
      });
    }
    // Across the clock change (02:00 became 03:00 on 9 March west of UTC) and midnight.
    for (const [start, minutes] of [
      [Date.UTC(2025, 2, 9, 9, 45), 90],
      [Date.UTC(2025, 2, 9, 10, 15), 30],
      [local(10, 23, 30), 120],
      [local(11, 0, 10), 20],
    ] as const) {
      await insertHistoryRow(db, { start_time: at(start), end_time: at(start + minutes * MINUTE) });
    }
    // A booking still live, already archived twice under another status.
    const live = await insertBookingRow(db, {
      status: "running",
      start_time: at(NOW.getTime() - 20 * MINUTE),
      end_time: at(NOW.getTime() + 40 * MINUTE),
      customer_name: "Ravi",
    });
    await insertHistoryRow(db, { ...live, id: "copy-1", booking_id: live.id, status: "completed" });
    await insertHistoryRow(db, { ...live, id: "copy-2", booking_id: live.id, status: "completed" });
    // The same session under other keys: names and seats differing in case and blanks.
    const shared = { start_time: at(local(10, 15)), end_time: at(local(10, 16)), price: "70" };
    await insertHistoryRow(db, { ...shared, customer_name: "Éva", seat_name: "PC-2" });
    await insertHistoryRow(db, { ...shared, customer_name: " éVA", seat_name: "pc-2 " });
    // One group: same times and price, other seats and names.
    await insertHistoryRow(db, { ...shared, customer_name: "Member 2", seat_name: "PC-3" });
    // A copy met first that is old, so the newer copy of that booking must not count.
    await insertHistoryRow(db, {
      booking_id: "k",
      start_time: at(local(1, 9)),
      archived_at: at(NOW.getTime() - 1000),
    });
    await insertHistoryRow(db, {
      booking_id: "k",
      start_time: at(local(11, 9)),
      archived_at: at(NOW.getTime() - 5000),
      price: "999",
    });
    // Rows without a booking id, one of them holding a live booking's id.
    await insertHistoryRow(db, { id: live.id, booking_id: "", start_time: at(local(11, 8)) });
    await insertHistoryRow(db, { booking_id: "", start_time: at(local(11, 7)) });
    // Times not in the page's own form, one equal to a page-form start.
    const odd = local(11, 10);
    await insertHistoryRow(db, { start_time: at(odd), end_time: at(odd + HOUR), price: "40" });
    await insertHistoryRow(db, {
      start_time: at(odd).replace(".000Z", "Z"),
      end_time: at(odd + HOUR),
      price: "40",
    });
    await insertHistoryRow(db, {
      start_time: at(local(11, 11)).replace("T", " ").replace(".000Z", ""),
      end_time: at(local(11, 12)),
    });
    await insertHistoryRow(db, {
      start_time: "2025-02-30T10:00:00.000Z",
      end_time: "2025-02-30T11:00:00.000Z",
    });
    await insertHistoryRow(db, { start_time: "yesterday", end_time: "soon" });
    // A day "00", which the page cannot read, at the start or the end.
    await insertHistoryRow(db, {
      start_time: "2025-03-00T10:00:00.000Z",
      end_time: at(local(10, 11)),
    });
    await insertHistoryRow(db, {
      start_time: at(local(10, 10)),
      end_time: "2025-03-00T11:00:00.000Z",
    });
    await insertHistoryRow(db, {
      start_time: at(local(11, 9)),
      end_time: "2025-03-11T24:00:00.000Z",
    });

    await expectSameFigures();
    const all = await getAnalyticsUsage("all", NOW);
    expect(all.currentOccupancy).toBeGreaterThan(0);
    expect(all.uniqueCustomers).toBeGreaterThan(3);
  });
});

describe("grouped analytics reading while rows are archived", () => {
  // A write that lands between the statements of the reading, just before
  // the one that groups: the figures are those of the table it sees.
  const groupingStatement = (query: string) => query.includes("'point'");
  const plain = {
    start_time: at(local(11, 10)),
    end_time: at(local(11, 11)),
    price: "90",
    customer_name: "Kiran",
    seat_name: "PC-4",
  };
  // A session archived twice, one copy's start in the engine's form.
  let twins = 0;
  const twinCopies = async () => {
    twins += 1;
    const session = {
      start_time: at(local(9, 12 + twins)),
      end_time: at(local(9, 13 + twins)),
      price: "50",
    };
    await insertHistoryRow(db, session);
    await insertHistoryRow(db, {
      ...session,
      start_time: session.start_time.replace("T", " ").replace(".000Z", ""),
    });
  };
  const cases: [string, () => Promise<unknown>][] = [
    [
      "a live booking moved into the history",
      async () => {
        const [live] = await db.select("SELECT * FROM bookings WHERE id = 'live-1'");
        await insertHistoryRow(db, {
          ...(live as SessionRowFields),
          id: "copy-of-live",
          booking_id: "live-1",
          status: "completed",
          archived_at: at(NOW.getTime() - MINUTE),
        });
        await db.execute("DELETE FROM bookings WHERE id = 'live-1'");
      },
    ],
    [
      // The same session as a row already there, its start in the engine's form.
      "a copy with odd times of a session already archived",
      () =>
        insertHistoryRow(db, {
          ...plain,
          start_time: plain.start_time.replace("T", " ").replace(".000Z", ""),
          booking_id: "other-copy",
        }),
    ],
    [
      // Winter time, before the clocks went forward: the offsets cover only the spring rows.
      "a start before the span of the others, across a clock change",
      () =>
        insertHistoryRow(db, {
          start_time: at(local(3, 9, 40)),
          end_time: at(local(3, 10, 40)),
        }),
    ],
  ];
  const ranges = ["all", "month"];

  async function seedAndRead(range: string, write: () => Promise<unknown>, times: number) {
    await db.clear("bookings", "booking_history");
    await insertBookingRow(db, {
      id: "live-1",
      status: "completed",
      start_time: at(local(11, 9)),
      end_time: at(local(11, 10)),
      customer_name: "Ravi",
    });
    await insertHistoryRow(db, plain);
    for (let i = 0; i < 8; i += 1) {
      await insertHistoryRow(db, {
        start_time: at(local(10, 8 + i, 15)),
        end_time: at(local(10, 9 + i)),
        customer_name: `Guest ${i}`,
      });
    }
    const { result, wrote } = await withWriteBeforeSelect(
      db,
      groupingStatement,
      write,
      () => getAnalyticsUsage(range, NOW),
      times,
    );
    const connection = await getDatabase();
    const capacities = await readCapacities(connection);
    expect(result).toEqual(await usageFromEveryRow(connection, range, capacities, NOW));
    return wrote;
  }

  it.each(cases.flatMap(([name, write]) => ranges.map((range) => [name, range, write] as const)))(
    "matches the row-by-row reading with %s (%s)",
    async (_name, range, write) => {
      expect(await seedAndRead(range, write, 1)).toBe(1);
    },
  );

  it.each(ranges)(
    "ends, with the row-by-row figures, when every reading meets a new odd copy (%s)",
    async (range) => {
      // Each grouping statement finds a start it did not know and is read again.
      const wrote = await seedAndRead(range, twinCopies, 10);
      expect(wrote).toBeGreaterThan(1);
      expect(wrote).toBeLessThan(10);
    },
  );
});
