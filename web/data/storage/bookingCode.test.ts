import { beforeEach, describe, expect, it, vi } from "vitest";

import { withDriverDatabase } from "../testing/driverDatabase";
import { bookingStorage } from "./bookings";

// Codes drawn in order from this queue, so a repeat can be arranged.
const codes: string[] = [];
vi.mock("../generateCode", () => ({
  generateCode: (prefix: string) => codes.shift() ?? `${prefix}-FALLBACK`,
}));

const db = withDriverDatabase();

const newBooking = (seatNumber: number) => ({
  category: "PC",
  seatNumber,
  seatName: `PC-${seatNumber}`,
  customerName: "Asha",
  startTime: new Date(2030, 0, 15, 10),
  endTime: new Date(2030, 0, 15, 11),
  price: "150",
  status: "running" as const,
});

beforeEach(async () => {
  codes.length = 0;
  await db.clear("bookings");
  await bookingStorage.createBooking(newBooking(1));
  await db.execute("UPDATE bookings SET booking_code = $1", ["BK-TAKEN0001"]);
});

describe("booking codes", () => {
  it("draws a fresh code once when the first repeats an existing one", async () => {
    codes.push("BK-TAKEN0001", "BK-FRESH0001");
    const created = await bookingStorage.createBooking(newBooking(2));
    expect(created.bookingCode).toBe("BK-FRESH0001");
    const rows = await db.select("SELECT booking_code FROM bookings ORDER BY booking_code");
    expect(rows).toEqual([{ booking_code: "BK-FRESH0001" }, { booking_code: "BK-TAKEN0001" }]);
  });

  it("reports the database's error when the fresh code repeats too", async () => {
    codes.push("BK-TAKEN0001", "BK-TAKEN0001");
    await expect(bookingStorage.createBooking(newBooking(2))).rejects.toThrow(
      "UNIQUE constraint failed: bookings.booking_code",
    );
    expect(await db.select("SELECT COUNT(*) AS n FROM bookings")).toEqual([{ n: 1 }]);
  });
});
