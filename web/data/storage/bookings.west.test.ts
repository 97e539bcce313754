// Seat slots and conflict times follow the computer's own clock, also west of UTC.
import { beforeEach, describe, expect, it } from "vitest";

import { withDriverDatabase } from "../testing/driverDatabase";
import { bookingStorage, formatUpcomingTime } from "./bookings";

const db = withDriverDatabase();
const local = (day: number, hours: number, minutes = 0) => new Date(2030, 2, day, hours, minutes);

const seat = {
  category: "PC",
  seatNumber: 1,
  seatName: "PC-1",
  customerName: "Ravi",
  price: "100",
};

beforeEach(async () => {
  await db.clear("bookings", "device_configs");
  await db.execute(
    "INSERT INTO device_configs (id, category, count, seats) VALUES ($1, $2, $3, $4)",
    ["d1", "PC", 2, "[]"],
  );
});

describe("seat slots in the local calendar", () => {
  it.each([
    ["a booking in the morning slot occupies it", local(1, 10, 30), local(1, 11, 30), [2]],
    ["a booking the evening before does not", local(0, 22), local(0, 23), [1, 2]],
    ["a booking late that night does not", local(1, 22), local(1, 23), [1, 2]],
  ])("%s", async (_label, start, end, free) => {
    await bookingStorage.createBooking({
      ...seat,
      startTime: start,
      endTime: end,
      status: "upcoming",
    });
    expect(await bookingStorage.getAvailableSeats("2030-03-01", "10:00", 120)).toEqual([
      { category: "PC", seats: free },
    ]);
  });

  it("names an upcoming booking's start on the local clock", async () => {
    await bookingStorage.createBooking({
      ...seat,
      startTime: local(5, 9, 5),
      endTime: local(5, 10),
      status: "upcoming",
    });
    await expect(
      bookingStorage.createBooking({
        ...seat,
        startTime: local(5, 8),
        endTime: local(5, 9, 30),
        status: "running",
      }),
    ).rejects.toThrow("PC-1 has an upcoming booking at 9:05 am.");
  });

  it.each([
    [0, 0, "12:00 am"],
    [0, 7, "12:07 am"],
    [11, 59, "11:59 am"],
    [12, 0, "12:00 pm"],
    [15, 5, "3:05 pm"],
    [23, 30, "11:30 pm"],
  ])("%i:%i reads %s", (hours, minutes, text) => {
    expect(formatUpcomingTime(local(2, hours, minutes))).toBe(text);
  });
});
