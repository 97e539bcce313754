import { describe, expect, it, vi } from "vitest";
import {
  bookingHistoryColumnsMapper,
  mapBookingHistoryRow,
  mapBookingHistoryValues,
} from "../mappers";
import type { SqlValue } from "../database";
import {
  installHostBridge,
  useDriverDatabase as openSuiteDatabase,
} from "../testing/driverDatabase";
import { seededRandom } from "../testing/seededRandom";
import { getBookingHistory, getFilteredBookingHistory } from "./history";
import { foodOrders, insertHistoryRow } from "./historyFixtures";
import {
  HISTORY_COLUMNS,
  HISTORY_TIME_COLUMNS,
  mapHistoryColumnsNewestFirst,
  mapHistoryNewestFirst,
  selectHistoryRows,
  selectHistoryValues,
} from "./historyRows";

const db = openSuiteDatabase();

describe("selectHistoryRows", () => {
  it("reads every row and value kind in the requested order, ties in storage order", async () => {
    await db.clear("booking_history");
    await insertHistoryRow(db, {
      id: "odd",
      customer_name: 'Zoë "Z" \\ O\'Neil 🎮',
      price: "25.0",
      whatsapp_number: null,
      food_orders: '[{"price":"20"}]',
      archived_at: "2030-01-01T00:00:00.000Z",
    });
    await db.execute("UPDATE booking_history SET paused_remaining_time = 1.5, person_count = 3");
    await db.execute(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9000) " +
        "INSERT INTO booking_history (id, booking_id, category, seat_number, seat_name, customer_name, " +
        "start_time, end_time, price, status, booking_type, payment_status, created_at, archived_at) " +
        "SELECT 'r' || i, 'b' || (i % 7), 'PC', i % 30, 'PC-1', 'C' || i, '2025-01-01', '2025-01-02', " +
        "i * 1.25, 'completed', '[]', 'paid', '2025-01-01', printf('2025-%02d-01', (i % 12) + 1) FROM n",
    );
    const plain = await db.select(
      `SELECT ${HISTORY_COLUMNS.join(", ")} FROM booking_history ORDER BY archived_at DESC, rowid`,
    );
    const packed = await selectHistoryRows({
      columns: HISTORY_COLUMNS,
      orderBy: "archived_at DESC",
    });
    expect(packed).toHaveLength(9001);
    expect(packed).toEqual(plain);
    expect(packed[0]).toMatchObject({ id: "odd", price: "25.0", paused_remaining_time: 1.5 });
  });

  it("binds the filter's values", async () => {
    const rows = await selectHistoryRows({
      columns: ["id"],
      where: "seat_number = $1 AND id <> $2",
      values: [3, "r3"],
      orderBy: "rowid",
    });
    expect(rows.map((r) => r.id).slice(0, 3)).toEqual(["r33", "r63", "r93"]);
  });
});

