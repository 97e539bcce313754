// Customer retention over the booking history: who came back, how often and
// what they spent. Pure computation over the rows the storage reads.

import { toDateOrNull } from "../mappers/decode";
import { foodLinesAmount, parseAmount, readFoodLines } from "./foodLines";
import { keepOnePerBooking } from "./historyDedup";

export interface RetentionSourceRow {
  id: string;
  bookingId: string | null;
  customerName: string | null;
  whatsappNumber: string | null;
  groupId: string | null;
  startTime: string | null;
  price: unknown;
  foodOrders: unknown;
  seatName: string | null;
  paymentMethod: string | null;
  status: string | null;
}

/** A stored value as a source row's text field: SQL NULL (or missing) stays null. */
export const textOrNull = (value: unknown): string | null =>
  value === null || value === undefined ? null : String(value);

/** The history columns behind a source row's fields, status aside, in that order. */
export const RETENTION_SOURCE_COLUMNS = [
  "id",
  "booking_id",
  "customer_name",
  "whatsapp_number",
  "group_id",
  "start_time",
  "price",
  "food_orders",
  "seat_name",
  "payment_method",
] as const;

export interface CustomerVisitSummary {
  customerName: string;
  whatsappNumber: string;
  visitCount: number;
  firstVisit: string | null;
  lastVisit: string | null;
  totalSpent: number;
  lastSeat: string | null;
  lastPaymentMethod: string | null;
}

export interface RetentionMetrics {
  totalCustomers: number;
  repeatCustomers: number;
  retentionRate: number;
  customerVisits: CustomerVisitSummary[];
}

interface Visit {
  amount: number;
  date: string | null;
  time: number;
  seat: string | null;
  paymentMethod: string | null;
}

interface Customer {
  name: string;
  whatsapp: string;
  visits: Map<string, Visit>;
}

const SKIPPED_STATUSES = new Set(["cancelled", "deleted"]);

/** What a food-orders value adds to a visit (unreadable lines count as none). */
export function foodOrdersAmount(value: unknown): number {
  return foodLinesAmount(readFoodLines(value));
}

function timeOf(text: string | null): number {
  return toDateOrNull(text)?.getTime() ?? Number.NEGATIVE_INFINITY;
}

/** Whether a row names a real customer (not blank, not a group member placeholder). */
export function isRetentionCustomer(row: Pick<RetentionSourceRow, "customerName" | "status">) {
  const name = (row.customerName ?? "").trim();
  if (name === "") return false;
  if (name.toLowerCase().startsWith("member ")) return false;
  return !SKIPPED_STATUSES.has((row.status ?? "").toLowerCase());
}

/** Customers are told apart by trimmed, lower-cased name and trimmed WhatsApp number. */
export function customerKeyOf(name: string | null, whatsapp: string | null): string {
  return `${(name ?? "").trim().toLowerCase()}::${(whatsapp ?? "").trim()}`;
}

/** A customer as counted, with the row that first named it. */
export interface CountedCustomer<Row extends RetentionSourceRow = RetentionSourceRow> {
  summary: CustomerVisitSummary;
  firstRow: Row;
}

/**
 * `rows` must be ordered newest start first. Bookings made together (one group
 * id) are one visit; a visit takes its date, seat and payment method from its
 * latest-starting row. The customers come in first-seen order.
 */
export function countCustomers<Row extends RetentionSourceRow>(
  rows: readonly Row[],
): CountedCustomer<Row>[] {
  const customers = new Map<string, Customer & { firstRow: Row }>();
  // Most rows repeat a few food-orders texts ("[]" above all): each is read once.
  const foodAmounts = new Map<string, number>();
  const foodAmount = (value: unknown): number => {
    if (typeof value !== "string") return foodOrdersAmount(value);
    let amount = foodAmounts.get(value);
    if (amount === undefined) {
      amount = foodOrdersAmount(value);
      foodAmounts.set(value, amount);
    }
    return amount;
  };
  for (const row of keepOnePerBooking(rows.filter(isRetentionCustomer))) {
    const name = (row.customerName ?? "").trim();
    const key = customerKeyOf(row.customerName, row.whatsappNumber);
    let customer = customers.get(key);
    if (!customer) {
      customer = {
        name: row.customerName ?? name,
        whatsapp: row.whatsappNumber ?? "",
        visits: new Map(),
        firstRow: row,
      };
      customers.set(key, customer);
    }
    const visitKey = row.groupId || row.bookingId || row.id;
    const amount = parseAmount(row.price) + foodAmount(row.foodOrders);
    const time = timeOf(row.startTime);
    const visit = customer.visits.get(visitKey);
    if (!visit) {
      customer.visits.set(visitKey, {
        amount,
        date: row.startTime,
        time,
        seat: row.seatName,
        paymentMethod: row.paymentMethod,
      });
      continue;
    }
    visit.amount += amount;
    if (time > visit.time) {
      visit.date = row.startTime;
      visit.time = time;
      visit.seat = row.seatName;
      visit.paymentMethod = row.paymentMethod;
    }
  }

  const counted: CountedCustomer<Row>[] = [];
  for (const customer of customers.values()) {
    const visits = [...customer.visits.values()].sort((a, b) => a.time - b.time);
    const first = visits[0];
    const last = visits[visits.length - 1];
    counted.push({
      summary: {
        customerName: customer.name,
        whatsappNumber: customer.whatsapp,
        visitCount: visits.length,
        firstVisit: first?.date ?? null,
        lastVisit: last?.date ?? null,
        totalSpent: visits.reduce((sum, visit) => sum + visit.amount, 0),
        lastSeat: last?.seat ?? null,
        lastPaymentMethod: last?.paymentMethod ?? null,
      },
      firstRow: customer.firstRow,
    });
  }
  return counted;
}

/** The totals over customers given in first-seen order. */
export function retentionOf(customerVisits: CustomerVisitSummary[]): RetentionMetrics {
  const totalCustomers = customerVisits.length;
  const repeatCustomers = customerVisits.filter((customer) => customer.visitCount > 1).length;
  const retentionRate =
    totalCustomers === 0 ? 0 : Math.round((repeatCustomers / totalCustomers) * 10000) / 100;
  return { totalCustomers, repeatCustomers, retentionRate, customerVisits };
}

/** `rows` as for countCustomers. */
export function computeRetentionMetrics(rows: readonly RetentionSourceRow[]): RetentionMetrics {
  return retentionOf(countCustomers(rows).map((customer) => customer.summary));
}
