// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { FLAG_BEAT_MS, SLIDES, SLIDE_INTERVAL_MS } from "./LoginCarousel";
import { LoginPage } from "./LoginPage";

// The sign-in page's carousel: the slide both layouts show, its timer, and
// that a slide change leaves the form alone.

globalThis.ResizeObserver ??= class {
  observe() {}
  unobserve() {}
  disconnect() {}
} as unknown as typeof ResizeObserver;

let visibility: DocumentVisibilityState = "visible";

beforeEach(() => {
  vi.useFakeTimers();
  visibility = "visible";
  vi.spyOn(document, "visibilityState", "get").mockImplementation(() => visibility);
});

let reducedMotion = false;

beforeEach(() => {
  reducedMotion = false;
  vi.stubGlobal(
    "matchMedia",
    (query: string) =>
      ({
        matches: query.includes("prefers-reduced-motion") && reducedMotion,
        media: query,
        addEventListener() {},
        removeEventListener() {},
      }) as unknown as MediaQueryList,
  );
});

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

function renderPage() {
  return render(
    <LoginPage onLoginSuccess={() => {}} signIn={() => Promise.resolve({ success: false })} />,
  );
}

const slideText = (layout: "narrow" | "wide") =>
  (screen.getByTestId(`text-slide-${layout}`).textContent ?? "").trim();

/** The captions of the pictures not hidden from assistive technology. */
const shownPictures = () =>
  screen
    .getAllByRole("img")
    .map((img) => img.getAttribute("alt"))
    .filter((alt) => alt !== "Korvinel Gaming Logo");

function advance(ms: number) {
  act(() => {
    vi.advanceTimersByTime(ms);
  });
}