describe("mapHistoryNewestFirst", () => {
  /** What the history readers gave before they read in chunks: one select. */
  async function oneSelect(where?: string, values?: (string | number)[], by = "archived_at") {
    const rows = await selectHistoryValues({
      columns: HISTORY_COLUMNS,
      where,
      values,
      orderBy: `${by} DESC`,
    });
    return rows.map(mapBookingHistoryValues);
  }
  const ids = (entries: { id: string }[]) => entries.map((entry) => entry.id);

  it("gives nothing for an empty history", async () => {
    await db.clear("booking_history");
    expect(await getBookingHistory()).toEqual([]);
    expect(await mapHistoryNewestFirst({ columns: ["id"], chunkRows: 1 }, (v) => v[0])).toEqual([]);
  });

  it("reads the same entries in the same order as one select, whatever the chunk size", async () => {
    await db.clear("booking_history");
    const tie = "2025-03-09T12:00:00.000Z";
    // Five copies archived at the same moment (one archive pass), so ties
    // cross chunk boundaries; two rows without an archive time, which come
    // last; payments merged over a group and split; a session over local
    // midnight and one over the night the clocks change in the west.
    await insertHistoryRow(db, { id: "first", archived_at: "2025-03-10T08:00:00.000Z" });
    for (const [index, id] of ["t1", "t2", "t3", "t4", "t5"].entries()) {
      await insertHistoryRow(db, {
        id,
        booking_id: index === 4 ? "booking-t1" : `booking-${id}`,
        group_id: "GRP-1",
        payment_method: "split",
        cash_amount: "300",
        upi_amount: "300",
        last_payment_action: JSON.stringify({ cardAmount: "50.00", method: "split" }),
        archived_at: tie,
      });
    }
    await insertHistoryRow(db, { id: "null-1", archived_at: null, whatsapp_number: "98000" });
    await insertHistoryRow(db, {
      id: "midnight",
      start_time: "2025-01-05T18:00:00.000Z",
      end_time: "2025-01-05T19:30:00.000Z",
      customer_name: 'Zoë "Z" \\ O\'Neil 🎮',
      food_orders: foodOrders({ foodName: "Tea", price: "20", quantity: 2 }, { price: "x" }),
      archived_at: "2025-01-05T19:31:00.000Z",
    });
    await insertHistoryRow(db, {
      id: "dst",
      start_time: "2025-03-09T09:30:00.000Z",
      end_time: "2025-03-09T10:30:00.000Z",
      payment_method: "card",
      food_orders: "not json",
      booking_type: "null",
      archived_at: "2025-03-09T10:31:00.000Z",
    });
    await insertHistoryRow(db, { id: "null-2", archived_at: null, payment_method: null });
    await insertHistoryRow(db, { id: "t6", archived_at: tie, discount_applied: "10%" });
    await db.execute(
      "UPDATE booking_history SET promotion_details = '{\"discountAmount\":50}', " +
        "paused_remaining_time = 1.5, manual_discount_percentage = 10 WHERE id = 't6'",
    );

    const expected = await oneSelect();
    expect(ids(expected)).toEqual([
      "first",
      "t1",
      "t2",
      "t3",
      "t4",
      "t5",
      "t6",
      "dst",
      "midnight",
      "null-1",
      "null-2",
    ]);
    expect(await getBookingHistory()).toEqual(expected);
    // 11 rows: chunks of 1 and 11 end exactly on the last row; 3 ends inside
    // the ties, 8 on the last text row, 10 inside the rows without a time.
    for (const chunkRows of [1, 2, 3, 4, 8, 10, 11, 12]) {
      const entries = await mapHistoryNewestFirst(
        { columns: HISTORY_COLUMNS, chunkRows },
        mapBookingHistoryValues,
      );
      expect(entries, `chunks of ${chunkRows}`).toEqual(expected);
    }
  });

  it("goes newest started first in the same way, ties in storage order", async () => {
    // The rows above start at two moments only, besides the two sessions of their own.
    const expected = await oneSelect(undefined, undefined, "start_time");
    expect(ids(expected).slice(0, 4)).toEqual(["dst", "midnight", "first", "t1"]);
    for (const chunkRows of [1, 3, 4, 11, 12]) {
      const entries = await mapHistoryNewestFirst(
        { columns: HISTORY_COLUMNS, by: "start_time", chunkRows },
        mapBookingHistoryValues,
      );
      expect(entries, `chunks of ${chunkRows}`).toEqual(expected);
    }
  });

  it("keeps the filter and its bound values on every chunk", async () => {
    const where = "category = $1 AND id <> $2";
    const expected = (await oneSelect(where, ["PC", "t3"])).map((entry) => entry.id);
    expect(expected).toHaveLength(10);
    for (const chunkRows of [1, 3, 20]) {
      const got = await mapHistoryNewestFirst(
        { columns: ["id"], where, values: ["PC", "t3"], chunkRows },
        (v) => v[0],
      );
      expect(got, `chunks of ${chunkRows}`).toEqual(expected);
    }
    const filtered = await getFilteredBookingHistory({ category: "PC", status: "completed" });
    expect(filtered).toEqual(await oneSelect("category = $1 AND status = $2", ["PC", "completed"]));
  });

  it("walks the archive-time index without sorting", async () => {
    const sent: { query: string; values: SqlValue[] }[] = [];
    installHostBridge({
      invoke(cmd, args) {
        if (cmd === "plugin:sql|select" && args) {
          sent.push({ query: String(args.query), values: (args.values as SqlValue[]) ?? [] });
        }
        return db.driver.invoke(cmd, args);
      },
    });
    try {
      await mapHistoryColumnsNewestFirst(
        { columns: HISTORY_COLUMNS, where: "category = $1", values: ["PC"], chunkRows: 3 },
        bookingHistoryColumnsMapper(),
      );
    } finally {
      installHostBridge(db.driver);
    }
    // Keys and chunks of both the rows with a time and those without.
    const kinds = sent.map(
      ({ query }) =>
        `${query.includes("history_key_step") ? "keys" : "chunk"} of ` +
        `${query.includes("archived_at IS NULL") ? "rows without" : "rows with"} a time`,
    );
    expect(new Set(kinds)).toEqual(
      new Set([
        "keys of rows with a time",
        "chunk of rows with a time",
        "keys of rows without a time",
        "chunk of rows without a time",
      ]),
    );
    for (const { query, values } of sent) {
      const plan = await db.select(`EXPLAIN QUERY PLAN ${query}`, values);
      const steps = plan.map((row) => String(row.detail)).join(" | ");
      expect(steps, query).toContain("idx_booking_history_archived_newest");
      expect(steps, query).not.toContain("TEMP B-TREE");
    }
  });
});

