// @vitest-environment jsdom
import { QueryClient, QueryClientProvider, useQueryClient } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { AnalyticsUsage } from "@/data/storage/analyticsUsage";
import type { TrafficPredictions } from "@/data/storage/predictionsTraffic";
import { queryKeys } from "@/data/queryKeys";
import { PageShown } from "@/app/navigation/pageShown";
import { RenderErrorBoundary } from "@/app/RenderErrorBoundary";
import { AnalyticsPage, readAnalyticsAhead } from "./AnalyticsPage";

// Every chart the page draws passes through the size-following container:
// counting its renders counts the charts drawn. It also notes the query
// cache it sees, as a chart reading a context above the page would, and
// fails when told to.
const chartDraws = vi.hoisted(() => ({ count: 0, clients: [] as unknown[], failing: false }));
vi.mock("recharts", async (original) => ({
  ...(await original<typeof import("recharts")>()),
  ResponsiveContainer: () => {
    chartDraws.count += 1;
    chartDraws.clients.push(useQueryClient());
    if (chartDraws.failing) throw new Error("the chart could not be drawn");
    return null;
  },
}));
vi.mock("@/app/auth/AuthProvider", () => ({ useAuth: () => ({ isStaff: false }) }));

const usage: AnalyticsUsage = {
  currentOccupancy: 2,
  totalCapacity: 10,
  occupancyRate: 20,
  activeBookings: 2,
  categoryUsage: [{ category: "PC", occupied: 2, total: 10, percentage: 20 }],
  hourlyUsage: [
    { hour: "10:00", bookings: 3, revenue: 450 },
    { hour: "11:00", bookings: 1, revenue: 150 },
  ],
  realtimeData: [{ timestamp: "10:00", occupancy: 2, capacity: 10 }],
  totalRevenue: 600,
  uniqueCustomers: 3,
  avgSessionDuration: 60,
  totalFoodOrders: 1,
  foodRevenue: 20,
};

const predictions: TrafficPredictions = {
  predictions: [{ hour: "10:00", predictedVisitors: 4, confidence: "high" }],
  summary: {
    peakHour: "10:00",
    peakVisitors: 4,
    totalPredictedVisitors: 4,
    averageVisitors: 0,
    insights: [],
  },
  generatedAt: "2026-12-15T10:00:00.000Z",
};

interface Pending {
  key: string;
  resolve: (value: unknown) => void;
}

let reads: Pending[] = [];

/** Answers the oldest read of `key` still waiting. */
async function answer(key: readonly unknown[], value: unknown) {
  const index = reads.findIndex((read) => read.key === key[0]);
  expect(index, `a read of ${String(key[0])}`).toBeGreaterThanOrEqual(0);
  const [read] = reads.splice(index, 1);
  read!.resolve(value);
  await settle();
}

/** Lets the cache tell its observers, which it does a task later. */
const settle = () => act(() => new Promise((settled) => setTimeout(settled, 10)));

function readingClient() {
  return new QueryClient({
    defaultOptions: {
      queries: {
        retry: false,
        staleTime: 30_000,
        queryFn: ({ queryKey }) =>
          new Promise((resolve) => reads.push({ key: String(queryKey[0]), resolve })),
      },
    },
  });
}

function renderPage(client = readingClient()) {
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={client}>
      <RenderErrorBoundary>{children}</RenderErrorBoundary>
    </QueryClientProvider>
  );
  const view = render(
    <PageShown value={true}>
      <AnalyticsPage />
    </PageShown>,
    { wrapper },
  );
  /** The page shown, or kept behind another one, as the router does. */
  const show = (shown: boolean) =>
    view.rerender(
      <PageShown value={shown}>
        <AnalyticsPage />
      </PageShown>,
    );
  return { ...view, show };
}

