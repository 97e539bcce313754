// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { SetupCompleteScreen } from "./SetupCompleteScreen";

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("SetupCompleteScreen", () => {
  it("moves on by itself after 5.5 s", () => {
    const onContinue = vi.fn();
    render(<SetupCompleteScreen username="Raj" onContinue={onContinue} />);
    expect(screen.getByTestId("text-setup-username").textContent).toBe("Raj");
    act(() => void vi.advanceTimersByTime(5499));
    expect(onContinue).not.toHaveBeenCalled();
    act(() => void vi.advanceTimersByTime(1));
    expect(onContinue).toHaveBeenCalledTimes(1);
  });

  it("moves on once when the button is pressed before the timer runs out", () => {
    const onContinue = vi.fn();
    render(<SetupCompleteScreen username="Raj" onContinue={onContinue} />);
    act(() => void vi.advanceTimersByTime(2000));
    fireEvent.click(screen.getByTestId("button-continue-to-login"));
    fireEvent.click(screen.getByTestId("button-continue-to-login"));
    act(() => void vi.advanceTimersByTime(6000));
    expect(onContinue).toHaveBeenCalledTimes(1);
  });
});
