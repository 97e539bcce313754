import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { apiRequest } from "../apiRequest";
import type { Booking, DeviceConfig } from "../records";
import { installRecordingStorage, type RecordingStorage } from "./testing/recordingStorage";

let recorder: RecordingStorage;
let bookings: Booking[];
let configs: DeviceConfig[];

function booking(id: string, fields: Partial<Booking>): Booking {
  return {
    id,
    category: "PC",
    seatName: "PC-1",
    seatNumber: 1,
    status: "running",
    startTime: new Date("2026-03-01T10:00:00.000Z"),
    endTime: new Date("2026-03-01T11:00:00.000Z"),
    ...fields,
  } as Booking;
}

beforeEach(() => {
  recorder = installRecordingStorage();
  bookings = [booking("b1", {})];
  configs = [{ id: "c1", category: "PC", count: 8, seats: [] }];
  recorder.answer("getBookingById", async (id) => bookings.find((b) => b.id === id) ?? null);
  recorder.answer("getAllBookings", async () => bookings);
  recorder.answer("getAllDeviceConfigs", async () => configs);
  recorder.answer("updateBooking", async (id, patch) => ({
    ...bookings.find((b) => b.id === id),
    ...patch,
  }));
});

afterEach(() => recorder.restore());

function changeSeat(newSeatName: unknown, id = "b1") {
  return apiRequest("PATCH", `/api/bookings/${id}/change-seat`, { newSeatName });
}

function updates() {
  return recorder.calls.filter((c) => c.op === "updateBooking");
}

describe("seat change", () => {
  it("moves the booking to a free configured seat", async () => {
    const moved = await changeSeat("  PC-7 ");
    expect(moved).toMatchObject({ id: "b1", seatName: "PC-7", seatNumber: 7 });
    expect(updates()).toEqual([
      { op: "updateBooking", args: ["b1", { seatName: "PC-7", seatNumber: 7 }] },
    ]);
  });

  it.each<[string, () => void, unknown, string]>([
    ["an empty name", () => undefined, "   ", "Please select a valid configured seat."],
    ["no name", () => undefined, undefined, "Please select a valid configured seat."],
    [
      "the specifications entry",
      () => undefined,
      '__specifications__:{"cpu":"x"}',
      "Please select a valid configured seat.",
    ],
    [
      "a seat past the count",
      () => (configs = [{ id: "c1", category: "PC", count: 5, seats: [] }]),
      "PC-7",
      "PC-7 is not a configured seat in PC.",
    ],
    [
      "a category without configuration",
      () => (configs = [{ id: "c2", category: "PS5", count: 4, seats: [] }]),
      "PC-2",
      "PC-2 is not a configured seat in PC.",
    ],
    [
      "a default name when the seats have names",
      () => (configs = [{ id: "c1", category: "PC", count: 8, seats: ["Window-1", "Window-2"] }]),
      "PC-2",
      "PC-2 is not a configured seat in PC.",
    ],
    [
      "a named seat without a number",
      () => (configs = [{ id: "c1", category: "PC", count: 2, seats: ["Corner", "PC-2"] }]),
      "Corner",
      "Configured seat must end with a seat number.",
    ],
    [
      "a named seat numbered 0",
      () =>
        (configs = [
          { id: "c1", category: "PC", count: 1, seats: [{ name: "VIP-0", visible: true }] },
        ]),
      "VIP-0",
      "Configured seat must end with a seat number.",
    ],
    [
      "a seat held by an overlapping upcoming booking",
      () =>
        bookings.push(
          booking("b2", {
            seatName: "PC-7",
            seatNumber: 7,
            status: "upcoming",
            startTime: new Date("2026-03-01T10:59:00.000Z"),
            endTime: new Date("2026-03-01T12:00:00.000Z"),
          }),
        ),
      "PC-7",
      "Seat PC-7 is already occupied for this time. Please select another seat.",
    ],
  ])("refuses %s", async (_label, arrange, seat, message) => {
    arrange();
    await expect(changeSeat(seat)).rejects.toThrow(message);
    expect(updates()).toEqual([]);
  });

  it("answers an unknown booking without the storage's full stop", async () => {
    await expect(changeSeat("PC-2", "nope")).rejects.toThrow(/^Booking not found$/);
  });

  it("decodes the booking id from the path", async () => {
    bookings.push(booking("b 2", {}));
    await changeSeat("PC-3", "b%202");
    expect(updates()[0]?.args[0]).toBe("b 2");
  });

  it("takes trimmed seat names from the list and skips the specifications entry", async () => {
    configs = [
      {
        id: "c1",
        category: "PC",
        count: 2,
        seats: [{ name: " Window-4 ", visible: false }, "  ", '__specifications__:{"gpu":"y"}'],
      },
    ];
    expect(await changeSeat("Window-4")).toMatchObject({ seatName: "Window-4", seatNumber: 4 });
  });

  it.each<[string, Partial<Booking>]>([
    ["the booking itself", { id: "b1" }],
    ["a completed booking", { status: "completed" }],
    ["an expired booking", { status: "expired" }],
    ["another category", { category: "PS5" }],
    [
      "a booking that ends as this one starts",
      {
        startTime: new Date("2026-03-01T09:00:00.000Z"),
        endTime: new Date("2026-03-01T10:00:00.000Z"),
      },
    ],
    ["a seat of similar name", { seatName: "PC-70" }],
  ])("ignores %s on the seat", async (_label, fields) => {
    bookings.push(booking("b9", { seatName: "PC-7", seatNumber: 7, status: "paused", ...fields }));
    await expect(changeSeat("PC-7")).resolves.toMatchObject({ seatName: "PC-7" });
  });
});
