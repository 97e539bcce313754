// Customer retention in the desktop database. SQL sums the history per raw
// name, WhatsApp number, group id, price and food-orders text (see
// retentionSql.ts); the page keys and reads those groups by its own rules and
// adds in the rows SQL hands over one by one. Every start here is in the
// page's ISO form, where text order is time order. A customer the groups
// cannot count exactly (a time in another form, or an amount that is not a
// whole number of quarter rupees, whose sums depend on their order) is
// counted from its rows, as in the browser.

import type { Connection } from "../database";
import { selectValues } from "../selectValues";
import { keepOnePerBooking } from "./historyDedup";
import { parseAmount } from "./foodLines";
import {
  countCustomers,
  customerKeyOf,
  foodOrdersAmount,
  isRetentionCustomer,
  RETENTION_SOURCE_COLUMNS,
  retentionOf,
  textOrNull,
  type CustomerVisitSummary,
  type RetentionMetrics,
  type RetentionSourceRow,
} from "./retentionMetrics";
import {
  FIRST_KEY_BASE,
  INDEXED_TABLES,
  LAST_KEY_BASE,
  PLAIN_TABLES,
  RETENTION_COLUMNS,
  retentionSql,
  ROWS_BY_ID_SQL,
  ROWS_BY_NAME_SQL,
} from "./retentionSql";

const QUARTERS_PER_RUPEE = 4;
/** Sums of whole quarters below this stay exact in any order. */
const EXACT_QUARTERS = 2 ** 51;

/** A row by its place in the reading order: newest start first, then storage order. */
interface Place {
  start: string;
  rid: number;
}

/** Whether `a` comes before `b` (the visit's or customer's first-met row). */
const before = (a: Place, b: Place) => a.start > b.start || (a.start === b.start && a.rid < b.rid);

/** Whether `a` is later than `b` as a last visit: later start, else met later. */
const later = (a: Place, b: Place) => a.start > b.start || (a.start === b.start && a.rid > b.rid);

/** Text order as SQLite's (code points), for starts in any form. */
function compareCodePoints(a: string, b: string): number {
  if (a === b) return 0;
  const n = Math.min(a.length, b.length);
  for (let i = 0; i < n; i += 1) {
    const x = a.codePointAt(i)!;
    const y = b.codePointAt(i)!;
    if (x !== y) return x < y ? -1 : 1;
    if (x > 0xffff) i += 1;
  }
  return a.length - b.length;
}

interface Tally {
  /** Visits of one row each, summed by SQL. */
  singles: number;
  singlesFirst: string | null;
  singlesLast: Place | null;
  /** Visits of group bookings and of rows read alone, by visit key. */
  visits: Map<string, Place>;
  first: Place | null;
  quarters: number;
  size: number;
  exact: boolean;
  /**
   * A row of each name the customer goes by: its rows are found by the names
   * of these rows in SQL, since a name that is not valid UTF-8 reaches the
   * page changed and would match nothing there.
   */
  nameRows: Set<number>;
  rows: KeptRow[];
}

type KeptRow = RetentionSourceRow & Place & { odd: boolean };

function newTally(): Tally {
  return {
    singles: 0,
    singlesFirst: null,
    singlesLast: null,
    visits: new Map(),
    first: null,
    quarters: 0,
    size: 0,
    exact: true,
    nameRows: new Set(),
    rows: [],
  };
}

function placeOf(key: unknown, base: number, sign: 1 | -1): Place {
  const text = String(key);
  return { start: text.slice(0, 24), rid: sign * (Number(text.slice(24)) - base) };
}

/** The quarters of an amount, or null when it is not whole or too large to add exactly. */
function quartersOf(amount: number): number | null {
  const quarters = amount * QUARTERS_PER_RUPEE;
  return Number.isInteger(quarters) && Math.abs(quarters) < 2 ** 42 ? quarters + 0 : null;
}

class Amounts {
  private readonly prices = new Map<unknown, number | null>();
  private readonly foods = new Map<unknown, number | null>();

  of(price: unknown, food: unknown): number | null {
    let p = this.prices.get(price);
    if (p === undefined) {
      p = quartersOf(parseAmount(price));
      this.prices.set(price, p);
    }
    let f = this.foods.get(food);
    if (f === undefined) {
      f = quartersOf(foodOrdersAmount(food));
      this.foods.set(food, f);
    }
    return p === null || f === null ? null : p + f;
  }
}

