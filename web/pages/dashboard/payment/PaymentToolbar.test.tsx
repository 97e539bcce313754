// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import type { Booking } from "@/data/records";
import { dismissToast, subscribeToToasts } from "@/ui/toast-store";
import { useBookingSelection } from "./PaymentToolbar";

const booking = (id: string, groupId: string | null) =>
  ({ id, groupId, seatName: `PC-${id}` }) as Booking;

afterEach(() => dismissToast());

describe("the dashboard's selection", () => {
  it("refuses a whole group after a single booking with one toast, and again on the next try", async () => {
    const bookings = [booking("1", null), booking("2", "G"), booking("3", "G"), booking("4", "G")];
    const { result } = renderHook(() => useBookingSelection(bookings));
    const said = new Map<string, string>();
    const stop = subscribeToToasts((list) => {
      for (const t of list) if (!said.has(t.id)) said.set(t.id, String(t.title));
    });
    act(() => result.current.toggle("1"));
    // What the group's check box does: one toggle per member, in one pass.
    act(() => ["2", "3", "4"].forEach((id) => result.current.toggle(id)));
    await Promise.resolve();
    act(() => result.current.toggle("2"));
    stop();
    expect([...said.values()]).toEqual([
      "Select one group at a time",
      "Select one group at a time",
    ]);
    expect(result.current.selectedIds).toEqual(["1"]);
  });
});
