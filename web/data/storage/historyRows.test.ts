import { describe, expect, it } from "vitest";
import { useDriverDatabase as openSuiteDatabase } from "../testing/driverDatabase";
import { insertHistoryRow } from "./historyFixtures";
import { HISTORY_COLUMNS, selectHistoryRows } from "./historyRows";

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