describe("mapHistoryNewestFirst on generated histories", () => {
  // Few distinct times, so ties cross chunk boundaries; now and then a time
  // without a value, one stored as a number (kept as its text by the column)
  // or a blob (which sorts ahead of every text).
  const times = [
    "2025-03-01T10:00:00.000Z",
    "2025-03-01T10:00:00.000Z",
    "2025-03-02T09:30:00.000Z",
    "2025-03-02T09:30:00.001Z",
    "2025-04-01T08:00:00.000Z",
    "2025-03-01 10:00:00",
    "2025-03-02T09:30:00Z",
    "2025-03-02T11:30:00.000+02:00",
    "2023-02-29T10:00:00.000Z",
    "",
    "zzz",
  ];

  async function generate(seed: number, count: number) {
    const random = seededRandom(seed);
    await db.clear("booking_history");
    for (let i = 0; i < count; i += 1) {
      await insertHistoryRow(db, {
        id: `g${i}`,
        category: random.pick(["PC", "PC", "PS5"]),
        status: random.pick(["completed", "expired", "cancelled"]),
        start_time: random.pick(times),
        end_time: "2025-03-01T11:00:00.000Z",
        archived_at: random.chance(0.1) ? null : random.pick(times),
      });
      const odd = random.below(40);
      const column = random.pick(["archived_at", "start_time"]);
      if (odd === 0) {
        await db.execute(`UPDATE booking_history SET ${column} = x'00ff' WHERE id = $1`, [`g${i}`]);
      } else if (odd === 1) {
        await db.execute(`UPDATE booking_history SET ${column} = 20250301 WHERE id = $1`, [
          `g${i}`,
        ]);
      }
    }
    // Deletions leave gaps in the row ids.
    await db.execute("DELETE FROM booking_history WHERE rowid % 17 = 5");
  }

  it.each([11, 12, 13])("reads as one select does, by either time (seed %i)", async (seed) => {
    await generate(seed, 150);
    const filters: [string | undefined, (string | number)[]][] = [
      [undefined, []],
      ["category = $1 AND status <> $2", ["PC", "cancelled"]],
      ["status = $1 OR category = $2", ["expired", "PS5"]],
    ];
    for (const by of ["archived_at", "start_time"] as const) {
      for (const [where, values] of filters) {
        const expected = (
          await selectHistoryValues({ columns: ["id"], where, values, orderBy: `${by} DESC` })
        ).map((row) => row[0]);
        expect(expected.length).toBeGreaterThan(10);
        for (const chunkRows of [1, 2, 5, 16, 64]) {
          const got = await mapHistoryNewestFirst(
            { columns: ["id"], where, values, by, chunkRows },
            (row) => row[0],
          );
          expect(got, `${by}, ${where ?? "all"}, chunks of ${chunkRows}`).toEqual(expected);
        }
      }
    }
  });

  // The time columns then cross as numbers where stored in the page's own
  // form, as texts elsewhere, and a chunk holding a blob time as it would
  // without the option: the entries are those of one select without it.
  it.each([21, 22])(
    "maps the same entries with the times sent as numbers (seed %i)",
    async (seed) => {
      vi.useFakeTimers({ toFake: ["Date"], now: new Date("2026-06-01T12:00:00.000Z") });
      try {
        await generate(seed, 120);
        await db.execute(
          "UPDATE booking_history SET created_at = CASE rowid % 4 WHEN 0 THEN '2025-03-01T10:00:00Z' " +
            "WHEN 1 THEN '2025-03-01 10:00:00' ELSE start_time END",
        );
        for (const by of ["archived_at", "start_time"] as const) {
          const expected = (
            await selectHistoryValues({ columns: HISTORY_COLUMNS, orderBy: `${by} DESC` })
          ).map(mapBookingHistoryValues);
          for (const chunkRows of [1, 7, 200]) {
            const got = await mapHistoryNewestFirst(
              { columns: HISTORY_COLUMNS, by, chunkRows, times: HISTORY_TIME_COLUMNS },
              mapBookingHistoryValues,
            );
            expect(got, `${by}, chunks of ${chunkRows}`).toEqual(expected);
          }
          if (by === "archived_at") expect(await getBookingHistory()).toEqual(expected);
        }
      } finally {
        vi.useRealTimers();
      }
    },
  );

  it("reads as one select does when times are not valid UTF-8", async () => {
    await generate(15, 40);
    // Such a time reaches the page changed ("2\ufffd"), so it cannot mark where a chunk ends.
    await db.execute(
      "UPDATE booking_history SET archived_at = CAST(x'32ff' AS TEXT) WHERE rowid % 3 = 0",
    );
    await db.execute(
      "UPDATE booking_history SET archived_at = CAST(x'32efbfbe' AS TEXT) WHERE rowid % 7 = 1",
    );
    const expected = (
      await selectHistoryValues({ columns: ["id"], orderBy: "archived_at DESC" })
    ).map((row) => row[0]);
    for (const chunkRows of [1, 2, 5]) {
      const got = await mapHistoryNewestFirst({ columns: ["id"], chunkRows }, (row) => row[0]);
      expect(got, `chunks of ${chunkRows}`).toEqual(expected);
    }
  });

  it("reads each row there when it began once while rows are archived during the read", async () => {
    await generate(14, 60);
    await db.execute("UPDATE booking_history SET archived_at = '2025-03-01T10:00:00.000Z'");
    const expected = (
      await selectHistoryValues({ columns: ["id"], orderBy: "archived_at DESC" })
    ).map((row) => row[0]);
    const late: Promise<unknown>[] = [];
    const got = await mapHistoryNewestFirst({ columns: ["id"], chunkRows: 7 }, (row) => {
      // A copy archived now, newest of all, while later chunks are still to come.
      late.push(insertHistoryRow(db, { archived_at: "2026-01-01T00:00:00.000Z" }));
      return row[0];
    });
    await Promise.all(late);
    expect(late).toHaveLength(expected.length);
    expect(got).toEqual(expected);
  });

  it("reads each row there when it began once while rows land among those still to come", async () => {
    await generate(16, 80);
    const expected = (
      await selectHistoryValues({ columns: ["id"], orderBy: "start_time DESC" })
    ).map((row) => row[0]);
    const random = seededRandom(17);
    const late: Promise<unknown>[] = [];
    const got = await mapHistoryNewestFirst(
      { columns: ["id"], by: "start_time", chunkRows: 5 },
      (row) => {
        // A session started at any of the times, ties included, so it may
        // fall in a chunk already read, one asked for, or one to come.
        late.push(
          insertHistoryRow(db, {
            id: `late-${late.length}`,
            start_time: random.pick(times),
            end_time: "2025-03-01T11:00:00.000Z",
          }),
        );
        return row[0];
      },
    );
    await Promise.all(late);
    expect(new Set(got).size).toBe(got.length);
    expect(got.filter((id) => !String(id).startsWith("late-"))).toEqual(expected);
  });
});

