// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { INSTALL_DISMISSED_KEY, InstallPrompt } from "./InstallPrompt";

function offerInstall(outcome: "accepted" | "dismissed" = "accepted") {
  const event = Object.assign(new Event("beforeinstallprompt", { cancelable: true }), {
    prompt: vi.fn(async () => {}),
    userChoice: Promise.resolve({ outcome }),
  });
  act(() => {
    window.dispatchEvent(event);
  });
  return event;
}

const shown = () => screen.queryByTestId("dialog-install-prompt") !== null;

beforeEach(() => {
  vi.useFakeTimers();
  sessionStorage.clear();
  window.matchMedia ??= (() => ({ matches: false })) as unknown as typeof window.matchMedia;
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("InstallPrompt", () => {
  it("opens 2 s after installation becomes possible; Not Now remembers it for the session", () => {
    const onClose = vi.fn();
    render(<InstallPrompt onClose={onClose} />);
    expect(shown()).toBe(false);
    const event = offerInstall();
    expect(event.defaultPrevented).toBe(true);
    act(() => {
      vi.advanceTimersByTime(1999);
    });
    expect(shown()).toBe(false);
    act(() => {
      vi.advanceTimersByTime(1);
    });
    expect(shown()).toBe(true);
    fireEvent.click(screen.getByTestId("button-dismiss-install"));
    expect(sessionStorage.getItem(INSTALL_DISMISSED_KEY)).toBe("true");
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(shown()).toBe(false);
  });

  it("never shows once dismissed in this session", () => {
    sessionStorage.setItem(INSTALL_DISMISSED_KEY, "true");
    render(<InstallPrompt />);
    offerInstall();
    act(() => {
      vi.advanceTimersByTime(5000);
    });
    expect(shown()).toBe(false);
  });

  it("Install App shows the browser's prompt and closes when accepted", async () => {
    const onClose = vi.fn();
    render(<InstallPrompt onClose={onClose} />);
    const event = offerInstall("accepted");
    act(() => {
      vi.advanceTimersByTime(2000);
    });
    await act(async () => {
      fireEvent.click(screen.getByTestId("button-install-app"));
    });
    expect(event.prompt).toHaveBeenCalledTimes(1);
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(shown()).toBe(false);
  });
});
