// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import { act, cleanup, render, screen, waitFor } from "@testing-library/react";

async function freshKit() {
  vi.resetModules();
  const [{ ToasterOnDemand, preloadToaster }, store] = await Promise.all([
    import("./toaster-on-demand"),
    import("./toast-store"),
  ]);
  return { ToasterOnDemand, preloadToaster, store };
}

describe("ToasterOnDemand", () => {
  afterEach(cleanup);

  it("draws nothing until the first toast, then shows it and stays when it is gone", async () => {
    const { ToasterOnDemand, store } = await freshKit();
    const { container } = render(<ToasterOnDemand />);
    expect(container.innerHTML).toBe("");
    act(() => {
      store.toast({ title: "Invalid username or password" });
    });
    expect(await screen.findByText("Invalid username or password")).toBeTruthy();
    act(() => {
      store.dismissToast();
    });
    act(() => {
      store.toast({ title: "Locked" });
    });
    expect(await screen.findByText("Locked")).toBeTruthy();
    expect(document.querySelectorAll("[data-radix-toast-viewport], ol").length).toBeGreaterThan(0);
  });

  it("shows a toast raised before it was mounted", async () => {
    const { ToasterOnDemand, store } = await freshKit();
    store.toast({ title: "Past food sales reconciled" });
    render(<ToasterOnDemand />);
    expect(await screen.findByText("Past food sales reconciled")).toBeTruthy();
  });

  it("once its code is loaded ahead, shows the first toast in the render that raised it", async () => {
    const { ToasterOnDemand, preloadToaster, store } = await freshKit();
    const { container } = render(<ToasterOnDemand />);
    await act(() => preloadToaster());
    await waitFor(() => expect(container.querySelector("ol")).not.toBeNull());
    act(() => {
      store.toast({ title: "Not saved: disk I/O error" });
    });
    expect(screen.getByText("Not saved: disk I/O error")).toBeTruthy();
  });
});
