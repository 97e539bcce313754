// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { Dialog, DialogContent, DialogDescription, DialogTitle } from "./dialog";

// The primitive starts listening for outside presses one task after opening.
const nextTask = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));

function DialogInsideClickableRow({ onRowPress }: { onRowPress: () => void }) {
  return (
    <div onPointerDown={onRowPress}>
      <Dialog defaultOpen>
        <DialogContent>
          <DialogTitle>Extend session</DialogTitle>
          <DialogDescription>Pick the extra time.</DialogDescription>
        </DialogContent>
      </Dialog>
    </div>
  );
}

describe("DialogContent", () => {
  afterEach(cleanup);

  it("keeps presses inside it from the page behind, yet the next press outside still closes it", async () => {
    const user = userEvent.setup();
    const onRowPress = vi.fn();
    render(<DialogInsideClickableRow onRowPress={onRowPress} />);
    await nextTask();
    await user.pointer({ keys: "[MouseLeft]", target: screen.getByText("Pick the extra time.") });
    expect(onRowPress).not.toHaveBeenCalled();
    expect(screen.getByRole("dialog").getAttribute("data-state")).toBe("open");

    await user.pointer({
      keys: "[MouseLeft]",
      target: document.querySelector<HTMLElement>('[data-slot="dialog-overlay"]')!,
    });
    await nextTask();
    expect(screen.queryByRole("dialog")?.getAttribute("data-state") ?? "closed").toBe("closed");
  });

  it("has a close button named for screen readers", async () => {
    render(<DialogInsideClickableRow onRowPress={() => {}} />);
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    await nextTask();
    expect(screen.queryByRole("dialog")?.getAttribute("data-state") ?? "closed").toBe("closed");
  });
});
