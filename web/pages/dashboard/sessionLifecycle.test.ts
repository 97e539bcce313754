// Session actions over the real SQL bridge: the sweep's re-read, pause and
// resume, extension, end and group end, creation and its refusals.
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import type { Booking } from "@/data/records";
import { storage } from "@/data/storage";
import { withDriverDatabase } from "@/data/testing/driverDatabase";
import type { AddBookingRequest } from "@/pages/bookings/AddBookingDialogRequest";
import { addBooking, changeBooking } from "@/pages/bookings/bookingHelpers";
import type { ToastFields } from "@/ui/toast-store";
import {
  createFromRequest,
  endGroup,
  endSession,
  extendSessions,
  pauseGroup,
  requestStart,
  sweepStatuses,
  toggleTimer,
  type LifecycleDeps,
} from "./sessionLifecycle";

const db = withDriverDatabase();
const at = (wall: string) => new Date(`2026-12-15T${wall}:00+05:30`);
const MIN = 60_000;

let clock = at("14:00");
let toasts: ToastFields[] = [];
let sounds = 0;
const deps: LifecycleDeps = {
  now: () => clock,
  notify: (t) => void toasts.push(t),
  playSound: () => void (sounds += 1),
  refresh: () => undefined,
};
const titles = () => toasts.map((t) => t.title);

beforeAll(() => vi.spyOn(console, "error").mockImplementation(() => undefined));
afterAll(() => vi.restoreAllMocks());
beforeEach(async () => {
  clock = at("14:00");
  toasts = [];
  sounds = 0;
  await db.clear("bookings", "activity_logs");
});

async function seed(seat: number, status: Booking["status"], start: string, end: string) {
  const created = await addBooking({
    category: "PC",
    seatNumber: seat,
    seatName: `PC-${seat}`,
    customerName: "Ravi",
    startTime: at(start),
    endTime: at(end),
    price: "70",
    status,
    groupCode: "GRP-1",
    groupId: "GRP-1",
  });
  return (await storage.getBookingById(created.id)) as Booking;
}

const read = async (id: string) => (await storage.getBookingById(id)) as Booking;

describe("the status sweep", () => {
  it("starts a due upcoming booking, then expires it with the cue and toast", async () => {
    const booking = await seed(1, "upcoming", "13:00", "13:30");
    expect(await sweepStatuses([booking], deps)).toBe(1);
    expect((await read(booking.id)).status).toBe("running");
    expect(sounds).toBe(0);
    expect(await sweepStatuses([await read(booking.id)], deps)).toBe(1);
    expect((await read(booking.id)).status).toBe("expired");
    expect(sounds).toBe(1);
    expect(toasts).toEqual([
      {
        title: "Timer Expired",
        description: "PC-1 - Ravi's session has ended",
        variant: "destructive",
      },
    ]);
  });

  it("leaves a booking that staff changed after the list was read", async () => {
    const stale = await seed(2, "running", "12:00", "13:00");
    await changeBooking(stale.id, { status: "paused", pausedRemainingTime: 5000 });
    const extended = await seed(3, "running", "12:00", "13:00");
    await changeBooking(extended.id, { endTime: at("15:00") });
    expect(await sweepStatuses([stale, extended], deps)).toBe(0);
    expect((await read(stale.id)).status).toBe("paused");
    expect((await read(extended.id)).status).toBe("running");
    expect(sounds).toBe(0);
    expect(toasts).toEqual([]);
  });
});

describe("pause and resume", () => {
  it("keeps the remaining time across a pause", async () => {
    const booking = await seed(1, "running", "13:00", "14:03");
    await toggleTimer(booking, deps);
    const paused = await read(booking.id);
    expect([paused.status, paused.pausedRemainingTime]).toEqual(["paused", 3 * MIN]);
    clock = at("14:10");
    await toggleTimer(paused, deps);
    const resumed = await read(booking.id);
    expect(resumed.status).toBe("running");
    expect(resumed.endTime.getTime()).toBe(at("14:13").getTime());
    expect(resumed.pausedRemainingTime).toBeNull();
    expect(titles()).toEqual(["Timer Paused", "Timer Resumed"]);
  });

  it("pauses each running booking of a group with its own toast, past a failing one", async () => {
    const group = [
      await seed(1, "running", "13:00", "15:00"),
      await seed(2, "running", "13:00", "15:00"),
      await seed(3, "paused", "13:00", "15:00"),
      await seed(4, "running", "13:00", "15:00"),
    ];
    await db.execute(
      "CREATE TRIGGER refuse_seat_2 BEFORE UPDATE ON bookings WHEN OLD.seat_number = 2 " +
        "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END",
    );
    try {
      await pauseGroup(group, deps);
    } finally {
      await db.execute("DROP TRIGGER refuse_seat_2");
    }
    expect(toasts).toEqual([
      { title: "Timer Paused", description: "PC-1 - Session paused" },
      {
        title: "Action Failed",
        description: expect.stringContaining("disk I/O error"),
        variant: "destructive",
      },
      { title: "Timer Paused", description: "PC-4 - Session paused" },
    ]);
    const statuses = await Promise.all(group.map(async (b) => (await read(b.id)).status));
    expect(statuses).toEqual(["paused", "running", "paused", "paused"]);
  });

  it("stores a second when the end has already passed", async () => {
    const booking = await seed(1, "running", "13:00", "13:30");
    await toggleTimer(booking, deps);
    expect((await read(booking.id)).pausedRemainingTime).toBe(1000);
  });
});