function addQuarters(tally: Tally, quarters: number | null, times = 1) {
  if (quarters === null) {
    tally.exact = false;
    return;
  }
  tally.quarters += quarters * times;
  tally.size += Math.abs(quarters) * times;
  if (tally.size >= EXACT_QUARTERS) tally.exact = false;
}

/** A visit is dated by its latest-starting row, the first met among equals. */
function addToVisit(tally: Tally, key: string, place: Place) {
  const visit = tally.visits.get(key);
  if (!visit || before(place, visit)) tally.visits.set(key, place);
}

function seeFirst(tally: Tally, place: Place) {
  if (!tally.first || before(place, tally.first)) tally.first = place;
}

async function selectGrouped(db: Connection): Promise<unknown[][]> {
  const { customerFrom, oddFrom } = INDEXED_TABLES;
  try {
    return await selectValues(db, retentionSql(customerFrom, oddFrom), [], RETENTION_COLUMNS);
  } catch {
    // A database without those indexes (or with others of their names).
    const plain = retentionSql(PLAIN_TABLES.customerFrom, PLAIN_TABLES.oddFrom);
    return selectValues(db, plain, [], RETENTION_COLUMNS);
  }
}

export interface GroupedRetention {
  metrics: RetentionMetrics;
  /** Customers counted from SQL's groups, and from their rows. */
  countedInSql: number;
  countedByPage: number;
}

