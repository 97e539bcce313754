// The seats a booking may move to, from what the list knows: the category's
// configured seats without the current one and without those another live
// booking of the list holds for an overlapping span. The request layer
// makes the final check against the database.

import type { Booking, DeviceConfig } from "@/data/records";
import { configuredSeatNames } from "@/data/routes/seatChange";

const HOLDING = new Set(["running", "paused", "upcoming"]);

/** Lower case, letters and digits only: "PC-01" and "pc 01" compare equal. */
export function comparable(text: string | null | undefined): string {
  return (text ?? "").toLowerCase().replace(/[^\p{L}\p{N}]/gu, "");
}

export interface SeatChangeTarget {
  bookingId: string;
  currentSeat: string;
  category: string;
  start: Date | null;
  end: Date | null;
}

function time(value: Date | string | null | undefined): number | null {
  if (value === null || value === undefined) return null;
  const t = new Date(value).getTime();
  return Number.isNaN(t) ? null : t;
}

function overlaps(target: SeatChangeTarget, other: Pick<Booking, "startTime" | "endTime">) {
  const start = time(target.start);
  const end = time(target.end);
  if (start === null || end === null) return true;
  const otherStart = time(other.startTime);
  const otherEnd = time(other.endTime);
  if (otherStart === null || otherEnd === null) return true;
  return start < otherEnd && end > otherStart;
}

export function seatChangeCandidates(
  target: SeatChangeTarget,
  configs: readonly DeviceConfig[],
  bookings: readonly Pick<
    Booking,
    "id" | "category" | "seatName" | "status" | "startTime" | "endTime"
  >[],
): string[] {
  const category = comparable(target.category);
  const config = configs.find((c) => comparable(c.category) === category);
  const names = configuredSeatNames(config, config?.category ?? target.category);
  const held = new Set(
    bookings
      .filter(
        (b) =>
          b.id !== target.bookingId &&
          comparable(b.category) === category &&
          HOLDING.has(b.status) &&
          overlaps(target, b),
      )
      .map((b) => comparable(b.seatName)),
  );
  const current = comparable(target.currentSeat);
  return names.filter((name) => comparable(name) !== current && !held.has(comparable(name)));
}
