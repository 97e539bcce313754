// @vitest-environment jsdom
// The dashboard's closed dialogs read what only their open forms need (the
// price lists, the food catalogue, the device list) after the page around
// them has been drawn, not while it is being drawn; opened before that, a
// dialog reads at once.
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, render } from "@testing-library/react";
import type { ReactElement } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { AddBookingDialog } from "@/pages/bookings/AddBookingDialog";
import { SeatChangeDialog } from "@/pages/bookings/SeatChangeDialog";
import { AddFoodToBookingDialog } from "./sessionDialogs/AddFoodToBookingDialog";
import { ExtendSessionDialog } from "./sessionDialogs/ExtendSessionDialog";

const loadPricingConfigs = vi.hoisted(() => vi.fn(() => Promise.resolve([])));
vi.mock("@/pages/bookings/bookingHelpers", async (original) => ({
  ...(await original<typeof import("@/pages/bookings/bookingHelpers")>()),
  loadPricingConfigs,
}));

const nothing = () => {};

// Each dialog, closed or open, and the keys it reads.
const dialogs: [string, (open: boolean) => ReactElement, string[][]][] = [
  [
    "add booking",
    (open) => (
      <AddBookingDialog
        open={open}
        onOpenChange={nothing}
        onConfirm={nothing}
        availableSeats={[]}
      />
    ),
    [["/api/pricing-config"], ["/api/happy-hours-config"], ["/api/happy-hours-pricing"]],
  ],
  [
    "extend session",
    (open) => (
      <ExtendSessionDialog open={open} onOpenChange={nothing} seatName="PC-1" onConfirm={nothing} />
    ),
    [["/api/pricing-config"]],
  ],
  [
    "add food",
    (open) => (
      <AddFoodToBookingDialog
        open={open}
        onOpenChange={nothing}
        bookingId="b1"
        seatName="PC-1"
        customerName="Asha"
        onConfirm={() => Promise.resolve()}
      />
    ),
    [["/api/food-items"]],
  ],
  [
    "seat change",
    (open) => (
      <SeatChangeDialog
        target={
          open
            ? { bookingId: "b1", currentSeat: "PC-1", category: "PC", start: null, end: null }
            : null
        }
        bookings={[]}
        onClose={nothing}
        onChanged={nothing}
      />
    ),
    [["/api/device-config"]],
  ],
];

let read: string[][];

function show(dialog: ReactElement) {
  const client = new QueryClient({
    defaultOptions: {
      queries: {
        retry: false,
        queryFn: ({ queryKey }) => {
          read.push(queryKey as string[]);
          return Promise.resolve([]);
        },
      },
    },
  });
  loadPricingConfigs.mockImplementation(() => {
    read.push(["/api/pricing-config"]);
    return Promise.resolve([]);
  });
  return render(<QueryClientProvider client={client}>{dialog}</QueryClientProvider>);
}

const nextFrame = () =>
  act(
    () =>
      new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(() => resolve(), 0))),
  );

beforeEach(() => {
  read = [];
});
afterEach(cleanup);

describe.each(dialogs)("the %s dialog", (_name, dialog, keys) => {
  it("reads nothing while the page around it is drawn, and its lists once it has been", async () => {
    show(dialog(false));
    await act(() => Promise.resolve());
    expect(read).toEqual([]);
    await nextFrame();
    await nextFrame();
    expect(read).toEqual(expect.arrayContaining(keys));
  });

  it("reads its lists at once when it is open from the start", async () => {
    show(dialog(true));
    await act(() => Promise.resolve());
    expect(read).toEqual(expect.arrayContaining(keys));
  });
});
