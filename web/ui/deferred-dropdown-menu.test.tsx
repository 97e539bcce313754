// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { DeferredDropdownMenu } from "./deferred-dropdown-menu";
import { DropdownMenuContent, DropdownMenuItem } from "./dropdown-menu";

afterEach(cleanup);

function Menu({
  onPick = () => {},
  onTriggerKey,
  disabled = false,
}: {
  onPick?: () => void;
  onTriggerKey?: () => void;
  disabled?: boolean;
}) {
  return (
    <DeferredDropdownMenu
      trigger={
        <button data-testid="trigger" disabled={disabled} onKeyDown={onTriggerKey}>
          Actions
        </button>
      }
    >
      <DropdownMenuContent>
        <DropdownMenuItem onSelect={onPick}>Extend</DropdownMenuItem>
        <DropdownMenuItem>End</DropdownMenuItem>
      </DropdownMenuContent>
    </DeferredDropdownMenu>
  );
}

const trigger = () => screen.getByTestId("trigger");

describe("DeferredDropdownMenu", () => {
  it("draws the trigger as the closed menu's trigger, and no menu", () => {
    render(<Menu />);
    expect(trigger().getAttribute("aria-haspopup")).toBe("menu");
    expect(trigger().getAttribute("aria-expanded")).toBe("false");
    expect(trigger().getAttribute("data-state")).toBe("closed");
    expect(trigger().getAttribute("type")).toBe("button");
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("opens on a click, runs the chosen item, closes, and opens again", async () => {
    const user = userEvent.setup();
    const onPick = vi.fn();
    render(<Menu onPick={onPick} />);
    await user.click(trigger());
    expect(screen.getByRole("menu")).toBeTruthy();
    expect(trigger().getAttribute("aria-expanded")).toBe("true");
    await user.click(screen.getByText("Extend"));
    expect(onPick).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole("menu")).toBeNull();
    await user.click(trigger());
    expect(screen.getByRole("menu")).toBeTruthy();
  });

  it.each(["Enter", " ", "ArrowDown"])("opens from the keyboard with %j", (key) => {
    const onTriggerKey = vi.fn();
    render(<Menu onTriggerKey={onTriggerKey} />);
    fireEvent.keyDown(trigger(), { key });
    expect(screen.getByRole("menu")).toBeTruthy();
    expect(onTriggerKey).toHaveBeenCalledTimes(1);
  });

  it.each(["Enter", " ", "ArrowDown"])(
    "opened by %j, the first time and again, focuses its first item",
    async (key) => {
      const user = userEvent.setup();
      render(<Menu />);
      act(() => trigger().focus());
      await user.keyboard(key === " " ? "[Space]" : `[${key}]`);
      expect(document.activeElement?.textContent).toBe("Extend");
      await user.keyboard("[Escape]");
      expect(screen.queryByRole("menu")).toBeNull();
      expect(document.activeElement).toBe(trigger());
      await user.keyboard(key === " " ? "[Space]" : `[${key}]`);
      expect(document.activeElement?.textContent).toBe("Extend");
    },
  );

  it("opened by a click, the first time, leaves the focus on the menu", async () => {
    const user = userEvent.setup();
    render(<Menu />);
    await user.click(trigger());
    expect(document.activeElement?.getAttribute("role")).toBe("menu");
  });

  it.each<[string, () => void]>([
    ["another key", () => fireEvent.keyDown(trigger(), { key: "a" })],
    ["a press with Ctrl", () => fireEvent.pointerDown(trigger(), { button: 0, ctrlKey: true })],
    ["a press of another button", () => fireEvent.pointerDown(trigger(), { button: 2 })],
  ])("stays closed on %s", (_, act) => {
    render(<Menu />);
    act();
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("stays closed while its trigger is disabled", () => {
    render(<Menu disabled />);
    act(() => {
      fireEvent.keyDown(trigger(), { key: "Enter" });
      fireEvent.pointerDown(trigger(), { button: 0 });
    });
    expect(screen.queryByRole("menu")).toBeNull();
  });
});
