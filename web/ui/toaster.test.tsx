// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";

async function freshKit() {
  vi.resetModules();
  const [{ Toaster }, store] = await Promise.all([import("./toaster"), import("./toast-store")]);
  return { Toaster, store };
}

describe("Toaster", () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
  });

  it("shows toasts raised before it was mounted while they are still open", async () => {
    const { Toaster, store } = await freshKit();
    store.toast({ title: "Database opened", description: "Ready." });
    store.toast({ title: "Closed already" }).dismiss();
    render(<Toaster />);
    expect(screen.getByText("Database opened")).toBeTruthy();
    expect(screen.getByText("Ready.")).toBeTruthy();
    expect(screen.queryByText("Closed already")).toBeNull();
  });

  it("its close button dismisses the toast in the store", async () => {
    const { Toaster, store } = await freshKit();
    render(<Toaster />);
    act(() => {
      store.toast({ title: "Payment failed", variant: "destructive" });
    });
    const shown = screen.getByText("Payment failed").closest("li")!;
    expect(shown.className).toContain("bg-destructive");
    fireEvent.click(shown.querySelector("[toast-close]")!);
    expect(store.getToasts()[0]?.open).toBe(false);
    act(() => {
      vi.advanceTimersByTime(5000);
    });
    expect(store.getToasts()).toEqual([]);
    expect(screen.queryByText("Payment failed")).toBeNull();
  });

  it.each<[variant: "destructive" | "destructive-purple", fill: string]>([
    ["destructive", "bg-destructive"],
    ["destructive-purple", "bg-purple-950"],
  ])("gives a %s toast its fill and the destructive controls", async (variant, fill) => {
    const { Toaster, store } = await freshKit();
    render(<Toaster />);
    act(() => {
      store.toast({ title: "Booking Failed", variant });
    });
    const shown = screen.getByText("Booking Failed").closest("li")!;
    expect(shown.className.split(" ")).toEqual(expect.arrayContaining(["destructive", fill]));
  });

  it("hovering does not hold a toast open past 5 s", async () => {
    const { Toaster, store } = await freshKit();
    render(<Toaster />);
    act(() => {
      store.toast({ title: "Saved" });
    });
    fireEvent.pointerMove(screen.getByText("Saved"));
    fireEvent.mouseEnter(screen.getByText("Saved").closest("li")!);
    act(() => {
      vi.advanceTimersByTime(5000);
    });
    expect(store.getToasts()[0]?.open).toBe(false);
  });
});
