import { describe, expect, it } from "vitest";
import type { Booking } from "@/data/records";
import { deleteGroupDescription, endGroupDescription } from "./groupConfirmation";

const booking = (seat: number, status: Booking["status"], groupCode: string | null) =>
  ({ seatNumber: seat, seatName: `PC-${seat}`, status, groupCode }) as Booking;

describe("group confirmations", () => {
  it.each<[label: string, group: Booking[], end: string, remove: string]>([
    [
      "a coded group with a finished seat",
      [
        booking(3, "running", "GRP-A"),
        booking(1, "completed", "GRP-A"),
        booking(2, "paused", "GRP-A"),
      ],
      "End every running, paused and upcoming session of group GRP-A (PC-2, PC-3)?",
      "Delete every booking of group GRP-A (PC-1, PC-2, PC-3)? This cannot be undone.",
    ],
    [
      "a group without a code",
      [booking(2, "upcoming", null), booking(1, "expired", null), booking(4, "running", null)],
      "End every running, paused and upcoming session of PC-2, PC-4?",
      "Delete every booking of PC-1, PC-2, PC-4? This cannot be undone.",
    ],
  ])("name %s by what they touch", (_label, group, end, remove) => {
    expect(endGroupDescription(group)).toBe(end);
    expect(deleteGroupDescription(group)).toBe(remove);
  });
});
