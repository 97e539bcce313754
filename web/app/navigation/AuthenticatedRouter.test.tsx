// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { Router } from "wouter";
import { memoryLocation } from "wouter/memory-location";
import { pageModule, type PageModule } from "./pageModules";
import { usePageShown } from "./pageShown";

// The router's pages, made in each test.
const pages = vi.hoisted(() => ({ current: {} as Record<string, PageModule> }));
vi.mock("./pageModules", async (original) => ({
  ...(await original<typeof import("./pageModules")>()),
  get signedInPages() {
    return pages.current;
  },
}));
const { AuthenticatedRouter } = await import("./AuthenticatedRouter");

/** A page's code whose loads fail while `failing` says so, counting them. */
function flakyCode(name: string) {
  const code = {
    loads: 0,
    failing: true,
    load: async () => {
      code.loads += 1;
      if (code.failing) throw new Error(`${name} chunk missing`);
      return { Shown: () => <p>{name} page</p> };
    },
  };
  return code;
}

const dashboard = () =>
  pageModule({
    load: async () => ({ Shown: () => <p>dashboard page</p> }),
    pick: (m) => m.Shown,
  });

function showRouter(path: string) {
  const location = memoryLocation({ path });
  render(
    <Router hook={location.hook}>
      <AuthenticatedRouter />
    </Router>,
  );
  return (to: string) => act(() => location.navigate(to));
}

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe("a page whose code failed to load", () => {
  // Drawn while its load failed: the route says so, and the page is loaded
  // again when it is opened again, by its own drawing or by the load ahead
  // meanwhile; a page kept when left is let go as it is left.
  it.each([
    { loadedAgainBy: "its next opening", aheadMeanwhile: false, keptWhenLeft: false },
    { loadedAgainBy: "the load ahead meanwhile", aheadMeanwhile: true, keptWhenLeft: false },
    {
      loadedAgainBy: "its next opening, kept when left",
      aheadMeanwhile: false,
      keptWhenLeft: true,
    },
  ])("is loaded again by $loadedAgainBy", async ({ aheadMeanwhile, keptWhenLeft }) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const analytics = flakyCode("analytics");
    pages.current = {
      dashboard: dashboard(),
      analytics: pageModule({ load: analytics.load, pick: (m) => m.Shown, keptWhenLeft }),
    };
    const go = showRouter("/analytics");
    const failed = await screen.findByTestId("screen-render-error");
    expect(failed.textContent).toContain("analytics chunk missing");
    // The sidebar is still there: another page opens as ever.
    await go("/");
    expect(await screen.findByText("dashboard page")).toBeTruthy();

    analytics.failing = false;
    if (aheadMeanwhile) await pages.current.analytics!.preload();
    await go("/analytics");
    expect(await screen.findByText("analytics page")).toBeTruthy();
    expect(screen.getByTestId("route-analytics")).toBeTruthy();
    expect(screen.queryByTestId("screen-render-error")).toBeNull();
    expect(analytics.loads).toBe(2);
  });
});

describe("a page kept when left", () => {
  it("is shown again as it was left, out of sight and told so meanwhile", async () => {
    function Counter() {
      const shown = usePageShown();
      const [count, setCount] = useState(0);
      return (
        <button onClick={() => setCount(count + 1)}>
          pressed {count}, {shown ? "shown" : "kept"}
        </button>
      );
    }
    pages.current = {
      dashboard: dashboard(),
      analytics: pageModule({
        load: async () => ({ Counter }),
        pick: (m) => m.Counter,
        keptWhenLeft: true,
      }),
    };
    const go = showRouter("/analytics");
    const button = await screen.findByText("pressed 0, shown");
    fireEvent.click(button);
    button.focus();

    await go("/");
    expect(await screen.findByText("dashboard page")).toBeTruthy();
    expect(button.textContent).toBe("pressed 1, kept");
    const wrapper = screen.getByTestId("route-analytics");
    expect(wrapper.style.contentVisibility).toBe("hidden");
    expect(wrapper.getAttribute("aria-hidden")).toBe("true");
    // Keys typed now go to the page shown.
    expect(document.activeElement).toBe(document.body);

    await go("/analytics");
    expect(screen.getByText("pressed 1, shown")).toBe(button);
    expect(wrapper.style.contentVisibility).toBe("");
    expect(wrapper.hasAttribute("aria-hidden")).toBe(false);
    expect(screen.queryByText("dashboard page")).toBeNull();
  });
});

describe("a page kept behind another", () => {
  it("is not drawn again while the shell switches between other pages", async () => {
    let draws = 0;
    function Kept() {
      draws += 1;
      return <p>analytics page</p>;
    }
    const plain = (name: string) =>
      pageModule({ load: async () => ({ Shown: () => <p>{name} page</p> }), pick: (m) => m.Shown });
    pages.current = {
      dashboard: dashboard(),
      history: plain("history"),
      analytics: pageModule({
        load: async () => ({ Kept }),
        pick: (m) => m.Kept,
        keptWhenLeft: true,
      }),
    };
    const go = showRouter("/analytics");
    await screen.findByText("analytics page");
    await go("/");
    await screen.findByText("dashboard page");
    const drawn = draws;
    await go("/history");
    await screen.findByText("history page");
    await go("/");
    await screen.findByText("dashboard page");
    expect(draws).toBe(drawn);
  });
});
