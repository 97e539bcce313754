// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Booking } from "@/data/records";
import { BookingList, type BookingListProps } from "./BookingList";
import { VIEW_MODE_KEY } from "./bookingViewMode";

const at = (hhmm: string) => new Date(`2026-12-15T${hhmm}:00+05:30`);

function booking(id: string, fields: Partial<Booking> = {}): Booking {
  return {
    id,
    bookingCode: "",
    groupId: null,
    groupCode: null,
    category: "PC",
    seatNumber: 1,
    seatName: `PC-${id}`,
    customerName: "Asha",
    whatsappNumber: null,
    startTime: at("10:00"),
    endTime: at("23:00"),
    price: "100",
    status: "running",
    bookingType: ["walk-in"],
    personCount: 1,
    foodOrders: [],
    ...fields,
  } as Booking;
}

function show(props: Partial<BookingListProps> & { bookings: Booking[] }) {
  const client = new QueryClient({
    defaultOptions: { queries: { queryFn: () => Promise.resolve([]), retry: false } },
  });
  return render(
    <QueryClientProvider client={client}>
      <BookingList {...props} />
    </QueryClientProvider>,
  );
}

beforeEach(() => {
  localStorage.clear();
  window.matchMedia = vi.fn().mockReturnValue({ matches: false }) as never;
});
afterEach(cleanup);

describe("BookingList", () => {
  const group = [
    booking("1", { groupId: "G1", groupCode: "GRP-ONE", whatsappNumber: "9876500001" }),
    booking("2", { groupId: "G1", groupCode: "GRP-ONE", status: "paused", price: "50" }),
  ];
  const loose = [
    booking("3", { groupId: "G2" }),
    booking("4", { customerName: "Pending customer" }),
  ];

  it("heads groups by code or as a group session, single bookings by seat", () => {
    show({ bookings: [...group, ...loose] });
    expect(screen.getByTestId("text-header-G1").textContent).toBe("Group: GRP-ONE");
    expect(screen.getByTestId("text-total-G1").textContent).toBe("Total: ₹150");
    expect(screen.getByTestId("text-header-G2").textContent).toBe("Group Session");
    expect(screen.getByTestId("text-header-4").textContent).toBe("PC-4");
    expect(within(screen.getByTestId("session-block-4")).queryByText(/Devices?:/)).toBeNull();
    expect(screen.getByTestId("text-whatsapp-4").textContent).toBe("Pending");
    expect(screen.getAllByTestId("button-fill-details-4").length).toBeGreaterThan(0);
  });

  it("keeps a group whole when one member's phone matches", () => {
    show({ bookings: [...group, ...loose] });
    fireEvent.change(screen.getByTestId("input-search-bookings"), {
      target: { value: "500001" },
    });
    expect(screen.getByTestId("row-booking-2")).toBeTruthy();
    expect(screen.queryByTestId("session-block-4")).toBeNull();
    fireEvent.change(screen.getByTestId("input-search-bookings"), { target: { value: "zzz" } });
    expect(screen.getByText("No bookings found")).toBeTruthy();
  });

  it("toggles the unselected members from the entry box, and each row alone", () => {
    const onToggleSelection = vi.fn();
    show({ bookings: group, selectedBookings: ["2"], onToggleSelection });
    fireEvent.click(screen.getByTestId("checkbox-session-G1"));
    expect(onToggleSelection.mock.calls).toEqual([["1"]]);
    fireEvent.click(screen.getByTestId("checkbox-booking-2"));
    expect(onToggleSelection.mock.calls).toEqual([["1"], ["2"]]);
  });

  it("remembers the card layout across showings", () => {
    const first = show({ bookings: group });
    fireEvent.click(screen.getByTestId("button-card-view"));
    expect(screen.getByTestId("session-card-G1")).toBeTruthy();
    first.unmount();
    expect(localStorage.getItem(VIEW_MODE_KEY)).toBe("card");
    show({ bookings: group });
    expect(screen.getByTestId("badge-group-G1").textContent).toBe("Group: GRP-ONE");
  });

  it.each([
    ["without a group pause, pauses each running booking only", false, [["1"]]],
    ["with a group pause, hands over every id", true, [[["1", "2"]]]],
  ])("Pause All %s", (_, many, calls) => {
    const onStopTimer = vi.fn();
    const onStopTimerMany = vi.fn();
    show({ bookings: group, onStopTimer, ...(many ? { onStopTimerMany } : {}) });
    fireEvent.keyDown(screen.getByTestId("button-actions-session-G1"), { key: "Enter" });
    fireEvent.click(screen.getByText("Pause All"));
    expect((many ? onStopTimerMany : onStopTimer).mock.calls).toEqual(calls);
    expect(screen.queryByText("Delete Entry (All)")).toBeNull();
  });
});
