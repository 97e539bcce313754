// The history can hold several copies of one booking (archived twice, or
// copied by the browser path's archive route without removing the live row).
// Readers that count sessions keep the first copy met for each booking.

export interface HistoryKeyed {
  id: string;
  bookingId?: string | null;
}

export function historyBookingKey(row: HistoryKeyed): string {
  return row.bookingId ? String(row.bookingId) : String(row.id);
}

/** Keeps the first row of each booking, in the order given. */
export function keepOnePerBooking<T extends HistoryKeyed>(rows: readonly T[]): T[] {
  const seen = new Set<string>();
  const kept: T[] = [];
  for (const row of rows) {
    const key = historyBookingKey(row);
    if (seen.has(key)) continue;
    seen.add(key);
    kept.push(row);
  }
  return kept;
}
