import { describe, expect, it } from "vitest";
import type { DeviceConfig } from "@/data/records";
import { seatChangeCandidates, type SeatChangeTarget } from "./seatChangeCandidates";

const at = (hhmm: string) => new Date(`2026-12-15T${hhmm}:00+05:30`);

const pc: DeviceConfig = {
  id: "c1",
  category: "PC",
  count: 4,
  seats: [
    "PC-1",
    { name: "PC-2", visible: true },
    " PC-3 ",
    "",
    "PC-4",
    '__specifications__:{"cpu":"x"}',
  ],
};

const target: SeatChangeTarget = {
  bookingId: "b1",
  currentSeat: "PC-1",
  category: "PC",
  start: at("10:00"),
  end: at("11:00"),
};

const other = (seatName: string, status: string, from: string, to: string, category = "PC") => ({
  id: `o-${seatName}-${status}`,
  category,
  seatName,
  status: status as never,
  startTime: at(from),
  endTime: at(to),
});

describe("seat-change candidates", () => {
  it("offers the configured seats without the current one or the specifications entry", () => {
    expect(seatChangeCandidates(target, [pc], [])).toEqual(["PC-2", "PC-3", "PC-4"]);
  });

  it("leaves out seats held by an overlapping live booking and keeps ended or adjacent ones", () => {
    const bookings = [
      other("PC-2", "upcoming", "10:30", "11:30"),
      other("pc 3", "expired", "10:00", "11:00"),
      other("PC-4", "running", "11:00", "12:00"),
      other("PC-4", "running", "09:00", "10:00"),
    ];
    expect(seatChangeCandidates(target, [pc], bookings)).toEqual(["PC-3", "PC-4"]);
  });

  it("ignores other categories, counts any span as overlapping without times, names seats by count", () => {
    const bare: DeviceConfig = { id: "c2", category: "PS5", count: 3, seats: [] };
    const bookings = [
      other("PS5-2", "paused", "01:00", "02:00", "PS5"),
      other("PS5-3", "running", "10:00", "11:00", "PC"),
    ];
    const noTimes = { ...target, currentSeat: "PS5-1", category: "ps5", start: null, end: null };
    expect(seatChangeCandidates(noTimes, [pc, bare], bookings)).toEqual(["PS5-3"]);
  });
});
