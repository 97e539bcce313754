import { describe, expect, it } from "vitest";
import type { Booking } from "@/data/records";
import {
  buildRequests,
  canConfirmBooking,
  detailsComplete,
  emptySelection,
  keepOfferedSeats,
  switchMode,
  toggleSeat,
  upcomingOfferedSeats,
  type BookingChoice,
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

describe("confirming", () => {
  const owner = named(pick("group", 1, 2), 1, "Asha", "9876543210");
  const choice = (fields: Partial<BookingChoice> = {}): BookingChoice => ({
    kind: "walk-in",
    category: "PC",
    selection: owner,
    mode: "group",
    date: null,
    slot: "",
    priced: true,
    ...fields,
  });
  it.each<[string, Partial<BookingChoice>, boolean]>([
    ["a named group walk-in with a price", {}, true],
    ["no category", { category: "" }, false],
    ["no seats", { selection: emptySelection }, false],
    ["no price for the length", { priced: false }, false],
    ["a group of two without its code", { selection: { ...owner, groupCode: "" } }, false],
    ["an upcoming booking without a slot", { kind: "upcoming", date: new Date() }, false],
    [
      "an upcoming booking with date and slot",
      { kind: "upcoming", date: new Date(), slot: "18:00-19:00" },
      true,
    ],
    ["the owner's name missing", { selection: named(owner, 1, " ", "9876543210") }, false],
  ])("%s: %s", (_name, fields, allowed) => {
    expect(canConfirmBooking(choice(fields))).toBe(allowed);
  });

  it("lets go of seats no longer offered, and keeps the same selection when all still are", () => {
    const three = pick("group", 1, 2, 3);
    const kept = keepOfferedSeats(three, [2, 3, 4], "group");
    expect([kept.seats, kept.owner]).toEqual([[2, 3], 2]);
    expect(keepOfferedSeats(three, [1, 2, 3], "group")).toBe(three);
  });
});