describe("extension", () => {
  it.each<[Booking["status"], string, (b: Booking) => unknown]>([
    ["running", "30 mins", (b) => b.endTime.getTime() === at("15:30").getTime()],
    ["paused", "30 mins", (b) => b.pausedRemainingTime === 1_800_000 + 60_000],
  ])("extends a %s booking by %s", async (status, label, check) => {
    const booking = await seed(1, "running", "14:00", "15:00");
    if (status === "paused")
      await changeBooking(booking.id, { status, pausedRemainingTime: 60_000 });
    expect(await extendSessions([await read(booking.id)], label, "35", deps)).toBe(true);
    const after = await read(booking.id);
    expect(check(after)).toBe(true);
    expect(after.price).toBe("105.00");
    expect(titles()).toEqual(["Session Extended"]);
  });

  it("refuses to run into the seat's next booking and says why", async () => {
    const booking = await seed(1, "running", "13:00", "15:00");
    await seed(1, "upcoming", "15:30", "16:30");
    expect(await extendSessions([booking], "1 hour", "70", deps)).toBe(false);
    expect(toasts).toEqual([
      {
        title: "Upcoming booking conflict",
        description:
          "PC-1 has an upcoming booking at 3:30 pm. This booking cannot extend beyond that time.",
        variant: "destructive-purple",
      },
    ]);
    expect((await read(booking.id)).endTime.getTime()).toBe(at("15:00").getTime());
  });
});

describe("end", () => {
  it("completes a running booking now and an unstarted one without moving its end", async () => {
    const running = await seed(1, "running", "13:00", "15:00");
    const later = await seed(2, "upcoming", "16:00", "17:00");
    await endSession(running, deps);
    await endSession(later, deps);
    const [a, b] = [await read(running.id), await read(later.id)];
    expect([a.status, a.endTime.getTime()]).toEqual(["completed", clock.getTime()]);
    expect([b.status, b.startTime.getTime(), b.endTime.getTime()]).toEqual([
      "completed",
      at("16:00").getTime(),
      at("17:00").getTime(),
    ]);
    expect(titles()).toEqual(["Session Ended", "Session Ended"]);
  });

  it("ends only the group's live bookings and counts them", async () => {
    const group = [
      await seed(1, "running", "13:00", "15:00"),
      await seed(2, "paused", "13:00", "15:00"),
      await seed(3, "expired", "12:00", "13:00"),
    ];
    expect(await endGroup(group, deps)).toBe(2);
    expect((await read(group[2]!.id)).endTime.getTime()).toBe(at("13:00").getTime());
    expect(toasts).toEqual([{ title: "Group ended", description: "2 sessions ended" }]);
  });
});

describe("creation", () => {
  const request = (fields: Partial<AddBookingRequest> = {}): AddBookingRequest => ({
    category: "PC",
    seatNumbers: [4],
    customerName: "Meera",
    duration: "1 hour 30 mins",
    price: "120",
    personCount: 1,
    bookingType: ["walk-in"],
    bookingMode: "individual",
    usePromotionalDiscount: false,
    usePromotionalBonus: false,
    ...fields,
  });

  it("starts a walk-in now for the label's length", async () => {
    expect(await createFromRequest(request(), [], deps)).toBe(true);
    const [row] = await storage.getAllBookings();
    expect(row?.status).toBe("running");
    expect(row?.startTime.getTime()).toBe(clock.getTime());
    expect(row?.endTime.getTime()).toBe(at("15:30").getTime());
    expect(toasts).toEqual([{ title: "Booking Added", description: "PC-4 booked for Meera" }]);
  });

  it("starts an upcoming booking at its slot, or in 30 minutes without one", () => {
    const tomorrow = new Date(2026, 11, 16);
    const slot = requestStart(
      request({ bookingType: ["upcoming"], bookingDate: tomorrow, timeSlot: "18:30-19:30" }),
      clock,
    );
    expect(slot.getTime()).toBe(new Date(2026, 11, 16, 18, 30).getTime());
    expect(requestStart(request({ bookingType: ["upcoming"] }), clock).getTime()).toBe(
      clock.getTime() + 30 * MIN,
    );
  });

  it("refuses a seat whose upcoming booking starts within the span", async () => {
    const upcoming = await seed(4, "upcoming", "14:20", "15:20");
    expect(await createFromRequest(request({ duration: "1 hour" }), [upcoming], deps)).toBe(false);
    expect(toasts).toEqual([
      {
        title: "Booking Failed",
        description:
          "PC-4 has an upcoming booking at 2:20 pm. This booking cannot extend beyond that time.",
        variant: "destructive-purple",
      },
    ]);
    expect(await storage.getAllBookings()).toHaveLength(1);
  });
});
