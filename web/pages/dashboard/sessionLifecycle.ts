// The life of a session on the dashboard: creation from the add-booking
// dialog's requests, the status sweep, pause and resume, extension, end and
// delete, one booking or a group. Every write goes through the booking
// helpers; the storage repeats the time and overlap checks. A failed write
// shows a destructive toast with the storage's message and never a success
// toast. Page script thread only.

import type { Booking, BookingStatus } from "@/data/records";
import { bookingsOverlap } from "@/data/overlap";
import { staleAfter } from "@/data/staleAfterWrite";
import { storage } from "@/data/storage";
import type { AddBookingRequest } from "@/pages/bookings/AddBookingDialogRequest";
import { addBooking, changeBooking, removeBooking } from "@/pages/bookings/bookingHelpers";
import { errorMessage } from "@/shared/errorMessage";
import type { ToastFields } from "@/ui/toast-store";
import { bookingLengthMinutes, extensionMinutes } from "./sessionLength";

export interface LifecycleDeps {
  /** Now, from the page's clock. */
  now: () => Date;
  notify: (toast: ToastFields) => void;
  playSound: (cue: "timer") => void;
  /** Refetches the dashboard's bookings (and whatever else the key list names). */
  refresh: (keys: readonly (readonly unknown[])[]) => Promise<void> | void;
}

const MINUTE_MS = 60_000;

function failed(
  deps: LifecycleDeps,
  title: string,
  error: unknown,
  fallback: string,
  variant: "destructive" | "destructive-purple" = "destructive",
): void {
  deps.notify({ title, description: errorMessage(error, fallback), variant });
}

function startsNow(tags: readonly string[]): boolean {
  return tags.includes("walk-in") || (tags.includes("happy-hours") && !tags.includes("upcoming"));
}

/** The booked start: the chosen date (local) at the slot's start, seconds 0. */
export function requestStart(request: AddBookingRequest, now: Date): Date {
  if (startsNow(request.bookingType)) return now;
  if (request.bookingDate && request.timeSlot) {
    const [hours = "", minutes = ""] = (request.timeSlot.split("-")[0] ?? "").split(":");
    const start = new Date(request.bookingDate);
    start.setHours(Number.parseInt(hours, 10) || 0, Number.parseInt(minutes, 10) || 0, 0, 0);
    if (!Number.isNaN(start.getTime())) return start;
  }
  return new Date(now.getTime() + 30 * MINUTE_MS);
}

function clockText(date: Date): string {
  return date.toLocaleTimeString("en-IN", { hour: "numeric", minute: "2-digit" });
}

/** Creates the request's booking(s); resolves true when every seat was booked. */
export async function createFromRequest(
  request: AddBookingRequest,
  bookings: readonly Booking[],
  deps: LifecycleDeps,
): Promise<boolean> {
  const seatNames = request.seatNumbers.map((n) => `${request.category}-${n}`);
  try {
    const start = requestStart(request, deps.now());
    const end = new Date(start.getTime() + bookingLengthMinutes(request.duration) * MINUTE_MS);
    for (const seatNumber of request.seatNumbers) {
      const span = { category: request.category, seatNumber, startTime: start, endTime: end };
      const clash = bookings.find((b) => bookingsOverlap(span, b));
      if (clash) {
        const seat = `${request.category}-${seatNumber}`;
        const clashStart = new Date(clash.startTime);
        throw new Error(
          clash.status === "upcoming" || clashStart.getTime() > start.getTime()
            ? `${seat} has an upcoming booking at ${clockText(clashStart)}. This booking cannot extend beyond that time.`
            : `${seat} is already booked for this time slot.`,
        );
      }
    }
    for (const seatNumber of request.seatNumbers) {
      await addBooking({
        category: request.category,
        seatNumber,
        seatName: `${request.category}-${seatNumber}`,
        customerName: request.customerName,
        whatsappNumber: request.whatsappNumber ?? null,
        startTime: start.toISOString(),
        endTime: end.toISOString(),
        price: request.price,
        personCount: request.personCount,
        status: startsNow(request.bookingType) ? "running" : "upcoming",
        bookingType: request.bookingType,
        foodOrders: [],
        isPromotionalDiscount: request.usePromotionalDiscount ? 1 : 0,
        isPromotionalBonus: request.usePromotionalBonus ? 1 : 0,
        manualDiscountPercentage: request.manualDiscountPercentage ?? null,
        manualFreeHours: request.manualFreeHours ?? null,
        groupId: request.groupId ?? null,
        groupCode: request.groupCode ?? null,
      });
      await deps.refresh(staleAfter.bookingCreation);
    }
  } catch (error) {
    failed(
      deps,
      "Booking Failed",
      error,
      "Failed to create booking. The seat may already be booked for this time slot.",
      "destructive-purple",
    );
    return false;
  }
  deps.notify({
    title: "Booking Added",
    description: `${seatNames.join(", ")} booked for ${request.customerName}`,
  });
  return true;
}

