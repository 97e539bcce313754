import { describe, expect, it } from "vitest";
import type { Booking } from "@/data/records";
import {
  buildRequests,
  detailsComplete,
  emptySelection,
  switchMode,
  timeSlots,
  toggleSeat,
  upcomingOfferedSeats,
  type SeatSelection,
  type SharedRequestValues,
} from "./AddBookingDialogModel";

let codes = 0;
const code = () => `GRP-${(codes += 1)}`;
const pick = (mode: "group" | "individual", ...seats: number[]) =>
  seats.reduce<SeatSelection>((s, seat) => toggleSeat(s, seat, mode, code), emptySelection);
const named = (s: SeatSelection, seat: number, name: string, phone = ""): SeatSelection => ({
  ...s,
  details: { ...s.details, [seat]: { name, phone } },
});

const shared = (fields: Partial<SharedRequestValues> = {}): SharedRequestValues => ({
  category: "PC",
  durationLabel: "1 hour",
  price: "70",
  personCount: 1,
  bookingType: ["walk-in"],
  mode: "group",
  usePromotionalDiscount: false,
  usePromotionalBonus: false,
  ...fields,
});

describe("seat selection", () => {
  it("names group members by position and shares one code as group id and code", () => {
    const three = named(pick("group", 4, 7, 9), 4, "Asha", "9876543210");
    expect(three.owner).toBe(4);
    expect([three.details[7]?.name, three.details[9]?.name]).toEqual(["Member 2", "Member 3"]);
    const requests = buildRequests(three, shared());
    expect(requests.map((r) => [r.seatNumbers, r.customerName, r.groupId, r.groupCode])).toEqual([
      [[4], "Asha", three.groupCode, three.groupCode],
      [[7], "Member 2", three.groupCode, three.groupCode],
      [[9], "Member 3", three.groupCode, three.groupCode],
    ]);
    expect(requests[0]?.whatsappNumber).toBe("9876543210");
    expect(requests[1]).not.toHaveProperty("whatsappNumber");
    expect(requests.every((r) => r.ownerSeat === 4)).toBe(true);
  });

  it("hands blank members over with the owner's name after the mode is switched back", () => {
    const switched = switchMode(switchMode(pick("group", 1, 2, 3), "individual"), "group");
    const requests = buildRequests(named(switched, 1, "Asha"), shared());
    expect(requests.map((r) => r.customerName)).toEqual(["Asha", "Asha", "Asha"]);
  });

  it("clears the code when the selection falls to one seat, and moves the owner", () => {
    const two = pick("group", 1, 2);
    expect(two.groupCode).not.toBe("");
    const one = toggleSeat(two, 1, "group", code);
    expect([one.groupCode, one.owner, one.activeTab]).toEqual(["", 2, 2]);
    expect(buildRequests(one, shared())[0]).not.toHaveProperty("groupCode");
  });

  it("hands unnamed individual seats over as pending customers", () => {
    const s = named(pick("individual", 1, 2, 3), 1, "Asha", "9876543210");
    const kind = "upcoming" as const;
    expect(detailsComplete(s, "individual", kind)).toBe(true);
    expect(detailsComplete(s, "individual", "walk-in")).toBe(false);
    expect(buildRequests(s, shared({ mode: "individual" })).map((r) => r.customerName)).toEqual([
      "Asha",
      "Pending customer",
      "Pending customer",
    ]);
  });

  it.each([
    ["a short phone", named(pick("group", 1), 1, "Asha", "98765"), "walk-in", false],
    ["a missing owner name", pick("group", 1, 2), "walk-in", false],
    ["an upcoming owner without phone", named(pick("group", 1), 1, "Asha"), "upcoming", false],
    ["a complete owner", named(pick("group", 1), 1, "Asha", "9876543210"), "upcoming", true],
  ] as const)("%s", (_name, selection, kind, complete) => {
    expect(detailsComplete(selection, "group", kind)).toBe(complete);
  });
});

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

describe("seats offered for an upcoming slot", () => {
  const booking = (seat: number, status: string, start: string, end: string) =>
    ({
      id: `b${seat}${status}`,
      category: "PC",
      seatNumber: seat,
      status,
      startTime: new Date(`2026-12-16T${start}:00+05:30`),
      endTime: new Date(`2026-12-16T${end}:00+05:30`),
    }) as unknown as Booking;
  it("drops seats whose live bookings overlap the slot, back-to-back ones kept", () => {
    const bookings = [
      booking(1, "upcoming", "18:00", "19:00"),
      booking(2, "Running", "17:00", "18:30"),
      booking(3, "upcoming", "17:00", "18:00"),
      booking(4, "completed", "18:00", "19:00"),
    ];
    const start = new Date("2026-12-16T18:00:00+05:30");
    expect(
      upcomingOfferedSeats([{ category: "PC", seats: [1, 2, 3, 4, 5] }], bookings, start, 60),
    ).toEqual([{ category: "PC", seats: [3, 4, 5] }]);
    expect(upcomingOfferedSeats([{ category: "PC", seats: [1] }], bookings, null, 60)).toEqual([]);
  });
});
