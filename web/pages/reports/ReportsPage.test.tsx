// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen } from "@testing-library/react";
import { createElement, type ComponentProps } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { queryKeys } from "@/data/queryKeys";
import type { ReportsHistoryRow, ReportsStats } from "@/data/storage/reports";
import { REPORT_COLUMNS_KEY } from "./reportColumns";
import { ReportsPage } from "./ReportsPage";

// Every drawing of the page draws its seven figure cards.
const drawn = vi.hoisted(() => ({ cards: 0 }));
vi.mock("./RevenueStatCard", async (importOriginal) => {
  const real = await importOriginal<typeof import("./RevenueStatCard")>();
  return {
    RevenueStatCard: (props: ComponentProps<typeof real.RevenueStatCard>) => {
      drawn.cards += 1;
      return createElement(real.RevenueStatCard, props);
    },
  };
});
vi.mock("@/app/auth/AuthProvider", () => ({ useAuth: () => ({ user: { username: "admin" } }) }));
vi.mock("@/app/clock/useServerClock", () => ({
  useServerClock: () => ({ isReady: true, getTime: () => new Date() }),
}));

const stats: ReportsStats = {
  totalRevenue: 300,
  totalFoodRevenue: 0,
  totalSessions: 1,
  avgSessionMinutes: 60,
};
const row: ReportsHistoryRow = {
  id: "h1",
  bookingId: "b1",
  date: "05 Jan 2025, 03:30 pm",
  archivedAt: "2025-01-05T10:00:00.000Z",
  groupId: null,
  seatName: "PC-1",
  customerName: "Asha",
  duration: "1h 0m",
  price: "300",
  foodAmount: 0,
  totalAmount: 300,
  paymentMethod: "cash",
  paymentStatus: "paid",
  cashAmount: "300",
  upiAmount: null,
  cardAmount: null,
  discount: null,
  bonus: null,
  discountApplied: null,
  bonusHoursApplied: "1",
};

afterEach(() => {
  cleanup();
  window.localStorage.clear();
});

describe("the reports page", () => {
  it.each([
    ["no stored column choice", null],
    ["a stored one", JSON.stringify(["date", "duration", "bonus"])],
  ])("opens over today's read figures in one drawing, with %s", (_, stored) => {
    if (stored) window.localStorage.setItem(REPORT_COLUMNS_KEY, stored);
    const client = new QueryClient({ defaultOptions: { queries: { staleTime: Infinity } } });
    client.setQueryData(queryKeys.reportsStats("daily", "", "", ""), stats);
    client.setQueryData(queryKeys.reportsHistory("daily", "", "", ""), [row]);
    drawn.cards = 0;
    render(
      <QueryClientProvider client={client}>
        <ReportsPage />
      </QueryClientProvider>,
    );
    expect(screen.getByTestId("text-customer-h1").textContent).toBe("Asha");
    // The stored choice is drawn from the first: the optional columns it names are there.
    expect(screen.queryByTestId("text-duration-h1") !== null).toBe(stored !== null);
    expect(drawn.cards).toBe(7);
  });
});
