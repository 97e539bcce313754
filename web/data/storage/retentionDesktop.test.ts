// The desktop reading of retention leaves out in SQL the rows that cannot be
// customers; the browser's reads every row. Both must give the same
// customers, in the same order, with the same figures, on every kind of row
// the counting treats specially.

import { describe, expect, it } from "vitest";
import { useDriverDatabase as openSuiteDatabase } from "../testing/driverDatabase";
import { seededRandom } from "../testing/seededRandom";
import { foodOrders, insertHistoryRow } from "./historyFixtures";
import { CREATE_HISTORY_INDEXES_SQL, getDatabase } from "../database";
import { getRetentionMetrics, retentionFromEveryRow } from "./retention";
import { retentionGroupedInSql } from "./retentionGrouped";
import { INDEXED_TABLES, retentionSql, ROWS_BY_ID_SQL, ROWS_BY_NAME_SQL } from "./retentionSql";
import { withWriteBeforeSelect } from "../testing/writeBeforeSelect";
import { ODD_HISTORY_TIMES_INDEX } from "../pageTimeSql";

const db = openSuiteDatabase();

const day = (n: number, hour = 10) => new Date(Date.UTC(2025, 0, n, hour)).toISOString();

describe("desktop retention reading", () => {
  it("matches the row-by-row reading on an empty history", async () => {
    await db.clear("booking_history");
    expect(await getRetentionMetrics()).toEqual(await retentionFromEveryRow());
  });

  it("matches the row-by-row reading on customers the counting treats specially", async () => {
    await db.clear("booking_history");
    // Regulars and one-time visitors, some with food, some paying oddly written prices.
    for (let i = 0; i < 40; i += 1) {
      await insertHistoryRow(db, {
        customer_name: ["Asha", " asha ", "Ravi", "Éva", "éVA", `Walk-in ${i}`][i % 6],
        whatsapp_number: [null, "98400", " 98400 ", "1", ""][i % 5],
        start_time: day(1 + (i % 9), 8 + (i % 5)),
        price: ["100", "80.5", " 60 ", "1e2", "abc", ""][i % 6],
        food_orders: i % 3 === 0 ? foodOrders({ price: "20", quantity: 2 }) : "[]",
        seat_name: `PC-${i % 4}`,
        payment_method: ["cash", "upi_online", "card"][i % 3],
        status: ["completed", "Expired", "CANCELLED", "deleted", "running"][i % 5],
      });
    }
    // One group booking: two seats, one visit; a placeholder member is no customer.
    const group = { group_id: "GRP-1", customer_name: "Kiran", start_time: day(3, 18) };
    await insertHistoryRow(db, { ...group, seat_name: "PC-1" });
    await insertHistoryRow(db, { ...group, seat_name: "PC-2", start_time: day(3, 19) });
    await insertHistoryRow(db, { ...group, customer_name: "Member 2", seat_name: "PC-3" });
    // One booking archived twice under two names: only the newest-starting copy counts.
    await insertHistoryRow(db, { booking_id: "b-1", customer_name: "Meera", start_time: day(5) });
    await insertHistoryRow(db, {
      booking_id: "b-1",
      customer_name: "Old Name",
      start_time: day(4),
    });
    // Rows without a booking id, and two visits starting at the same moment.
    const tied = { booking_id: "", customer_name: "Nisha", start_time: day(6) };
    await insertHistoryRow(db, { ...tied, seat_name: "PC-7" });
    await insertHistoryRow(db, { ...tied, seat_name: "PC-8", payment_method: "card" });
    await insertHistoryRow(db, { customer_name: "Nisha", start_time: day(2), seat_name: "PS5-1" });
    // Starts the page's date reading must order: older forms and nonsense.
    await insertHistoryRow(db, {
      customer_name: "Omar",
      start_time: "2025-01-07 09:00:00",
      end_time: day(7, 11),
    });
    await insertHistoryRow(db, { customer_name: "Omar", start_time: day(7, 10) });
    await insertHistoryRow(db, {
      customer_name: "Omar",
      start_time: "someday",
      end_time: day(7, 11),
    });
    await insertHistoryRow(db, { customer_name: "   ", start_time: day(8) });
    // Names SQL cannot judge alone: near-placeholders and other blanks.
    for (const name of [
      "Member",
      "Member  ",
      "member\t2",
      "  MEMBER 7",
      "Membership",
      "\tPriya\n",
    ]) {
      await insertHistoryRow(db, { customer_name: name, start_time: day(9) });
    }
    await insertHistoryRow(db, { customer_name: "Tara", status: "Cancelled " });

    const grouped = await getRetentionMetrics();
    expect(grouped).toEqual(await retentionFromEveryRow());
    expect(grouped.totalCustomers).toBeGreaterThan(5);
    expect(grouped.repeatCustomers).toBeGreaterThan(2);
  });

  it("counts plain customers in SQL and the rest in the page, in first-seen order", async () => {
    await db.clear("booking_history");
    const at = (n: number, hour: number, minute = 0) =>
      new Date(Date.UTC(2025, 2, n, hour, minute)).toISOString();
    // Regulars spelled many ways: case, spaces, tabs, no-break and ideographic spaces.
    const asha = ["Asha", "asha", " ASHA\t", "\u00a0Asha\u3000", "Asha"];
    for (let i = 0; i < asha.length; i += 1) {
      await insertHistoryRow(db, {
        customer_name: asha[i],
        whatsapp_number: i % 2 === 0 ? "98400" : " 98400\u00a0",
        start_time: at(1 + i, 9 + i),
        price: ["150", "80.5", "100.25", "0", "  70 "][i],
        food_orders: i === 1 ? foodOrders({ price: 20, quantity: "2" }) : "[]",
        seat_name: `PC-${i}`,
      });
    }
    // The Kelvin sign lower-cases to a plain "k": one customer with "Kiran".
    await insertHistoryRow(db, { customer_name: "\u212Airan", start_time: at(2, 12) });
    await insertHistoryRow(db, { customer_name: "kiran", start_time: at(4, 12) });
    // Names beyond ASCII, one customer in two spellings.
    await insertHistoryRow(db, { customer_name: "Éva", start_time: at(3, 8) });
    await insertHistoryRow(db, { customer_name: "éVA ", start_time: at(6, 8) });
    // One group booking under two spellings is one visit; its placeholder member is no customer.
    const group = { group_id: "GRP-9", start_time: at(5, 18) };
    await insertHistoryRow(db, { ...group, customer_name: "Ravi", seat_name: "PC-5" });
    await insertHistoryRow(db, {
      ...group,
      customer_name: "ravi ",
      seat_name: "PC-6",
      start_time: at(5, 19),
    });
    await insertHistoryRow(db, { ...group, customer_name: "Member 3", seat_name: "PC-7" });
    await insertHistoryRow(db, { customer_name: "Ravi", start_time: at(1, 7) });
    // Two visits starting together: the one stored last is the last visit.
    for (const seat of ["PS5-1", "PS5-2"]) {
      await insertHistoryRow(db, { customer_name: "Tie", seat_name: seat, start_time: at(7, 10) });
    }
    await insertHistoryRow(db, { customer_name: "Tie", seat_name: "PS5-3", start_time: at(2, 10) });
    // Copies: the newest copy cancelled (the older one counts), a copy under another name.
    const copy = { booking_id: "b-77", start_time: at(8, 10) };
    await insertHistoryRow(db, { ...copy, customer_name: "Dev", status: "cancelled" });
    await insertHistoryRow(db, { ...copy, customer_name: "Dev", start_time: at(8, 9) });
    await insertHistoryRow(db, { booking_id: "b-78", customer_name: "Lena", start_time: at(9, 9) });
    await insertHistoryRow(db, { booking_id: "b-78", customer_name: "Lina", start_time: at(9, 8) });
    // A booking id that is also a group id joins that visit; a group with a copied seat.
    await insertHistoryRow(db, {
      booking_id: "GRP-9",
      customer_name: "Ravi",
      start_time: at(6, 7),
    });
    const mia = { group_id: "GRP-5", customer_name: "Mia", start_time: at(6, 15) };
    await insertHistoryRow(db, { ...mia, booking_id: "b-90", seat_name: "PC-8" });
    await insertHistoryRow(db, { ...mia, booking_id: "b-91", seat_name: "PC-9" });
    await insertHistoryRow(db, { ...mia, booking_id: "b-91", seat_name: "PC-9", price: "30" });
    await insertHistoryRow(db, { customer_name: "Mia", start_time: at(1, 15) });
    // Two copies starting together: the one stored first counts.
    await insertHistoryRow(db, { booking_id: "b-79", customer_name: "Pia", start_time: at(9, 7) });
    await insertHistoryRow(db, { booking_id: "b-79", customer_name: "Pya", start_time: at(9, 7) });
    // A row without a booking id whose own id is another row's booking id.
    await insertHistoryRow(db, {
      id: "solo",
      booking_id: "",
      customer_name: "Omar",
      start_time: at(3, 9),
    });
    await insertHistoryRow(db, {
      booking_id: "solo",
      customer_name: "Omar",
      start_time: at(3, 10),
    });
    // Amounts the page must add itself, and a start in the engine's own form.
    await insertHistoryRow(db, { customer_name: "Nina", price: "99.99", start_time: at(4, 9) });
    await insertHistoryRow(db, { customer_name: "Nina", price: "0x10", start_time: at(5, 9) });
    await insertHistoryRow(db, {
      customer_name: "Nina",
      whatsapp_number: "1",
      start_time: at(5, 9),
    });
    await insertHistoryRow(db, {
      customer_name: "Zed",
      start_time: "2025-03-04 09:00:00",
      end_time: at(4, 10),
    });
    await insertHistoryRow(db, { customer_name: "Zed", start_time: at(4, 8) });
    // Visits either side of midnight, and customers seen once.
    await insertHistoryRow(db, { customer_name: "Night", start_time: "2025-03-09T23:59:59.999Z" });
    await insertHistoryRow(db, { customer_name: "Night", start_time: "2025-03-10T00:00:00.000Z" });
    for (const name of ["Once", "Walk-in 1", "   "]) {
      await insertHistoryRow(db, { customer_name: name, start_time: at(10, 11) });
    }

    const byPage = await retentionFromEveryRow();
    const grouped = await retentionGroupedInSql(await getDatabase());
    expect(grouped.metrics).toEqual(byPage);
    expect(await getRetentionMetrics()).toEqual(byPage);
    expect(grouped.countedInSql).toBeGreaterThan(4);
    expect(grouped.countedByPage).toBeGreaterThan(1);
    const asha1 = byPage.customerVisits.find((c) => c.customerName === "Asha");
    expect(asha1).toMatchObject({ visitCount: 5, totalSpent: 440.75 });

    // The grouping walks the customer index in its order; without the
    // page's indexes (a database opened by an older build) it still agrees.
    const plan = await db.select(
      `EXPLAIN QUERY PLAN ${retentionSql(INDEXED_TABLES.customerFrom, INDEXED_TABLES.oddFrom)}`,
    );
    const steps = plan.map((row) => String(row.detail));
    expect(steps).toContain(
      "SCAN booking_history USING COVERING INDEX idx_booking_history_customer",
    );
    await db.execute("DROP INDEX idx_booking_history_customer");
    await db.execute(`DROP INDEX ${ODD_HISTORY_TIMES_INDEX}`);
    try {
      expect((await retentionGroupedInSql(await getDatabase())).metrics).toEqual(byPage);
    } finally {
      await db.execute(CREATE_HISTORY_INDEXES_SQL);
    }
  });
});

