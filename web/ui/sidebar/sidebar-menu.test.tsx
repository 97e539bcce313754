// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { act, cleanup, render, screen } from "@testing-library/react";
import { SidebarMenu, SidebarMenuButton, SidebarMenuItem, SidebarProvider } from "./index";

function setWindowWidth(width: number) {
  Object.defineProperty(window, "innerWidth", { configurable: true, value: width });
}

function renderEntry(defaultOpen: boolean) {
  render(
    <SidebarProvider defaultOpen={defaultOpen}>
      <SidebarMenu>
        <SidebarMenuItem>
          <SidebarMenuButton isActive tooltip="Dashboard">
            <span>Dashboard</span>
          </SidebarMenuButton>
        </SidebarMenuItem>
      </SidebarMenu>
    </SidebarProvider>,
  );
  const button = screen.getByRole("button");
  act(() => button.focus());
  return button;
}

// Focus opens the tooltip; while it must not show, its bubble is rendered hidden.
function visibleTooltip(): boolean {
  const bubble = document.querySelector('[data-slot="tooltip-content"]');
  return bubble !== null && !bubble.hasAttribute("hidden");
}

describe("SidebarMenuButton", () => {
  beforeEach(() => setWindowWidth(1280));
  afterEach(cleanup);

  it.each([
    [1280, false, true],
    [1280, true, false],
    [700, false, false],
  ])("at %d px with the sidebar open=%j shows its tooltip: %j", (width, open, shown) => {
    setWindowWidth(width);
    renderEntry(open);
    expect(visibleTooltip()).toBe(shown);
  });

  it("marks itself active for the styles", () => {
    const button = renderEntry(true);
    expect(button.getAttribute("data-active")).toBe("true");
    expect(button.getAttribute("data-size")).toBe("default");
  });
});