describe("sign-in carousel", () => {
  it("moves through the three slides every 5 s and back to the first, the same in both layouts", () => {
    renderPage();
    const slides = [
      {
        lines: "India's FirstGaming Lounge Management POS",
        caption: "India's First Gaming Lounge Management POS",
      },
      {
        lines: "Complete SoftwareSolution for Gaming Centers",
        caption: "Complete Software Solution for Gaming Centers",
      },
      {
        lines: "Advanced Booking& Billing Management System",
        caption: "Advanced Booking & Billing Management System",
      },
      {
        lines: "India's FirstGaming Lounge Management POS",
        caption: "India's First Gaming Lounge Management POS",
      },
    ];
    slides.forEach(({ lines, caption }, step) => {
      if (step > 0) advance(SLIDE_INTERVAL_MS);
      expect([slideText("narrow"), slideText("wide")]).toEqual([lines, lines]);
      expect(shownPictures()).toEqual([caption, caption]);
    });
  });

  it("stays on its slide until the full 5 s have passed", () => {
    renderPage();
    advance(SLIDE_INTERVAL_MS - 1);
    expect(slideText("wide")).toMatch(/^India's First/);
    advance(1);
    expect(slideText("wide")).toMatch(/^Complete Software/);
  });

  it("does not move while the window is hidden, and moves on once it is shown again", () => {
    renderPage();
    visibility = "hidden";
    advance(3 * SLIDE_INTERVAL_MS);
    expect(slideText("wide")).toMatch(/^India's First/);
    visibility = "visible";
    advance(SLIDE_INTERVAL_MS);
    expect(slideText("wide")).toMatch(/^Complete Software/);
  });

  it("shows the flag beside the first slide's lines only", () => {
    renderPage();
    const flagIn = (layout: "narrow" | "wide") => {
      const flag = screen
        .getByTestId(`text-slide-${layout}`)
        .querySelector<HTMLElement>("[data-testid=flag-tricolour]");
      return flag !== null && flag.style.display !== "none";
    };
    expect([flagIn("narrow"), flagIn("wide")]).toEqual([true, true]);
    advance(SLIDE_INTERVAL_MS);
    expect([flagIn("narrow"), flagIn("wide")]).toEqual([false, false]);
    // A hidden flag does not beat.
    const flag = screen.getAllByTestId("flag-tricolour")[1]!;
    const still = flag.style.opacity;
    for (let beat = 0; beat < 4; beat += 1) {
      advance(FLAG_BEAT_MS);
      expect(flag.style.opacity).toBe(still);
    }
    advance(2 * SLIDE_INTERVAL_MS - 4 * FLAG_BEAT_MS);
    expect([flagIn("narrow"), flagIn("wide")]).toEqual([true, true]);
  });

  it("leaves the form untouched when the slide changes: typed text stays and no field is rewritten", () => {
    renderPage();
    const forms = screen.getAllByTestId("input-username").map((input) => input.closest("form")!);
    expect(forms).toHaveLength(2);
    for (const form of forms) {
      fireEvent.change(within(form).getByTestId("input-username"), { target: { value: "ravi" } });
    }
    const changes: MutationRecord[] = [];
    const observer = new MutationObserver((records) => changes.push(...records));
    for (const form of forms) {
      observer.observe(form, {
        subtree: true,
        attributes: true,
        childList: true,
        characterData: true,
      });
    }
    advance(SLIDE_INTERVAL_MS);
    expect(slideText("wide")).toMatch(/^Complete Software/);
    changes.push(...observer.takeRecords());
    observer.disconnect();
    expect(changes).toEqual([]);
    for (const form of forms) {
      expect(within(form).getByTestId("input-username")).toHaveProperty("value", "ravi");
    }
  });

  /** The opacity of each slide's picture (to three places), the same in both layouts. */
  const pictureOpacities = () =>
    SLIDES.map((slide) => {
      const shown = [...document.querySelectorAll<HTMLImageElement>("img")]
        .filter((img) => img.alt === slide.caption)
        .map((img) => Number(img.style.opacity));
      expect(new Set(shown).size).toBe(1);
      return Math.round(shown[0]! * 1000) / 1000;
    });

  it("cross-fades the pictures in three steps over the second after a change", () => {
    renderPage();
    expect(pictureOpacities()).toEqual([1, 0, 0]);
    advance(SLIDE_INTERVAL_MS);
    expect(pictureOpacities()).toEqual([0.667, 0.333, 0]);
    advance(499);
    expect(pictureOpacities()).toEqual([0.667, 0.333, 0]);
    advance(1);
    expect(pictureOpacities()).toEqual([0.333, 0.667, 0]);
    advance(500);
    expect(pictureOpacities()).toEqual([0, 1, 0]);
    // The third slide, then back to the first: always from the one before.
    advance(SLIDE_INTERVAL_MS - 1000);
    expect(pictureOpacities()).toEqual([0, 0.667, 0.333]);
    advance(1000);
    expect(pictureOpacities()).toEqual([0, 0, 1]);
    advance(SLIDE_INTERVAL_MS - 1000);
    expect(pictureOpacities()).toEqual([0.333, 0, 0.667]);
  });

  it("changes pictures at once and keeps the flag still with reduced motion", () => {
    reducedMotion = true;
    renderPage();
    const flag = screen.getAllByTestId("flag-tricolour")[0]!;
    advance(4 * FLAG_BEAT_MS);
    expect(flag.style.opacity).toBe("1");
    advance(SLIDE_INTERVAL_MS - 4 * FLAG_BEAT_MS);
    expect(pictureOpacities()).toEqual([0, 1, 0]);
  });

  it("pulses the flag and pings its dot on one beat, and stops the beat while the window is hidden", () => {
    renderPage();
    const flag = screen.getAllByTestId("flag-tricolour")[1]!;
    const dot = flag.lastElementChild as HTMLElement;
    const frame = () => [
      Number(flag.style.opacity),
      dot.style.transform,
      Number(dot.style.opacity),
    ];
    const frames = [frame()];
    for (let beat = 1; beat <= 4; beat += 1) {
      advance(499);
      expect(frame()).toEqual(frames[beat - 1]);
      advance(1);
      frames.push(frame());
    }
    // The pulse dims to half and back over 2 s; the ping grows to twice its
    // size while it fades, and starts again.
    expect(frames).toEqual([
      [1, "", 1],
      [0.75, `scale(${4 / 3})`, 2 / 3],
      [0.5, `scale(${5 / 3})`, 1 / 3],
      [0.75, "scale(2)", 0],
      [1, "", 1],
    ]);
    advance(500);
    visibility = "hidden";
    document.dispatchEvent(new Event("visibilitychange"));
    advance(10 * FLAG_BEAT_MS);
    expect(frame()).toEqual(frames[1]);
  });

  it("moves the indicator's long bar to the new slide in three steps over 300 ms, the first with the change", () => {
    const { container } = renderPage();
    const widths = () =>
      [...container.querySelectorAll<HTMLElement>("[aria-hidden='true'] > span.rounded-full")]
        .slice(0, 3)
        .map((bar) => Math.round(Number.parseFloat(bar.style.width) * 10) / 10);
    expect(widths()).toEqual([32, 4, 4]);
    advance(SLIDE_INTERVAL_MS - 1);
    expect(widths()).toEqual([32, 4, 4]);
    advance(1);
    const steps = [widths()];
    advance(149);
    steps.push(widths());
    advance(1);
    steps.push(widths());
    advance(150);
    steps.push(widths());
    expect(steps).toEqual([
      [22.7, 13.3, 4],
      [22.7, 13.3, 4],
      [13.3, 22.7, 4],
      [4, 32, 4],
    ]);
  });
});