describe("desktop retention reading of names that are not valid UTF-8", () => {
  it("counts the customer from its rows when the page must add its amounts", async () => {
    await db.clear("booking_history");
    const starts = ["2025-03-01T10:00:00.000Z", "2025-03-02T10:00:00.000Z"];
    for (const [at, start] of starts.entries()) {
      await insertHistoryRow(db, {
        id: `x${at}`,
        price: at === 0 ? "0.1" : "10",
        start_time: start,
      });
    }
    await insertHistoryRow(db, { id: "y", customer_name: "Ravi", price: "0.1" });
    // Both bytes of one name reach the page as "A\ufffd"; SQL still holds the raw bytes.
    await db.execute(
      "UPDATE booking_history SET customer_name = CAST(x'41ff' AS TEXT) WHERE id <> 'y'",
    );
    const byPage = await retentionFromEveryRow();
    expect(byPage.customerVisits.map((c) => [c.customerName, c.visitCount])).toEqual([
      ["A\ufffd", 2],
      ["Ravi", 1],
    ]);
    expect((await retentionGroupedInSql(await getDatabase())).metrics).toEqual(byPage);
  });
});

describe("desktop retention reading on generated histories", () => {
  // Few customers and few moments, so spellings, copies, groups and ties meet
  // often; times and amounts the grouping must hand to the page now and then.
  const names = [
    "Asha",
    " asha",
    "ASHA\u00a0",
    "Ravi",
    "ravi\u3000",
    "\u212Airan",
    "kiran",
    "Éva",
    "éva ",
    "ß",
    "İlker",
    "ilker",
    "Member 2",
    " Member 3",
    "Member",
    "   ",
    "",
  ];
  const starts = [
    "2025-03-01T10:00:00.000Z",
    "2025-03-01T10:00:00.000Z",
    "2025-03-02T09:30:00.000Z",
    "2025-03-05T18:00:00.000Z",
    "2025-04-01T08:00:00.000Z",
    "2025-03-01 10:00:00",
    "2025-02-29T10:00:00.000Z",
    "2025-05-00T10:00:00.000Z",
    "2025-01-00T12:00:00.000Z",
    "2025-03-01T10:00:00.000+00:00",
    "someday",
  ];
  const prices = [
    "100",
    "80.5",
    "0.25",
    " 60 ",
    "1e2",
    "99.99",
    "0.1",
    "1e400",
    "abc",
    "",
    "-0",
    "-12.75",
  ];

  async function generate(seed: number, count: number) {
    const random = seededRandom(seed);
    const ids: string[] = [];
    for (let i = 0; i < count; i += 1) {
      const id = `s${seed}-${i}`;
      const odd = random.chance(0.15);
      const start = odd ? random.pick(starts) : random.pick(starts.slice(0, 5));
      const booking = random.pick([
        `b-${i}`,
        `b-${i}`,
        `b-${i}`,
        `b-${random.below(i + 1)}`,
        "",
        "",
        random.pick(ids.length > 0 ? ids : [id]),
        "GRP-1",
      ]);
      await insertHistoryRow(db, {
        id,
        booking_id: booking,
        customer_name: random.pick(names),
        whatsapp_number: random.pick([null, "98400", " 98400", "\ufeff98400", "\u200b98400", ""]),
        group_id: random.pick([null, null, null, "", "GRP-1", "GRP-2", `b-${random.below(i + 1)}`]),
        start_time: start,
        end_time: random.chance(0.1) ? random.pick(starts) : "2025-03-01T11:00:00.000Z",
        price: random.chance(0.85) ? random.pick(prices.slice(0, 5)) : random.pick(prices.slice(5)),
        food_orders: random.pick([
          "[]",
          "[]",
          foodOrders({ price: "20", quantity: 2 }),
          foodOrders({ price: "0.1", quantity: 3 }),
          "not json",
        ]),
        seat_name: `PC-${random.below(4)}`,
        payment_method: random.pick(["cash", "upi_online", "card", null]),
        status: random.pick([
          "completed",
          "completed",
          "expired",
          "Cancelled",
          "deleted",
          "running",
        ]),
      });
      ids.push(id);
    }
  }

  it.each([1, 2, 3, 4, 5])("matches the row-by-row reading (seed %i)", async (seed) => {
    await db.clear("booking_history");
    await generate(seed, 200);
    const byPage = await retentionFromEveryRow();
    expect(byPage.totalCustomers).toBeGreaterThan(3);
    expect((await retentionGroupedInSql(await getDatabase())).metrics).toEqual(byPage);
  });
});

