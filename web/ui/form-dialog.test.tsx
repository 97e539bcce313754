// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { FormDialog, type FormDialogProps } from "./form-dialog";

type Options = Partial<Omit<FormDialogProps, "open" | "onOpenChange">>;

/** Holds the open state as a page does, closing when the dialog asks. */
function Harness({ onClose, ...options }: Options & { onClose: () => void }) {
  const [open, setOpen] = useState(true);
  return (
    <FormDialog
      title="Add Expense"
      description="Record a new business expense"
      submitLabel="Add Expense"
      pendingLabel="Adding..."
      onSubmit={() => {}}
      testId="dialog-under-test"
      cancelTestId="button-cancel"
      submitTestId="button-submit"
      {...options}
      open={open}
      onOpenChange={(next) => {
        setOpen(next);
        if (!next) onClose();
      }}
    >
      <input aria-label="Amount" data-testid="input-amount" />
    </FormDialog>
  );
}

function show(options: Options = {}) {
  const onSubmit = vi.fn();
  const onClose = vi.fn();
  render(<Harness onSubmit={onSubmit} onClose={onClose} {...options} />);
  return { onSubmit, onClose, submit: screen.getByTestId("button-submit") };
}

describe("FormDialog", () => {
  afterEach(cleanup);

  it.each([
    { state: "ready", options: {}, label: "Add Expense", sends: true },
    { state: "pending", options: { pending: true }, label: "Adding...", sends: false },
    {
      state: "pending without a pending label",
      options: { pending: true, pendingLabel: undefined },
      label: "Add Expense",
      sends: false,
    },
    { state: "disabled", options: { disabled: true }, label: "Add Expense", sends: false },
  ])("$state: submit shows $label and sends: $sends", ({ options, label, sends }) => {
    const { onSubmit, onClose, submit } = show(options);
    expect(submit.textContent).toBe(label);
    expect((submit as HTMLButtonElement).disabled).toBe(!sends);
    fireEvent.click(submit);
    expect(onSubmit).toHaveBeenCalledTimes(sends ? 1 : 0);
    // Submitting leaves closing to the page, once its write has succeeded.
    expect(onClose).not.toHaveBeenCalled();
  });

  it.each([
    { variant: "plain", destructive: false, has: "bg-primary", lacks: "bg-destructive" },
    { variant: "destructive", destructive: true, has: "bg-destructive", lacks: "bg-primary" },
  ])("a $variant submit button", ({ destructive, has, lacks }) => {
    const { submit } = show({ destructive });
    expect(submit.className.split(" ")).toContain(has);
    expect(submit.className.split(" ")).not.toContain(lacks);
  });

  it.each([
    { way: "Escape", close: () => fireEvent.keyDown(document.activeElement!, { key: "Escape" }) },
    { way: "Cancel", close: () => fireEvent.click(screen.getByTestId("button-cancel")) },
    { way: "the close button", close: () => fireEvent.click(screen.getByText("Close")) },
  ])("closes by $way without submitting", ({ close }) => {
    const { onSubmit, onClose } = show();
    expect(screen.getByTestId("dialog-under-test").getAttribute("data-state")).toBe("open");
    close();
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(onSubmit).not.toHaveBeenCalled();
    expect(screen.queryByTestId("dialog-under-test")).toBeNull();
  });

  it("names its panel and shows its title, description, fields and labels", () => {
    show({ cancelLabel: "Keep it", className: "max-h-[90vh]" });
    const panel = screen.getByRole("dialog", { name: "Add Expense" });
    expect(panel.getAttribute("data-slot")).toBe("form-dialog");
    expect(panel.className.split(" ")).toContain("max-h-[90vh]");
    expect(screen.getByText("Record a new business expense")).toBeTruthy();
    expect(panel.contains(screen.getByTestId("input-amount"))).toBe(true);
    expect(screen.getByTestId("button-cancel").textContent).toBe("Keep it");
  });

  describe("without submitOnEnter", () => {
    it("Enter in a field sends nothing, and the buttons submit no form", async () => {
      const { onSubmit, submit } = show();
      await userEvent.type(screen.getByTestId("input-amount"), "12{Enter}");
      expect(onSubmit).not.toHaveBeenCalled();
      expect(submit.closest("form")).toBeNull();
    });
  });

  describe("with submitOnEnter", () => {
    it.each([
      { state: "ready", options: {}, sends: 1 },
      { state: "pending", options: { pending: true }, sends: 0 },
      { state: "disabled", options: { disabled: true }, sends: 0 },
    ])("Enter in a field when $state sends $sends time(s)", async ({ options, sends }) => {
      const { onSubmit } = show({ submitOnEnter: true, ...options });
      await userEvent.type(screen.getByTestId("input-amount"), "12{Enter}");
      expect(onSubmit).toHaveBeenCalledTimes(sends);
    });

    it("the submit button sends once and Cancel closes without sending", () => {
      const { onSubmit, onClose, submit } = show({ submitOnEnter: true });
      fireEvent.click(submit);
      expect(onSubmit).toHaveBeenCalledTimes(1);
      fireEvent.click(screen.getByTestId("button-cancel"));
      expect(onSubmit).toHaveBeenCalledTimes(1);
      expect(onClose).toHaveBeenCalledTimes(1);
    });
  });
});
