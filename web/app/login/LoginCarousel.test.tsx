// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { SLIDE_INTERVAL_MS } from "./LoginCarousel";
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

afterEach(() => {
  cleanup();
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
    const flagIn = (layout: "narrow" | "wide") =>
      screen.getByTestId(`text-slide-${layout}`).querySelector(".animate-pulse") !== null;
    expect([flagIn("narrow"), flagIn("wide")]).toEqual([true, true]);
    advance(SLIDE_INTERVAL_MS);
    expect([flagIn("narrow"), flagIn("wide")]).toEqual([false, false]);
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
});
