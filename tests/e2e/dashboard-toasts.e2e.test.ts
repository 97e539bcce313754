import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { openDashboard, seedBooking } from "./bookings-fixtures";
import { createE2ESession } from "./harness/e2e-session";
import { seedCategory } from "./harness/seed";

// Toasts on the seat dashboard at the window's default size stand clear of
// the buttons pressed next: Add Booking and the toolbar above the bookings
// (Calculate, Payment, Refresh), with two and with three toasts shown, and
// off the rows' times where there is room.

const e2e = createE2ESession({ mode: "desktop", viewport: { width: 1400, height: 900 } });

const GROUP = "GRP-TOASTS-A1B2C3";
const CONTROLS = [
  "button-add-booking",
  "button-calculate",
  "button-payment-method",
  "button-refresh-list",
];

interface Placement {
  toasts: string[];
  /** The controls above that a toast lies over. */
  covered: string[];
  /** How many of the rows' Start, End, Time Left and Status cells a toast lies over. */
  cells: number;
}

// Each time a toast comes, once the stack has been placed for it (the frame
// after), notes the toasts shown and the controls any of them lies over.
// A toast is taken where it stands, not where its sliding in or out has
// carried it for the moment. Toasts close after 5 s, so noting them as they
// come keeps the check off the machine's speed.
function notePlacements(page: Page) {
  return page.evaluate((ids) => {
    const w = window as unknown as { toastPlacements: Placement[] };
    w.toastPlacements = [];
    const note = () => {
      const items = [...document.querySelectorAll<HTMLElement>("li[data-slot='toast']")].filter(
        (li) => li.getAttribute("data-state") === "open",
      );
      const boxes = items.map((li) => {
        const parent = (li.offsetParent ?? document.body).getBoundingClientRect();
        const left = parent.left + li.offsetLeft;
        const top = parent.top + li.offsetTop;
        return {
          title: li.querySelector("[data-slot='toast-title']")?.textContent ?? "",
          left,
          top,
          right: left + li.offsetWidth,
          bottom: top + li.offsetHeight,
        };
      });
      const covered: string[] = [];
      for (const id of ids) {
        const b = document.querySelector(`[data-testid="${id}"]`)?.getBoundingClientRect();
        if (!b) continue;
        for (const t of boxes) {
          if (t.right > b.left && t.left < b.right && t.bottom > b.top && t.top < b.bottom) {
            covered.push(`${id} under "${t.title}"`);
          }
        }
      }
      const over = (b: DOMRect) =>
        boxes.some(
          (t) => t.right > b.left && t.left < b.right && t.bottom > b.top && t.top < b.bottom,
        );
      const cells = [...document.querySelectorAll("[data-toast-keep-clear='area']")].filter((el) =>
        over(el.getBoundingClientRect()),
      ).length;
      w.toastPlacements.push({ toasts: boxes.map((t) => t.title), covered, cells });
    };
    new MutationObserver((changes) => {
      const added = changes.some((c) =>
        [...c.addedNodes].some(
          (n) => n instanceof HTMLElement && n.matches("li[data-slot='toast']"),
        ),
      );
      if (added) requestAnimationFrame(() => setTimeout(note, 0));
    }).observe(document.body, { childList: true, subtree: true });
  }, CONTROLS);
}

const toast = (page: Page, title: string) =>
  page.locator("li[data-slot='toast']", { hasText: title });

const placements = (page: Page) =>
  page.evaluate(() => (window as unknown as { toastPlacements: Placement[] }).toastPlacements);

beforeAll(async () => {
  await seedCategory(e2e.driver, "PC", 8);
  for (const seat of [1, 2, 3]) {
    await seedBooking(e2e, {
      seat,
      customer: seat === 1 ? "Kiran" : `Member ${seat}`,
      from: "2026-12-15T10:00",
      to: "2026-12-15T11:00",
      status: "running",
      price: "70",
      groupId: GROUP,
      groupCode: GROUP,
    });
  }
  for (const seat of [4, 5]) {
    await seedBooking(e2e, {
      seat,
      customer: `Walk-in ${seat}`,
      from: "2026-12-15T10:15",
      to: "2026-12-15T11:15",
      status: "running",
      price: "70",
    });
  }
  await openDashboard(e2e, "2026-12-15T10:30");
});

describe("toasts over the seat dashboard at 1400 x 900", () => {
  it("keep clear of Add Booking and the toolbar with two toasts and with three", async () => {
    const page = e2e.page;
    await toast(page, "Login successful").waitFor({ state: "detached" });
    await page.getByTestId(`button-actions-session-${GROUP}`).click();
    await page.getByRole("menuitem", { name: "End All", exact: true }).click();
    await page.getByTestId("dialog-confirm-session").waitFor();
    await notePlacements(page);
    await page.getByTestId("button-confirm-session-action").click();
    await toast(page, "Group ended").waitFor();
    await page.getByTestId("button-refresh-list").click();
    await toast(page, "List Refreshed").waitFor();
    await page.getByTestId("button-calculate").click();
    await toast(page, "No Bookings Selected").waitFor();

    await expect.poll(async () => (await placements(page)).length).toBe(3);
    // One or two toasts find a place off the rows' times as well; three
    // cannot, and keep off the buttons before the rows.
    const [one, two, three] = await placements(page);
    expect(one).toEqual({ toasts: ["Group ended"], covered: [], cells: 0 });
    expect(two).toEqual({ toasts: ["Group ended", "List Refreshed"], covered: [], cells: 0 });
    expect(three).toMatchObject({
      toasts: ["Group ended", "List Refreshed", "No Bookings Selected"],
      covered: [],
    });
  });
});
