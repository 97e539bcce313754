// The add-booking form's time slots, apart from React: the day's slots, a
// slot's start, a custom slot, the span a booking takes from its slot or
// from now, and what stops it at that time.

import type { Booking } from "@/data/records";
import { firstOverlap, type BookingKind } from "./AddBookingDialogModel";

export type SlotListMode = "five-minute" | "current-time";
export type SlotFilter = "all" | "am" | "pm";

export interface TimeSlot {
  value: string;
  label: string;
  startMinute: number;
}

const pad = (n: number) => String(n).padStart(2, "0");

function clock24(minuteOfDay: number): string {
  return `${pad(Math.floor(minuteOfDay / 60))}:${pad(minuteOfDay % 60)}`;
}

function clock12(minuteOfDay: number): string {
  const hours = Math.floor(minuteOfDay / 60);
  const label = hours % 12 === 0 ? 12 : hours % 12;
  return `${label}:${pad(minuteOfDay % 60)} ${hours < 12 ? "AM" : "PM"}`;
}

function sameDay(a: Date, b: Date): boolean {
  return (
    a.getFullYear() === b.getFullYear() &&
    a.getMonth() === b.getMonth() &&
    a.getDate() === b.getDate()
  );
}

/** The day's slots every 5 minutes from midnight, or from now when the date is today. */
export function timeSlots(
  date: Date | null,
  now: Date,
  durationMinutes: number,
  mode: SlotListMode,
  filter: SlotFilter,
): TimeSlot[] {
  let first = 0;
  if (date && sameDay(date, now)) {
    const current = now.getHours() * 60 + now.getMinutes();
    first = mode === "current-time" ? current : Math.ceil(current / 5) * 5;
  }
  const slots: TimeSlot[] = [];
  for (let start = first; start < 1440; start += 5) {
    if (filter === "am" && start >= 720) break;
    if (filter === "pm" && start < 720) continue;
    const end = (start + durationMinutes) % 1440;
    slots.push({
      value: `${clock24(start)}-${clock24(end)}`,
      label: `${clock12(start)} - ${clock12(end)}`,
      startMinute: start,
    });
  }
  return slots;
}

/** The "HH:MM" a "HH:MM-HH:MM" slot starts at. */
export function slotStartText(slot: string): string {
  return slot.split("-")[0] ?? "";
}

/** The start of a "HH:MM-HH:MM" slot on the date, or null when either is not valid. */
export function slotStartOn(date: Date | null, slot: string): Date | null {
  if (!date || Number.isNaN(date.getTime())) return null;
  const match = /^(\d{1,2}):(\d{2})/.exec(slot);
  if (!match) return null;
  const hours = Number(match[1]);
  const minutes = Number(match[2]);
  if (hours > 23 || minutes > 59) return null;
  const start = new Date(date);
  start.setHours(hours, minutes, 0, 0);
  return start;
}

/**
 * A slot typed in as two "HH:MM" times, and its length in minutes; null
 * unless both are given and the end is after the start.
 */
export function customSlot(start: string, end: string): { slot: string; minutes: number } | null {
  if (!(start !== "" && end !== "" && start < end)) return null;
  const toMinutes = (t: string) => {
    const [h = "0", m = "0"] = t.split(":");
    return Number(h) * 60 + Number(m);
  };
  return { slot: `${start}-${end}`, minutes: toMinutes(end) - toMinutes(start) };
}

/** When an upcoming booking's slot began before the minute of `at`, its start; else null. */
export function passedSlotStart(
  kind: BookingKind,
  date: Date | null,
  slot: string,
  at: Date,
): Date | null {
  if (kind !== "upcoming" || !date || !slot) return null;
  const slotStart = slotStartOn(date, slotStartText(slot));
  const thisMinute = new Date(at);
  thisMinute.setSeconds(0, 0);
  return slotStart && slotStart < thisMinute ? slotStart : null;
}

/** The span the booking takes: from its slot's start when upcoming, else from `at`. */
export function bookingSpan(
  kind: BookingKind,
  date: Date | null,
  slot: string,
  at: Date,
  durationMinutes: number,
): { start: Date; end: Date } {
  const start =
    kind === "upcoming" && date && slot ? (slotStartOn(date, slotStartText(slot)) ?? at) : at;
  return { start, end: new Date(start.getTime() + durationMinutes * 60_000) };
}

const shortTime = (at: Date) =>
  at.toLocaleTimeString(undefined, { hour: "numeric", minute: "2-digit" });

export interface TimeConflictQuestion {
  kind: BookingKind;
  date: Date | null;
  slot: string;
  durationMinutes: number;
  category: string;
  seats: readonly number[];
  bookings: readonly Booking[];
}

/**
 * Why the booking cannot be made at `at`, as its error toast says it: an
 * upcoming slot that has begun, or a chosen seat already booked over the
 * span; null when neither.
 */
export function timeConflict(
  question: TimeConflictQuestion,
  at: Date,
): { title: string; description: string } | null {
  const { kind, date, slot, category } = question;
  const passed = passedSlotStart(kind, date, slot, at);
  if (passed) {
    return {
      title: "Time slot has passed",
      description: `The slot starting at ${shortTime(passed)} has already begun. Choose a later time slot.`,
    };
  }
  const { start, end } = bookingSpan(kind, date, slot, at, question.durationMinutes);
  const hit = firstOverlap(question.bookings, category, question.seats, start, end);
  if (!hit) return null;
  return {
    title: "Seat unavailable",
    description: `${category}-${hit.seat} has an overlapping booking at ${shortTime(new Date(hit.booking.startTime))}. This group booking cannot be created.`,
  };
}