export async function retentionGroupedInSql(db: Connection): Promise<GroupedRetention> {
  const tallies = new Map<string, Tally>();
  const tallyOf = (name: unknown, whatsapp: unknown, rid: number) => {
    const key = customerKeyOf(textOrNull(name), textOrNull(whatsapp));
    let tally = tallies.get(key);
    if (!tally) {
      tally = newTally();
      tallies.set(key, tally);
    }
    tally.nameRows.add(rid);
    return tally;
  };
  const amounts = new Amounts();
  const alone: KeptRow[] = [];
  const aloneIds = new Set<number>();
  let lastRid = 0;

  for (const [
    kind,
    name,
    whatsapp,
    groupId,
    price,
    food,
    a,
    b,
    c,
    d,
    e,
    f,
    g,
  ] of await selectGrouped(db)) {
    if (kind === "m") {
      lastRid = typeof a === "number" ? a : 0;
      continue;
    }
    if (kind === "r") {
      const rid = Number(a);
      aloneIds.add(rid);
      alone.push({
        rid,
        start: String(b),
        odd: g === 1,
        id: String(c),
        bookingId: textOrNull(d),
        customerName: textOrNull(name),
        whatsappNumber: textOrNull(whatsapp),
        groupId: textOrNull(groupId),
        startTime: textOrNull(b),
        price,
        foodOrders: food,
        seatName: textOrNull(e),
        paymentMethod: textOrNull(f),
        status: null,
      });
      continue;
    }
    if (!isRetentionCustomer({ customerName: textOrNull(name), status: null })) continue;
    const first = placeOf(d, FIRST_KEY_BASE, -1);
    const tally = tallyOf(name, whatsapp, first.rid);
    const rows = Number(a);
    addQuarters(tally, amounts.of(price, food), rows);
    seeFirst(tally, first);
    const group = textOrNull(groupId);
    if (group) {
      // Rows of one group booking: part of one visit.
      addToVisit(tally, group, first);
      continue;
    }
    // Rows without a group id, each its own visit.
    tally.singles += rows;
    const earliest = String(b);
    if (tally.singlesFirst === null || earliest < tally.singlesFirst) tally.singlesFirst = earliest;
    const last = placeOf(e, LAST_KEY_BASE, 1);
    if (!tally.singlesLast || later(last, tally.singlesLast)) tally.singlesLast = last;
  }

  // Rows read alone come newest start first: keep the first of each booking.
  for (const row of keepOnePerBooking(alone.filter(isRetentionCustomer))) {
    const tally = tallyOf(row.customerName, row.whatsappNumber, row.rid);
    tally.rows.push(row);
    if (row.odd) tally.exact = false;
    const quarters = amounts.of(row.price, row.foodOrders);
    addQuarters(tally, quarters);
    seeFirst(tally, row);
    addToVisit(tally, row.groupId || row.bookingId || row.id, { start: row.start, rid: row.rid });
  }

  const counted: { summary: CustomerVisitSummary; first: Place; last?: Place }[] = [];
  const inexact: Tally[] = [];
  const wanted = new Set<number>();
  for (const tally of tallies.values()) {
    if (!tally.exact) {
      inexact.push(tally);
      continue;
    }
    let firstVisit = tally.singlesFirst;
    let last = tally.singlesLast;
    for (const visit of tally.visits.values()) {
      if (firstVisit === null || visit.start < firstVisit) firstVisit = visit.start;
      if (!last || later(visit, last)) last = visit;
    }
    if (!tally.first || !last) continue;
    wanted.add(tally.first.rid);
    wanted.add(last.rid);
    counted.push({
      summary: {
        customerName: "",
        whatsappNumber: "",
        visitCount: tally.singles + tally.visits.size,
        firstVisit,
        lastVisit: last.start,
        totalSpent: tally.quarters / QUARTERS_PER_RUPEE,
        lastSeat: null,
        lastPaymentMethod: null,
      },
      first: tally.first,
      last,
    });
  }

  // Names and WhatsApp numbers of first rows, seats and payment methods of last visits.
  const byId = new Map<number, unknown[]>();
  if (wanted.size > 0) {
    const columns = ["rid", "customer_name", "whatsapp_number", "seat_name", "payment_method"];
    const rows = await selectValues(db, ROWS_BY_ID_SQL, [JSON.stringify([...wanted])], columns);
    for (const row of rows) byId.set(Number(row[0]), row);
  }
  for (const { summary, first, last } of counted) {
    const firstRow = byId.get(first.rid);
    const lastRow = last && byId.get(last.rid);
    summary.customerName = String(firstRow?.[1]);
    summary.whatsappNumber = textOrNull(firstRow?.[2]) ?? "";
    summary.lastSeat = textOrNull(lastRow?.[3]);
    summary.lastPaymentMethod = textOrNull(lastRow?.[4]);
  }
  const countedInSql = counted.length;

  // Customers counted from their rows: every row under their names, less
  // the rows read alone, which come back only as kept above.
  let countedByPage = 0;
  if (inexact.length > 0) {
    const nameRows = new Set<number>();
    const keep: KeptRow[] = [];
    for (const tally of inexact) {
      for (const rid of tally.nameRows) nameRows.add(rid);
      keep.push(...tally.rows);
    }
    const columns = ["rid", ...RETENTION_SOURCE_COLUMNS];
    const found = await selectValues(
      db,
      ROWS_BY_NAME_SQL,
      [JSON.stringify([...nameRows]), lastRid],
      columns,
    );
    const rows: KeptRow[] = [...keep];
    for (const [
      rid,
      id,
      bookingId,
      name,
      whatsapp,
      groupId,
      start,
      price,
      food,
      seat,
      pay,
    ] of found) {
      if (aloneIds.has(Number(rid))) continue;
      rows.push({
        rid: Number(rid),
        start: String(start),
        odd: false,
        id: String(id),
        bookingId: textOrNull(bookingId),
        customerName: textOrNull(name),
        whatsappNumber: textOrNull(whatsapp),
        groupId: textOrNull(groupId),
        startTime: textOrNull(start),
        price,
        foodOrders: food,
        seatName: textOrNull(seat),
        paymentMethod: textOrNull(pay),
        status: null,
      });
    }
    rows.sort((x, y) => compareCodePoints(y.start, x.start) || x.rid - y.rid);
    const wantedKeys = new Set(inexact);
    for (const customer of countCustomers(rows)) {
      const tally = tallies.get(
        customerKeyOf(customer.firstRow.customerName, customer.firstRow.whatsappNumber),
      );
      if (!tally || !wantedKeys.has(tally)) continue;
      counted.push({ summary: customer.summary, first: customer.firstRow });
      countedByPage += 1;
    }
  }

  counted.sort(
    (x, y) => compareCodePoints(y.first.start, x.first.start) || x.first.rid - y.first.rid,
  );
  return {
    metrics: retentionOf(counted.map((entry) => entry.summary)),
    countedInSql,
    countedByPage,
  };
}
