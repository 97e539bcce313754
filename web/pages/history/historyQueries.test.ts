import { QueryClient } from "@tanstack/react-query";
import { afterEach, describe, expect, it, vi } from "vitest";
import { queryKeys } from "@/data/queryKeys";
import { storage } from "@/data/storage";
import { OPENING_GROUPS, readHistoryAhead } from "./historyQueries";

afterEach(() => vi.restoreAllMocks());

describe("the history page's reads started ahead", () => {
  it.each([
    ["nothing is cached", undefined, 0, ["opening"]],
    ["the whole history is cached and stale", [], 60_000, ["whole"]],
    ["the whole history is cached and fresh", [], 0, []],
  ])("reads what the page opens on when %s", async (_, cached, age, expected) => {
    const read: string[] = [];
    vi.spyOn(storage, "getBookingHistoryOpening").mockImplementation(async (groups) => {
      expect(groups).toBe(OPENING_GROUPS);
      read.push("opening");
      return { bookings: 0, groups: 0, entries: [] };
    });
    vi.spyOn(storage, "getBookingHistory").mockImplementation(async () => {
      read.push("whole");
      return [];
    });
    const client = new QueryClient({ defaultOptions: { queries: { staleTime: 30_000 } } });
    if (cached) {
      client.setQueryData(queryKeys.bookingHistory, cached, { updatedAt: Date.now() - age });
    }
    readHistoryAhead(client);
    await vi.waitFor(() => expect(client.isFetching()).toBe(0));
    expect(read).toEqual(expected);
  });
});
