// Customer retention in the desktop database: SQL counts the customers it can
// count exactly as the page does (see retentionSql.ts), the page counts the
// rest from their rows, and the two lists are merged in first-seen order.

import type { Connection } from "../database";
import { selectValues } from "../selectValues";
import { parseAmount } from "./foodLines";
import {
  countCustomers,
  foodOrdersAmount,
  retentionOf,
  type CustomerVisitSummary,
  type RetentionMetrics,
  type RetentionSourceRow,
} from "./retentionMetrics";
import { RETENTION_COLUMNS, RETENTION_SQL, retentionInputsSql } from "./retentionSql";

const QUARTERS_PER_RUPEE = 4;
/** Per row amounts SQL may add up: whole quarters well inside the exact range. */
const ROW_QUARTERS_LIMIT = 2 ** 42;

const textOrNull = (value: unknown): string | null =>
  value === null || value === undefined ? null : String(value);

/** Whether SQL's reading `sqlQuarters` of a text is the page's `amount`, in whole quarters. */
function readsAlike(amount: number, sqlQuarters: unknown): boolean {
  const quarters = amount * QUARTERS_PER_RUPEE;
  return (
    Number.isInteger(quarters) &&
    Math.abs(quarters) < ROW_QUARTERS_LIMIT &&
    quarters === sqlQuarters
  );
}

/** Where a customer was first met: newest start first, then storage order. */
interface FirstSeen {
  start: string;
  rid: number;
}

/** Text order as SQLite's (code points), not UTF-16 units. */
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

function metBefore(a: FirstSeen, b: FirstSeen): boolean {
  const order = compareCodePoints(a.start, b.start);
  return order !== 0 ? order > 0 : a.rid < b.rid;
}

type KeptRow = RetentionSourceRow & FirstSeen;

async function selectInputs(db: Connection): Promise<unknown[][]> {
  const columns = ["kind", "value", "quarters"];
  try {
    return await selectValues(
      db,
      retentionInputsSql("booking_history INDEXED BY idx_booking_history_odd_times"),
      [],
      columns,
    );
  } catch {
    // A database without that partial index (or with another one of that name).
    return selectValues(db, retentionInputsSql("booking_history"), [], columns);
  }
}

export interface GroupedRetention {
  metrics: RetentionMetrics;
  /** How many customers SQL counted, and how many the page counted from their rows. */
  countedInSql: number;
  countedByPage: number;
}

export async function retentionGroupedInSql(db: Connection): Promise<GroupedRetention> {
  const oddPrices: unknown[] = [];
  const oddFoods: unknown[] = [];
  const oddRows: unknown[] = [];
  let lastRow = 0;
  for (const [kind, value, quarters] of await selectInputs(db)) {
    if (kind === "o") oddRows.push(value);
    else if (kind === "m") lastRow = typeof value === "number" ? value : 0;
    else if (kind === "p") {
      if (!readsAlike(parseAmount(value), quarters)) oddPrices.push(value);
    } else if (!readsAlike(foodOrdersAmount(value), quarters)) oddFoods.push(value);
  }
  const rows = await selectValues(
    db,
    RETENTION_SQL,
    [JSON.stringify(oddPrices), JSON.stringify(oddFoods), JSON.stringify(oddRows), lastRow],
    RETENTION_COLUMNS,
  );

  const settled: { summary: CustomerVisitSummary; first: FirstSeen }[] = [];
  const rest: KeptRow[] = [];
  for (const [kind, start, rid, name, whatsapp, v1, v2, v3, v4, v5, v6, v7] of rows) {
    if (kind === "c") {
      settled.push({
        summary: {
          customerName: String(name),
          whatsappNumber: textOrNull(whatsapp) ?? "",
          visitCount: Number(v1),
          firstVisit: textOrNull(v2),
          lastVisit: textOrNull(v3),
          totalSpent: Number(v4) / QUARTERS_PER_RUPEE,
          lastSeat: textOrNull(v5),
          lastPaymentMethod: textOrNull(v6),
        },
        first: { start: String(start), rid: Number(rid) },
      });
      continue;
    }
    rest.push({
      start: String(start),
      rid: Number(rid),
      id: String(v1),
      bookingId: textOrNull(v2),
      customerName: textOrNull(name),
      whatsappNumber: textOrNull(whatsapp),
      groupId: textOrNull(v3),
      startTime: textOrNull(start),
      price: v4,
      foodOrders: v5,
      seatName: textOrNull(v6),
      paymentMethod: textOrNull(v7),
      status: null,
    });
  }

  // Both lists are in first-seen order; merge them.
  const counted = countCustomers(rest);
  const customerVisits: CustomerVisitSummary[] = [];
  let i = 0;
  let j = 0;
  while (i < settled.length || j < counted.length) {
    const a = settled[i];
    const b = counted[j];
    if (a && (!b || metBefore(a.first, b.firstRow))) {
      customerVisits.push(a.summary);
      i += 1;
    } else if (b) {
      customerVisits.push(b.summary);
      j += 1;
    }
  }
  return {
    metrics: retentionOf(customerVisits),
    countedInSql: settled.length,
    countedByPage: counted.length,
  };
}
