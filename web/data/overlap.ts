// Seat-overlap tests: whether an existing booking blocks a candidate's span
// on the same seat. Spans are half-open, so back-to-back bookings never collide.

import { toDateOrNull } from "./mappers/decode";
import type { BookingStatus } from "./valueSets";

/** Statuses in which a booking blocks its seat for its time span. */
export const SEAT_OCCUPYING_STATUSES: ReadonlySet<BookingStatus> = new Set<BookingStatus>([
  "running",
  "paused",
  "upcoming",
]);

type TimeValue = Date | string | null | undefined;

export interface OverlapCandidate {
  category: string;
  seatNumber: number | string;
  startTime: TimeValue;
  endTime: TimeValue;
}

export interface OverlapExisting extends OverlapCandidate {
  id: string;
  status: string;
}

function sameSeat(candidate: OverlapCandidate, existing: OverlapExisting): boolean {
  return (
    candidate.category === existing.category &&
    Number(candidate.seatNumber) === Number(existing.seatNumber)
  );
}

function isExcluded(existing: OverlapExisting, excludeId?: string | null): boolean {
  return excludeId !== undefined && excludeId !== null && String(existing.id) === excludeId;
}

/** True when `existing` blocks the candidate's span on its seat. */
export function bookingsOverlap(
  candidate: OverlapCandidate,
  existing: OverlapExisting,
  excludeId?: string | null,
): boolean {
  if (isExcluded(existing, excludeId)) return false;
  if (!sameSeat(candidate, existing)) return false;
  if (!SEAT_OCCUPYING_STATUSES.has(existing.status as BookingStatus)) return false;
  const start = toDateOrNull(candidate.startTime);
  const end = toDateOrNull(candidate.endTime);
  const existingStart = toDateOrNull(existing.startTime);
  const existingEnd = toDateOrNull(existing.endTime);
  if (!start || !end || !existingStart || !existingEnd) return false;
  return start.getTime() < existingEnd.getTime() && end.getTime() > existingStart.getTime();
}

/**
 * The existing booking when it is an upcoming one that the candidate runs
 * into (starts before it and ends after its start); otherwise null.
 */
export function blockingUpcomingBooking<T extends OverlapExisting>(
  candidate: OverlapCandidate,
  existing: T,
  excludeId?: string | null,
): T | null {
  if (isExcluded(existing, excludeId)) return null;
  if (!sameSeat(candidate, existing) || existing.status !== "upcoming") return null;
  const start = toDateOrNull(candidate.startTime);
  const end = toDateOrNull(candidate.endTime);
  const existingStart = toDateOrNull(existing.startTime);
  if (!start || !end || !existingStart) return null;
  return start.getTime() < existingStart.getTime() && end.getTime() > existingStart.getTime()
    ? existing
    : null;
}
