// The maintenance predictions over five years of archived bookings (100,000),
// in ms per call through the real bridge, beside the row-by-row reading they
// replace and the SQL floor of each (the statements each sent, run straight
// in SQLite on the same file in the same run). Three histories: as seeded
// (every seat's total in whole hours); with one half hour more on every seat
// (each total on the edge of two whole hours, in exact binary fractions of
// an hour); and with three ten-minute sessions more instead (the same edges,
// in lengths the page's float sum rounds). Seats on an edge are where a
// reading that sums otherwise than the page would show other figures.
// Run: npx vitest run --config bench/reports/vitest.config.ts bench/reports/maintenance.bench.test.ts

import { expect, it } from "vitest";

import { getMaintenancePredictions, maintenanceFromEveryRow } from "@/data/storage/predictions";
import { openDriverDatabase } from "@/data/testing/driverDatabase";
import { recordingBridge, sqliteFloorMs } from "../sqlFloor";
import { medianOfRuns } from "./medianOfRuns";
import { seedHistory } from "./historySeed";

const RUNS = 5;

const measure = (operation: () => Promise<unknown>) => medianOfRuns(operation, RUNS);

/** `times` more sessions of `minutes` on every seat the seed uses. */
function addSessions(minutes: number, times: number) {
  return (
    `WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ${20 * times} - 1) ` +
    "INSERT INTO booking_history (id, booking_id, category, seat_number, seat_name, customer_name, " +
    "start_time, end_time, price, status, booking_type, payment_status, created_at) " +
    "SELECT 'more-' || i || '-' || c, 'more', c, 1, c || '-' || (i % 20 + 1), 'Asha', " +
    "'2025-01-01T10:00:00.000Z', strftime('%Y-%m-%dT%H:%M:%fZ', '2025-01-01T10:00:00.000Z', " +
    `'+${minutes} minutes'), '150', 'completed', '[]', 'paid', '2025-01-01' ` +
    "FROM n, (SELECT 'PC' AS c UNION ALL SELECT 'PS5')"
  );
}

it("reads the maintenance predictions of five years of archived bookings", async () => {
  const db = await openDriverDatabase();
  const recorder = recordingBridge(db.driver);
  try {
    await seedHistory((sql, values) => db.execute(sql, values), 100_000, 5 * 365);
    const histories: [string, string | null][] = [
      ["as seeded", null],
      ["a half hour more on every seat", addSessions(30, 1)],
      ["three ten minutes more instead", addSessions(10, 3)],
    ];
    const lines = ["100,000 history rows over 5 years, 40 seats:"];
    for (const [name, change] of histories) {
      if (change) {
        await db.execute("DELETE FROM booking_history WHERE booking_id = 'more'");
        await db.execute(change);
      }
      // The same figures either way (only the time they were made differs).
      const { generatedAt: _made, ...summed } = await getMaintenancePredictions();
      const { generatedAt: _madeToo, ...rowByRow } = await maintenanceFromEveryRow();
      expect(summed).toEqual(rowByRow);
      lines.push(`  ${name}:`);
      for (const [reader, call] of [
        ["lengths in SQL", getMaintenancePredictions],
        ["row by row", maintenanceFromEveryRow],
      ] as const) {
        const { median, worst } = await measure(call);
        const floor = sqliteFloorMs(db.driver, await recorder.record(call), RUNS);
        lines.push(
          `    ${reader.padEnd(14)} median ${median.toFixed(1).padStart(7)} ms, ` +
            `worst ${worst.toFixed(1).padStart(7)} ms, SQL floor ${floor.toFixed(1).padStart(7)} ms ` +
            `(${(median / floor).toFixed(1)}x)`,
        );
      }
    }
    process.stdout.write(`\n${lines.join("\n")}\n\n`);
  } finally {
    await db.close();
  }
});