describe("desktop retention reading while rows are archived", () => {
  // History rows are only ever added. The statements after the grouping one
  // read rows it saw, by row id or up to its highest row id, so a row
  // archived between them leaves the reading that of the table before.
  const later: [string, (query: string) => boolean][] = [
    ["the names of first and last rows", (query) => query === ROWS_BY_ID_SQL],
    ["the rows under the names the page counts", (query) => query === ROWS_BY_NAME_SQL],
  ];

  it.each(later)("reads the table as it was before reading %s", async (_name, matches) => {
    await db.clear("booking_history");
    // Asha is counted from SQL's groups; Omar, with a start only the page reads, row by row.
    for (const [customer_name, start_time] of [
      ["Asha", day(1)],
      ["Asha", day(3)],
      ["Omar", "2025-01-07 09:00:00"],
      ["Omar", day(8)],
    ] as const) {
      await insertHistoryRow(db, { customer_name, start_time, seat_name: "PC-1" });
    }
    const before = await retentionFromEveryRow();
    const archive = async () => {
      for (const customer_name of ["Asha", "Omar"]) {
        await insertHistoryRow(db, {
          customer_name,
          start_time: day(12),
          seat_name: "PS5-9",
          payment_method: "card",
        });
      }
    };
    const { result, wrote } = await withWriteBeforeSelect(db, matches, archive, async () =>
      retentionGroupedInSql(await getDatabase()),
    );
    expect(wrote).toBe(1);
    expect(result.countedInSql).toBeGreaterThan(0);
    expect(result.countedByPage).toBeGreaterThan(0);
    expect(result.metrics).toEqual(before);
    expect(await retentionFromEveryRow()).not.toEqual(before);
  });
});