describe("AnalyticsPage", () => {
  beforeEach(() => {
    reads = [];
    chartDraws.count = 0;
    chartDraws.clients = [];
    chartDraws.failing = false;
  });
  afterEach(() => {
    cleanup();
    vi.restoreAllMocks();
  });

  it("opens on the reads the sidebar started ahead, without asking for them again", async () => {
    const client = readingClient();
    readAnalyticsAhead(client);
    await settle();
    await answer(queryKeys.analyticsUsage("today"), usage);
    await answer(queryKeys.trafficPredictions, predictions);
    // A second press while they are fresh reads nothing.
    readAnalyticsAhead(client);
    await settle();

    renderPage(client);
    await settle();
    expect(reads).toEqual([]);
    expect(screen.getByTestId("text-current-occupancy").textContent).toBe("2/10");
    expect(chartDraws.count).toBe(3);
  });

  it("draws its charts once for a reading, whatever else the page does meanwhile", async () => {
    renderPage();
    await settle();
    await answer(queryKeys.analyticsUsage("today"), usage);
    // The three overview charts.
    expect(chartDraws.count).toBe(3);

    await answer(queryKeys.trafficPredictions, predictions);
    // Refresh spins while it reads and gets the same figures, in new objects.
    fireEvent.click(screen.getByTestId("button-refresh"));
    await settle();
    expect(screen.getByTestId("button-refresh")).toHaveProperty("disabled", true);
    await answer(queryKeys.analyticsUsage("today"), structuredClone(usage));
    expect(screen.getByTestId("button-refresh")).toHaveProperty("disabled", false);
    expect(chartDraws.count).toBe(3);

    // Other bookings by hour: the hourly chart is drawn again, the other two stay.
    fireEvent.click(screen.getByTestId("button-refresh"));
    await settle();
    await answer(queryKeys.analyticsUsage("today"), {
      ...usage,
      hourlyUsage: [{ hour: "10:00", bookings: 4, revenue: 600 }],
    });
    expect(chartDraws.count).toBe(4);
  });

  it("shows the Overview charts again after another tab without drawing them again", async () => {
    renderPage();
    await settle();
    await answer(queryKeys.analyticsUsage("today"), usage);
    fireEvent.mouseDown(screen.getByRole("tab", { name: "Performance" }));
    await settle();
    // The revenue and bookings chart.
    expect(chartDraws.count).toBe(4);
    fireEvent.mouseDown(screen.getByRole("tab", { name: "Overview" }));
    await settle();
    expect(screen.getByTestId("chart-hourly-activity")).toBeTruthy();
    expect(chartDraws.count).toBe(4);
  });

  it("draws its charts within the page: they see what is above it, and a failing one is told", async () => {
    const client = readingClient();
    renderPage(client);
    await settle();
    await answer(queryKeys.analyticsUsage("today"), usage);
    expect(chartDraws.clients).toHaveLength(3);
    expect(chartDraws.clients.every((seen) => seen === client)).toBe(true);

    vi.spyOn(console, "error").mockImplementation(() => {});
    chartDraws.failing = true;
    fireEvent.mouseDown(screen.getByRole("tab", { name: "Performance" }));
    await settle();
    expect(screen.getByTestId("screen-render-error").textContent).toContain(
      "the chart could not be drawn",
    );
  });

  it("kept behind another page, reads nothing until it is shown again", async () => {
    const client = readingClient();
    const view = renderPage(client);
    await settle();
    await answer(queryKeys.analyticsUsage("today"), usage);
    await answer(queryKeys.trafficPredictions, predictions);

    view.show(false);
    // What would read a shown page's figures again: the window's focus, say.
    await act(() => client.invalidateQueries());
    await settle();
    expect(reads).toEqual([]);

    view.show(true);
    await settle();
    expect(reads.map((read) => read.key).sort()).toEqual(
      [queryKeys.analyticsUsage("today")[0], queryKeys.trafficPredictions[0]].sort(),
    );
  });

  it("opened again after another page, opens on the Overview tab with the charts it drew", async () => {
    const view = renderPage();
    await settle();
    await answer(queryKeys.analyticsUsage("today"), usage);
    fireEvent.mouseDown(screen.getByRole("tab", { name: "Performance" }));
    await settle();
    const drawn = chartDraws.count;

    view.show(false);
    view.show(true);
    await settle();
    expect(screen.getByRole("tab", { name: "Overview" }).getAttribute("aria-selected")).toBe(
      "true",
    );
    expect(screen.getByTestId("chart-hourly-activity")).toBeTruthy();
    expect(chartDraws.count).toBe(drawn);
  });
});