/** The status the sweep gives a booking at `now`, or null when it keeps its own. */
export function tickedStatus(
  booking: Pick<Booking, "status" | "startTime" | "endTime">,
  now: Date,
): BookingStatus | null {
  if (booking.status === "running" && new Date(booking.endTime).getTime() < now.getTime()) {
    return "expired";
  }
  if (booking.status === "upcoming" && new Date(booking.startTime).getTime() <= now.getTime()) {
    return "running";
  }
  return null;
}

export const SWEEP_MEASURE = "korvinel:status-sweep";

/**
 * One pass of the status ticker. Each booking that changes is read again
 * just before its write and written only when it still has the status read
 * and still qualifies, so a staff action in between is never overwritten.
 */
export async function sweepStatuses(
  bookings: readonly Booking[],
  deps: LifecycleDeps,
): Promise<number> {
  const now = deps.now();
  const started = performance.now();
  const due: Array<[Booking, BookingStatus]> = [];
  for (const booking of bookings) {
    const next = tickedStatus(booking, now);
    if (next) due.push([booking, next]);
  }
  // The pass over the list, without the writes: what every tick costs. Only
  // the latest entry is kept, so a page left open for days holds one.
  performance.clearMeasures(SWEEP_MEASURE);
  performance.measure(SWEEP_MEASURE, { start: started, end: performance.now() });
  let changed = 0;
  for (const [booking, next] of due) {
    try {
      const fresh = await storage.getBookingById(booking.id);
      if (!fresh || fresh.status !== booking.status || tickedStatus(fresh, now) !== next) continue;
      if (next === "expired") {
        deps.playSound("timer");
        deps.notify({
          title: "Timer Expired",
          description: `${booking.seatName} - ${booking.customerName}'s session has ended`,
          variant: "destructive",
        });
      }
      await changeBooking(booking.id, { status: next });
      changed += 1;
    } catch (error) {
      console.error("Failed to update booking status:", error);
    }
  }
  if (changed > 0) await deps.refresh(staleAfter.bookingWrite);
  return changed;
}

async function pause(booking: Booking, deps: LifecycleDeps): Promise<void> {
  const remaining = new Date(booking.endTime).getTime() - deps.now().getTime();
  await changeBooking(booking.id, {
    status: "paused",
    pausedRemainingTime: Math.max(1000, remaining),
  });
}

/** Pause a running booking, resume a paused one; anything else is left alone. */
export async function toggleTimer(booking: Booking, deps: LifecycleDeps): Promise<void> {
  try {
    if (booking.status === "running") {
      await pause(booking, deps);
      deps.notify({ title: "Timer Paused", description: `${booking.seatName} - Session paused` });
    } else if (booking.status === "paused") {
      const end = new Date(deps.now().getTime() + (booking.pausedRemainingTime ?? 0));
      await changeBooking(booking.id, {
        status: "running",
        endTime: end,
        pausedRemainingTime: null,
      });
      deps.notify({ title: "Timer Resumed", description: `${booking.seatName} - Session resumed` });
    } else {
      return;
    }
  } catch (error) {
    failed(deps, "Action Failed", error, "The session could not be changed.");
  }
  await deps.refresh(staleAfter.bookingWrite);
}

/**
 * Pauses each running booking of the group as a single pause does, each with
 * its own toast; a failure is reported for its seat and the others go on.
 * Paused ones stay paused.
 */
export async function pauseGroup(group: readonly Booking[], deps: LifecycleDeps): Promise<void> {
  for (const booking of group.filter((b) => b.status === "running")) {
    try {
      await pause(booking, deps);
      deps.notify({ title: "Timer Paused", description: `${booking.seatName} - Session paused` });
    } catch (error) {
      failed(deps, "Action Failed", error, `${booking.seatName} could not be paused.`);
    }
  }
  await deps.refresh(staleAfter.bookingWrite);
}

function priceText(price: string | number, amount: string): string {
  const total = (Number(price) || 0) + (Number(amount) || 0);
  return total.toFixed(2);
}