describe("history entries mapped from the columns", () => {
  // Stored values of every odd kind, repeated so that the host sends some
  // columns as dictionaries and some as one value, next to unique ones.
  const SEED =
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 79) " +
    "INSERT INTO booking_history (id, booking_id, booking_code, group_id, category, seat_number, " +
    "seat_name, customer_name, whatsapp_number, start_time, end_time, price, status, booking_type, " +
    "paused_remaining_time, person_count, payment_method, cash_amount, payment_status, " +
    "last_payment_action, food_orders, promotion_details, is_promotional_discount, " +
    "manual_discount_percentage, discount, created_at, archived_at) SELECT 'h' || i, 'b' || (i % 9), " +
    "CASE i % 7 WHEN 0 THEN NULL ELSE 'BK-' || i END, CASE i % 3 WHEN 0 THEN 'GRP-1' END, " +
    "CASE i % 2 WHEN 0 THEN 'PC' ELSE 'PS5' END, CASE i % 5 WHEN 0 THEN 'x' WHEN 1 THEN '' " +
    "WHEN 2 THEN 2.5 ELSE i % 5 END, 'S' || (i % 3), 'C' || i, CASE i % 4 WHEN 0 THEN NULL ELSE '98' END, " +
    "CASE i % 4 WHEN 0 THEN '2025-03-01T10:00:00.000Z' WHEN 1 THEN '2025-03-01 10:00:00' " +
    "WHEN 2 THEN 'soon' ELSE '2025-03-01T10:00:00Z' END, " +
    "strftime('%Y-%m-%dT%H:%M:%fZ', '2025-03-01', '+' || i || ' minutes'), " +
    "CASE i % 3 WHEN 0 THEN 150 WHEN 1 THEN '150.50' ELSE '' END, 'completed', " +
    "CASE i % 4 WHEN 0 THEN '[\"walk-in\"]' WHEN 1 THEN 'null' WHEN 2 THEN '{oops' ELSE '[]' END, " +
    "CASE i % 3 WHEN 0 THEN NULL WHEN 1 THEN 1.5 ELSE '7' END, CASE i % 2 WHEN 0 THEN 2 ELSE '' END, " +
    "CASE i % 4 WHEN 0 THEN 'card' WHEN 1 THEN NULL WHEN 2 THEN 'split' ELSE 'cash' END, " +
    "CASE i % 2 WHEN 0 THEN 300 END, CASE i % 3 WHEN 0 THEN 'paid' WHEN 1 THEN 7 ELSE '' END, " +
    'CASE i % 5 WHEN 0 THEN \'{"cardAmount":"10"}\' WHEN 1 THEN \'{"cardAmount":25}\' ' +
    "WHEN 2 THEN '[1]' WHEN 3 THEN 'null' END, " +
    'CASE i % 3 WHEN 0 THEN \'[{"foodId":"f1","price":"20"}]\' WHEN 1 THEN \'not json\' END, ' +
    "CASE i % 3 WHEN 0 THEN '\"text\"' WHEN 1 THEN '7' END, CASE i % 2 WHEN 0 THEN 1 ELSE 'yes' END, " +
    "CASE i % 2 WHEN 0 THEN 10 END, CASE i % 4 WHEN 0 THEN 5 END, " +
    "CASE i % 6 WHEN 0 THEN '2025-03-01T09:00:00.000Z' WHEN 1 THEN '2025-03-02T00:0' || (i % 10) || ':30Z' " +
    "WHEN 2 THEN '' ELSE strftime('%Y-%m-%dT%H:%M:%fZ', '2025-03-02', '+' || (i % 10) || ' minutes') END, " +
    "CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN '' WHEN 2 THEN '2025-03-03 10:00:00' " +
    "ELSE strftime('%Y-%m-%dT%H:%M:%fZ', '2025-03-03', '+' || (i % 4) || ' minutes') END FROM n";

  it("gives each entry as mapped from its row, odd stored values included", async () => {
    vi.useFakeTimers({ toFake: ["Date"], now: new Date("2031-05-05T05:05:05.000Z") });
    try {
      await db.clear("booking_history");
      await db.execute(SEED);
      await db.execute("UPDATE booking_history SET seat_name = x'00ff' WHERE rowid % 11 = 3");
      const expected = (
        await selectHistoryRows({ columns: HISTORY_COLUMNS, orderBy: "archived_at DESC" })
      ).map((row) => mapBookingHistoryRow(row)!);
      for (const chunkRows of [1, 7, 200]) {
        const got = await mapHistoryColumnsNewestFirst(
          { columns: HISTORY_COLUMNS, chunkRows, times: HISTORY_TIME_COLUMNS },
          bookingHistoryColumnsMapper(),
        );
        expect(got, `chunks of ${chunkRows}`).toEqual(expected);
        expect(Object.keys(got[0]!)).toEqual(Object.keys(expected[0]!));
        // Equal stored times still give each entry Dates of its own.
        expect(got[1]!.endTime).not.toBe(got[0]!.endTime);
        expect(new Set(got.map((entry) => entry.startTime)).size).toBe(got.length);
      }
    } finally {
      vi.useRealTimers();
    }
  });
});
