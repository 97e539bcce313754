// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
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