/** Extends (or, when ended, starts again) each target; resolves true on success. */
export async function extendSessions(
  targets: readonly Booking[],
  label: string,
  amount: string,
  deps: LifecycleDeps,
): Promise<boolean> {
  const first = targets[0];
  if (!first) return true;
  const added = extensionMinutes(label);
  for (const booking of targets) {
    const patch =
      booking.status === "expired" || booking.status === "completed"
        ? {
            status: "running" as const,
            startTime: new Date(),
            endTime: new Date(Date.now() + added * MINUTE_MS),
            pausedRemainingTime: null,
          }
        : booking.status === "paused"
          ? {
              pausedRemainingTime:
                Math.max(0, booking.pausedRemainingTime ?? 0) + added * MINUTE_MS,
            }
          : { endTime: new Date(new Date(booking.endTime).getTime() + added * MINUTE_MS) };
    try {
      await changeBooking(booking.id, { ...patch, price: priceText(booking.price, amount) });
    } catch (error) {
      failed(
        deps,
        "Upcoming booking conflict",
        error,
        "This booking cannot extend beyond the upcoming booking.",
        "destructive-purple",
      );
      await deps.refresh(staleAfter.bookingWrite);
      return false;
    }
    await deps.refresh(staleAfter.bookingWrite);
  }
  const reactivated = first.status === "expired" || first.status === "completed";
  deps.notify(
    reactivated
      ? {
          title: "Session Reactivated",
          description: `${first.seatName} reactivated with ${label} - ₹${amount} added`,
        }
      : {
          title: "Session Extended",
          description: `${first.seatName} extended by ${label} - ₹${amount} added`,
        },
  );
  return true;
}

/**
 * The end patch: completed and ended now. A booking whose start is not
 * yet past keeps its times, so its end never falls on or before its start.
 */
function endPatch(booking: Booking, now: Date) {
  return new Date(booking.startTime).getTime() >= now.getTime()
    ? { status: "completed" as const }
    : { status: "completed" as const, endTime: now };
}

export async function endSession(booking: Booking, deps: LifecycleDeps): Promise<boolean> {
  let ok = true;
  try {
    await changeBooking(booking.id, endPatch(booking, deps.now()));
    deps.notify({
      title: "Session Ended",
      description: `${booking.seatName} - ${booking.customerName} session ended`,
    });
  } catch (error) {
    ok = false;
    failed(deps, "End Failed", error, "The session could not be ended.");
  }
  await deps.refresh(staleAfter.bookingWrite);
  return ok;
}

const ENDABLE = new Set<string>(["running", "paused", "upcoming"]);

/** The bookings of the group that End All ends: the running, paused and upcoming ones. */
export function endableOf(group: readonly Booking[]): Booking[] {
  return group.filter((b) => ENDABLE.has(b.status));
}

/** Ends the group's running, paused and upcoming bookings; resolves how many ended. */
export async function endGroup(group: readonly Booking[], deps: LifecycleDeps): Promise<number> {
  const now = deps.now();
  const targets = endableOf(group);
  const results = await Promise.allSettled(
    targets.map((b) => changeBooking(b.id, endPatch(b, now))),
  );
  const ended = results.filter((r) => r.status === "fulfilled").length;
  const failure = results.find((r) => r.status === "rejected");
  if (failure) failed(deps, "End Failed", failure.reason, "Some sessions could not be ended.");
  if (ended > 0 || !failure) {
    deps.notify({ title: "Group ended", description: `${ended} sessions ended` });
  }
  await deps.refresh(staleAfter.bookingWrite);
  return ended;
}

export async function deleteSession(booking: Booking, deps: LifecycleDeps): Promise<boolean> {
  let ok = true;
  try {
    await removeBooking(booking.id);
    deps.notify({
      title: "Booking Deleted",
      description: `${booking.seatName} booking removed`,
      variant: "destructive",
    });
  } catch (error) {
    ok = false;
    failed(deps, "Delete Failed", error, "The booking could not be deleted.");
  }
  await deps.refresh(staleAfter.bookingDeletion);
  return ok;
}

export async function deleteGroup(group: readonly Booking[], deps: LifecycleDeps): Promise<number> {
  const results = await Promise.allSettled(group.map((b) => removeBooking(b.id)));
  const removed = results.filter((r) => r.status === "fulfilled").length;
  const failure = results.find((r) => r.status === "rejected");
  if (failure) failed(deps, "Delete Failed", failure.reason, "Some bookings could not be deleted.");
  if (removed > 0 || !failure) {
    deps.notify({
      title: "Group deleted",
      description: `${removed} booking entries removed`,
      variant: "destructive",
    });
  }
  await deps.refresh(staleAfter.bookingDeletion);
  return removed;
}
