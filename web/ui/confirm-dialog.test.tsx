// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { ConfirmDialog, type ConfirmDialogProps } from "./confirm-dialog";

type Options = Partial<Omit<ConfirmDialogProps, "open" | "onOpenChange">>;

function Harness({ onClose, ...options }: Options & { onClose: () => void }) {
  const [open, setOpen] = useState(true);
  return (
    <ConfirmDialog
      title="Delete Food Item"
      description="Are you sure? This action cannot be undone."
      confirmLabel="Delete"
      pendingLabel="Deleting..."
      onConfirm={() => {}}
      testId="dialog-under-test"
      cancelTestId="button-cancel"
      confirmTestId="button-confirm"
      {...options}
      open={open}
      onOpenChange={(next) => {
        setOpen(next);
        if (!next) onClose();
      }}
    />
  );
}

function show(options: Options = {}) {
  const onConfirm = vi.fn();
  const onClose = vi.fn();
  render(<Harness onConfirm={onConfirm} onClose={onClose} {...options} />);
  return { onConfirm, onClose, confirm: screen.getByTestId("button-confirm") };
}

describe("ConfirmDialog", () => {
  afterEach(cleanup);

  it.each([
    {
      state: "destructive",
      options: { destructive: true },
      label: "Delete",
      fill: "bg-destructive",
      runs: true,
    },
    {
      state: "destructive and pending",
      options: { destructive: true, pending: true },
      label: "Deleting...",
      fill: "bg-destructive",
      runs: false,
    },
    { state: "plain", options: {}, label: "Delete", fill: "bg-primary", runs: true },
    {
      state: "plain and pending",
      options: { pending: true },
      label: "Deleting...",
      fill: "bg-primary",
      runs: false,
    },
  ])("$state: confirm shows $label on $fill and runs: $runs", ({ options, label, fill, runs }) => {
    const { onConfirm, onClose, confirm } = show(options);
    expect(confirm.textContent).toBe(label);
    expect(confirm.className.split(" ")).toContain(fill);
    expect((confirm as HTMLButtonElement).disabled).toBe(!runs);
    fireEvent.click(confirm);
    expect(onConfirm).toHaveBeenCalledTimes(runs ? 1 : 0);
    expect(onClose).not.toHaveBeenCalled();
  });

  it.each([
    { way: "Escape", close: () => fireEvent.keyDown(document.activeElement!, { key: "Escape" }) },
    { way: "Cancel", close: () => fireEvent.click(screen.getByTestId("button-cancel")) },
  ])("closes by $way without running the action", ({ close }) => {
    const { onConfirm, onClose } = show({ destructive: true });
    close();
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(onConfirm).not.toHaveBeenCalled();
    expect(screen.queryByTestId("dialog-under-test")).toBeNull();
  });

  it("shows the question and what follows it in a panel of its own slot", () => {
    render(
      <ConfirmDialog
        open
        onOpenChange={() => {}}
        title="Delete Staff Member"
        description="This action cannot be undone."
        confirmLabel="Delete Staff"
        onConfirm={() => {}}
      >
        <p>
          You are about to delete <strong>ravi</strong>.
        </p>
      </ConfirmDialog>,
    );
    const panel = screen.getByRole("dialog", { name: "Delete Staff Member" });
    expect(panel.getAttribute("data-slot")).toBe("confirm-dialog");
    expect(screen.getByRole("dialog", { description: "This action cannot be undone." })).toBe(
      panel,
    );
    expect(panel.textContent).toContain("You are about to delete ravi.");
    expect(screen.getByRole("button", { name: "Cancel" })).toBeTruthy();
  });
});

// The primitive starts listening for outside presses one task after opening.
const nextTask = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));

describe("ConfirmDialog as an alert", () => {
  afterEach(cleanup);

  it("is an alert dialog with the icon before its title, Cancel focused, no close button, and a press outside leaves it open", async () => {
    const { onClose } = show({ alert: true, icon: <svg data-testid="title-icon" /> });
    const panel = screen.getByRole("alertdialog", { name: "Delete Food Item" });
    expect(panel.getAttribute("data-slot")).toBe("confirm-dialog");
    expect(screen.getByRole("heading").firstElementChild).toBe(screen.getByTestId("title-icon"));
    expect(document.activeElement).toBe(screen.getByTestId("button-cancel"));
    expect(screen.queryByText("Close")).toBeNull();
    await nextTask();
    await userEvent.pointer({
      keys: "[MouseLeft]",
      target: document.querySelector<HTMLElement>('[data-slot="alert-dialog-overlay"]')!,
    });
    await nextTask();
    expect(onClose).not.toHaveBeenCalled();
    expect(panel.getAttribute("data-state")).toBe("open");
  });

  it.each([
    { way: "Escape", close: () => fireEvent.keyDown(document.activeElement!, { key: "Escape" }) },
    { way: "Cancel", close: () => fireEvent.click(screen.getByTestId("button-cancel")) },
  ])("closes by $way without running the action", ({ close }) => {
    const { onConfirm, onClose } = show({ alert: true, destructive: true });
    close();
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(onConfirm).not.toHaveBeenCalled();
    expect(screen.queryByTestId("dialog-under-test")).toBeNull();
  });
});

describe("ConfirmDialog kept open while pending", () => {
  afterEach(cleanup);

  const escape = () => fireEvent.keyDown(document.activeElement!, { key: "Escape" });
  const cancel = () => fireEvent.click(screen.getByTestId("button-cancel"));
  const closeButton = () => fireEvent.click(screen.getByText("Close"));

  it.each([
    { frame: "alert", alert: true, way: "Escape", close: escape },
    { frame: "alert", alert: true, way: "Cancel", close: cancel },
    { frame: "dialog", alert: false, way: "Escape", close: escape },
    { frame: "dialog", alert: false, way: "Cancel", close: cancel },
    { frame: "dialog", alert: false, way: "the close button", close: closeButton },
  ])(
    "$frame: $way leaves it open while pending, and closes it once the write has ended",
    ({ alert, close }) => {
      const onClose = vi.fn();
      const options = { alert, destructive: true, keepOpenWhilePending: true };
      const { rerender } = render(<Harness onClose={onClose} {...options} pending />);
      expect((screen.getByTestId("button-cancel") as HTMLButtonElement).disabled).toBe(true);
      close();
      expect(onClose).not.toHaveBeenCalled();
      expect(screen.getByTestId("dialog-under-test")).toBeTruthy();

      rerender(<Harness onClose={onClose} {...options} pending={false} />);
      expect((screen.getByTestId("button-cancel") as HTMLButtonElement).disabled).toBe(false);
      close();
      expect(onClose).toHaveBeenCalledTimes(1);
      expect(screen.queryByTestId("dialog-under-test")).toBeNull();
    },
  );

  it("without it, Cancel still closes while pending", () => {
    const { onClose } = show({ alert: true, pending: true });
    expect((screen.getByTestId("button-cancel") as HTMLButtonElement).disabled).toBe(false);
    fireEvent.click(screen.getByTestId("button-cancel"));
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
