// The archived history the reports benchmarks read: `rows` copies spread
// over `days`, written by SQL through whichever bridge client runs it.

/** Runs one statement with numbered parameters. */
export type Execute = (sql: string, values: (string | number)[]) => Promise<unknown>;

/**
 * `rows` history copies spread evenly over the `days` before now: 2% are a
 * second copy of the same booking, every tenth belongs to a group of two,
 * about 2,000 returning customers, one food line each.
 */
export async function seedHistory(execute: Execute, rows: number, days: number) {
  await execute(
    "INSERT INTO device_configs (id, category, count, seats) VALUES " +
      "('pc', 'PC', 30, $1), ('ps5', 'PS5', 20, $2)",
    [
      JSON.stringify(Array.from({ length: 30 }, (_, i) => `PC-${i + 1}`)),
      JSON.stringify(Array.from({ length: 20 }, (_, i) => `PS5-${i + 1}`)),
    ],
  );
  const spanSeconds = days * 86400;
  await execute(
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $1 - 1), " +
      // s: seconds before now the session started (at least two hours ago); d: its length.
      "t(i, s, d) AS (SELECT i, CAST(7200 + ($2 * i) / $1 AS INTEGER), 3600 + (i % 4) * 1800 FROM n) " +
      "INSERT INTO booking_history (id, booking_id, booking_code, group_id, category, seat_number, " +
      "seat_name, customer_name, whatsapp_number, start_time, end_time, price, status, booking_type, " +
      "payment_method, payment_status, last_payment_action, food_orders, created_at, archived_at) " +
      "SELECT 'h-' || i, 'b-' || (CASE WHEN i % 50 = 49 THEN i - 1 ELSE i END), 'BK-' || i, " +
      "CASE WHEN i % 10 < 2 THEN 'GRP-' || (i / 10) ELSE NULL END, " +
      "CASE WHEN i % 5 = 0 THEN 'PS5' ELSE 'PC' END, (i % 20) + 1, " +
      "CASE WHEN i % 5 = 0 THEN 'PS5-' ELSE 'PC-' END || ((i % 20) + 1), " +
      "CASE WHEN i % 10 = 1 THEN 'Member 2' ELSE 'Customer ' || (i % 2000) END, " +
      "'98' || (i % 2000), " +
      "strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-' || s || ' seconds'), " +
      "strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-' || s || ' seconds', '+' || d || ' seconds'), " +
      "'150', 'completed', '[\"walk-in\"]', " +
      "CASE i % 4 WHEN 0 THEN 'cash' WHEN 1 THEN 'upi_online' WHEN 2 THEN 'card' ELSE 'split' END, " +
      "'paid', CASE WHEN i % 4 = 2 THEN '{\"cardAmount\":\"170.00\"}' ELSE 'null' END, " +
      '\'[{"foodId":"f1","foodName":"Tea","price":"20","quantity":1}]\', ' +
      "strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-' || (s + 60) || ' seconds'), " +
      "strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-' || s || ' seconds', '+' || (d + 60) || ' seconds') " +
      "FROM t",
    [rows, spanSeconds],
  );
}

export function day(offset: number): string {
  const d = new Date();
  d.setDate(d.getDate() + offset);
  const two = (n: number) => String(n).padStart(2, "0");
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
}
