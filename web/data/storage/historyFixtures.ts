// Test support: rows of bookings and booking_history written straight
// through the bridge, so readers can be tested on exactly the data they get.

import { CREATE_HISTORY_INDEXES_SQL, type SqlValue } from "../database";
import type { DriverDatabase } from "../testing/driverDatabase";

export interface SessionRowFields {
  id?: string;
  booking_id?: string | null;
  booking_code?: string;
  group_id?: string | null;
  group_code?: string | null;
  category?: string;
  seat_number?: number;
  seat_name?: string;
  customer_name?: string;
  whatsapp_number?: string | null;
  start_time?: string;
  end_time?: string;
  price?: string;
  status?: string;
  booking_type?: string;
  payment_method?: string | null;
  cash_amount?: string | null;
  upi_amount?: string | null;
  payment_status?: string;
  last_payment_action?: string | null;
  food_orders?: string;
  created_at?: string;
  archived_at?: string | null;
  discount_applied?: string | null;
  bonus_hours_applied?: string | null;
}

let serial = 0;

function sessionDefaults(fields: SessionRowFields): Required<SessionRowFields> {
  serial += 1;
  const start = fields.start_time ?? "2025-01-05T10:00:00.000Z";
  return {
    id: `row-${serial}`,
    booking_id: `booking-${serial}`,
    booking_code: `BK-T${String(serial).padStart(8, "0")}`,
    group_id: null,
    category: "PC",
    seat_number: 1,
    seat_name: "PC-1",
    customer_name: "Asha",
    whatsapp_number: null,
    start_time: start,
    end_time: fields.end_time ?? new Date(Date.parse(start) + 3_600_000).toISOString(),
    price: "100",
    status: "completed",
    booking_type: '["walk-in"]',
    payment_method: "cash",
    cash_amount: null,
    upi_amount: null,
    payment_status: "paid",
    last_payment_action: null,
    food_orders: "[]",
    created_at: start,
    archived_at: fields.archived_at === undefined ? start : fields.archived_at,
    discount_applied: null,
    bonus_hours_applied: null,
    ...fields,
  } as Required<SessionRowFields>;
}

async function insert(db: DriverDatabase, table: string, row: Record<string, unknown>) {
  const columns = Object.keys(row);
  const marks = columns.map((_, i) => `$${i + 1}`).join(", ");
  await db.execute(
    `INSERT INTO ${table} (${columns.join(", ")}) VALUES (${marks})`,
    Object.values(row) as SqlValue[],
  );
}

/** Inserts one history copy; returns its values. */
/**
 * Makes booking_history as a database from elsewhere may hold it: no NOT
 * NULL and no key, so missing ids, booking ids and times can be stored. The
 * page's own indexes are made again on it.
 */
export async function loosenHistoryTable(db: DriverDatabase) {
  await db.execute("CREATE TABLE loose_history AS SELECT * FROM booking_history WHERE 0");
  await db.execute("DROP TABLE booking_history");
  await db.execute("ALTER TABLE loose_history RENAME TO booking_history");
  await db.execute(CREATE_HISTORY_INDEXES_SQL);
}

export async function insertHistoryRow(db: DriverDatabase, fields: SessionRowFields = {}) {
  const row = sessionDefaults(fields);
  await insert(db, "booking_history", row);
  return row;
}

/** Inserts one live booking (no booking_id or archive time); returns its values. */
export async function insertBookingRow(db: DriverDatabase, fields: SessionRowFields = {}) {
  const { booking_id: _bookingId, archived_at: _archivedAt, ...row } = sessionDefaults(fields);
  await insert(db, "bookings", row);
  return row;
}

/** A food-orders column value. */
export function foodOrders(...lines: Record<string, unknown>[]): string {
  return JSON.stringify(lines);
}
