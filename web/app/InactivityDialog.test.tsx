// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { InactivityDialog } from "./InactivityDialog";

const MINUTE = 60_000;
const advance = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
const dialogShown = () => screen.queryByTestId("dialog-inactivity-refresh") !== null;
const input = () =>
  act(() => {
    window.dispatchEvent(new Event("mousemove"));
  });

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("InactivityDialog", () => {
  it("opens at the first minute check after 15 minutes without input", async () => {
    render(<InactivityDialog />);
    await advance(15 * MINUTE);
    expect(dialogShown()).toBe(false);
    await advance(MINUTE);
    expect(dialogShown()).toBe(true);
    expect(screen.getByText("Session Inactive")).toBeTruthy();
  });

  it("input at 14 minutes starts the period again", async () => {
    render(<InactivityDialog />);
    await advance(14 * MINUTE);
    await input();
    await advance(14 * MINUTE);
    expect(dialogShown()).toBe(false);
    await advance(2 * MINUTE);
    expect(dialogShown()).toBe(true);
  });

  it("opens at the first input after the limit, and further input leaves it open", async () => {
    render(<InactivityDialog />);
    // Keep the minute checks from seeing the gap: jump the clock only.
    vi.setSystemTime(Date.now() + 15 * MINUTE + 1);
    await input();
    expect(dialogShown()).toBe(true);
    await input();
    await advance(30 * MINUTE);
    expect(dialogShown()).toBe(true);
  });
});
