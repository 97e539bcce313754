import { describe, expect, it } from "vitest";
import type { Booking } from "@/data/records";
import { customSlot, timeConflict, timeSlots, type TimeConflictQuestion } from "./addBookingSlots";

describe("time slots", () => {
  const now = new Date(2026, 11, 15, 14, 2);
  it("starts today at the next five minutes, or the minute itself, and wraps the end", () => {
    expect(timeSlots(new Date(2026, 11, 15), now, 60, "five-minute", "all")[0]).toEqual({
      value: "14:05-15:05",
      label: "2:05 PM - 3:05 PM",
      startMinute: 845,
    });
    expect(timeSlots(new Date(2026, 11, 15), now, 30, "current-time", "all")[0]?.value).toBe(
      "14:02-14:32",
    );
    const tomorrow = timeSlots(new Date(2026, 11, 16), now, 90, "five-minute", "all");
    expect([tomorrow[0]?.label, tomorrow.at(-1)?.value, tomorrow.length]).toEqual([
      "12:00 AM - 1:30 AM",
      "23:55-01:25",
      288,
    ]);
  });

  it("filters morning and afternoon starts", () => {
    const day = new Date(2026, 11, 16);
    expect(timeSlots(day, now, 30, "five-minute", "am").at(-1)?.value).toBe("11:55-12:25");
    expect(timeSlots(day, now, 30, "five-minute", "pm")[0]?.label).toBe("12:00 PM - 12:30 PM");
  });
});

describe("custom slots", () => {
  it.each([
    ["18:00", "19:30", { slot: "18:00-19:30", minutes: 90 }],
    ["09:05", "09:35", { slot: "09:05-09:35", minutes: 30 }],
    ["19:00", "18:00", null],
    ["18:00", "18:00", null],
    ["", "18:00", null],
  ])("%s to %s", (start, end, slot) => {
    expect(customSlot(start, end)).toEqual(slot);
  });
});

describe("time conflicts at confirmation", () => {
  const day = new Date(2026, 11, 16);
  const booking = (seat: number, startHour: number, endHour: number) =>
    ({
      id: `b${seat}`,
      category: "PC",
      seatNumber: seat,
      status: "upcoming",
      startTime: new Date(2026, 11, 16, startHour),
      endTime: new Date(2026, 11, 16, endHour),
    }) as unknown as Booking;
  const question = (fields: Partial<TimeConflictQuestion> = {}): TimeConflictQuestion => ({
    kind: "upcoming",
    date: day,
    slot: "18:00-19:00",
    durationMinutes: 60,
    category: "PC",
    seats: [1, 2],
    bookings: [],
    ...fields,
  });

  it("refuses a slot that began before this minute, not one starting in it", () => {
    expect(timeConflict(question(), new Date(2026, 11, 16, 18, 1))?.title).toBe(
      "Time slot has passed",
    );
    expect(timeConflict(question(), new Date(2026, 11, 16, 18, 0, 40))).toBeNull();
  });

  it("names the first chosen seat booked over the slot's span, or over now for a walk-in", () => {
    const bookings = [booking(2, 18, 20), booking(1, 20, 21)];
    const atSlot = timeConflict(question({ bookings }), new Date(2026, 11, 16, 12));
    expect(atSlot?.title).toBe("Seat unavailable");
    expect(atSlot?.description).toMatch(/^PC-2 has an overlapping booking at /);
    const walkIn = question({ kind: "walk-in", date: null, slot: "", bookings });
    expect(timeConflict(walkIn, new Date(2026, 11, 16, 17, 30))?.description).toMatch(/^PC-2 /);
    expect(timeConflict(walkIn, new Date(2026, 11, 16, 16))).toBeNull();
  });
});
