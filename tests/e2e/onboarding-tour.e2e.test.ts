import { beforeAll, describe, expect, it } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import {
  executeSql,
  seedAdministrator,
  seedCategory,
  seedUser,
  type SeededUser,
} from "./harness/seed";
import { signIn, visibleTestId, waitForSignInPage, waitForStartScreen } from "./harness/screens";

// The guided tour and the help guide on the seat dashboard: the automatic
// start for a staff account that has not finished it (and never for the
// administrator who set the café up), Skip recorded per account, missing
// targets passed over in the direction of travel, and the guide opened by
// "?tour=true".

const e2e = createE2ESession({ mode: "desktop" });
const page = () => e2e.page;
let admin: SeededUser;
let asha: SeededUser;
let vikram: SeededUser;

beforeAll(async () => {
  admin = await seedAdministrator(e2e.driver);
  asha = await seedUser(e2e.driver, { username: "asha", password: "counter-one", role: "staff" });
  vikram = await seedUser(e2e.driver, {
    username: "vikram",
    password: "counter-two",
    role: "staff",
  });
  // New staff accounts have not been onboarded.
  await executeSql(e2e.driver, "UPDATE users SET onboarding_completed = 0 WHERE role = 'staff'");
  await seedCategory(e2e.driver, "PC", 4);
});

const step = () => page().getByTestId("tour-step");
const stepNumber = async () => Number(await step().getAttribute("data-tour-index"));

async function signInAs(user: SeededUser): Promise<void> {
  await e2e.goto("/");
  // A restored session shows the shell: locked first.
  if ((await waitForStartScreen(page())) === "shell") {
    await visibleTestId(page(), "button-lock").click();
    await waitForSignInPage(page());
  }
  // Notes on the page's own clock when the signed-in shell appears and when
  // a tour step does (see `shownAt`).
  await page().evaluate(() => {
    const seen: Record<string, number> = {};
    (window as unknown as { tourTimes: Record<string, number> }).tourTimes = seen;
    const look = () => {
      for (const id of ["button-lock", "tour-step"]) {
        if (seen[id] === undefined && document.querySelector(`[data-testid="${id}"]`)) {
          seen[id] = performance.now();
        }
      }
    };
    new MutationObserver(look).observe(document.body, { childList: true, subtree: true });
  });
  await signIn(page(), user.username, user.password);
  await visibleTestId(page(), "button-lock").waitFor();
}

/** When the page first showed the element, on its own clock (ms), since the last sign-in. */
function shownAt(testId: string): Promise<number | undefined> {
  return page().evaluate(
    (id) => (window as unknown as { tourTimes: Record<string, number> }).tourTimes[id],
    testId,
  );
}

/**
 * Waits as long as the automatic start would take, and more, on the page's
 * own clock, from when the dashboard has registered the tour's steps: on a
 * busy machine the page's timers still run in order.
 */
async function pastAutomaticStart(): Promise<void> {
  await page().locator('[data-tour="category-cards"]').first().waitFor();
  await onPageClock(2_500);
}

/** Lets `ms` pass on the page's own clock, for what must not happen meanwhile. */
async function onPageClock(ms: number): Promise<void> {
  await page().evaluate((delay) => new Promise((resolve) => setTimeout(resolve, delay)), ms);
}

async function pressTourButton(testId: string): Promise<void> {
  await page().getByTestId(testId).click();
}

describe("guided tour", () => {
  it("never starts by itself for the administrator; Take Tour starts it at step 1", async () => {
    await signInAs(admin);
    await pastAutomaticStart();
    expect(await step().count()).toBe(0);
    await visibleTestId(page(), "button-take-tour").click();
    await step().waitFor();
    expect(await stepNumber()).toBe(1);
    expect(await step().textContent()).toContain("Korvinel Gaming");
    // "Skip Tour" and "1 of 21" share the footer's left end, with a gap.
    const skip = await page().getByTestId("button-tour-skip").boundingBox();
    const progress = await step().locator(".driver-popover-progress-text").boundingBox();
    expect(await step().locator(".driver-popover-progress-text").textContent()).toBe("1 of 21");
    expect(progress!.x - (skip!.x + skip!.width)).toBeGreaterThanOrEqual(8);
  });

  it("passes over the food page's steps in the direction of travel", async () => {
    for (let n = 1; n < 11; n += 1) {
      await pressTourButton("button-tour-step-next");
      await expect.poll(stepNumber).toBe(n + 1);
    }
    // Steps 12 and 13 point at the food page.
    await pressTourButton("button-tour-step-next");
    await expect.poll(stepNumber).toBe(14);
    await pressTourButton("button-tour-step-back");
    await expect.poll(stepNumber).toBe(11);
  });

  it("lets clicks through the spotlight and finishes past the last step", async () => {
    await pressTourButton("button-tour-step-next");
    await expect.poll(stepNumber).toBe(14);
    // The inventory page's steps are missing here too.
    await pressTourButton("button-tour-step-next");
    await expect.poll(stepNumber).toBe(18);
    await pressTourButton("button-tour-step-next");
    await pressTourButton("button-tour-step-next");
    await expect.poll(stepNumber).toBe(20);
    const before = await page().evaluate(() => document.documentElement.className);
    await page().locator('[data-tour="theme-toggle"]').click();
    await expect
      .poll(() => page().evaluate(() => document.documentElement.className))
      .not.toBe(before);
    await pressTourButton("button-tour-step-next");
    await expect.poll(stepNumber).toBe(21);
    expect(await page().getByTestId("button-tour-step-next").textContent()).toBe("Finish Tour");
    await pressTourButton("button-tour-step-next");
    await step().waitFor({ state: "detached" });
    expect(
      await page().evaluate(
        (id) => localStorage.getItem(`korvinel_tour_completed_${id}`),
        admin.id,
      ),
    ).toBe("true");
  });

  it("starts 1.5 s after a new staff account signs in, and Skip records it for that account only", async () => {
    await signInAs(asha);
    await step().waitFor();
    // The start waits 1.5 s from when the shell registers the steps, that is
    // after the shell appeared.
    const started = (await shownAt("tour-step"))! - (await shownAt("button-lock"))!;
    expect(started).toBeGreaterThanOrEqual(1_400);
    expect(await stepNumber()).toBe(1);
    await pressTourButton("button-tour-skip");
    await step().waitFor({ state: "detached" });
    expect(
      await page().evaluate((id) => localStorage.getItem(`korvinel_tour_completed_${id}`), asha.id),
    ).toBe("true");

    await signInAs(asha);
    await pastAutomaticStart();
    expect(await step().count()).toBe(0);

    await signInAs(vikram);
    await step().waitFor();
    expect(await stepNumber()).toBe(1);
    await pressTourButton("button-tour-skip");
  });
});

describe("help guide", () => {
  const welcome = () => page().getByTestId("dialog-onboarding-welcome");
  const slides = () => page().getByTestId("dialog-onboarding-tour");
  const slideTitle = () => page().getByTestId("text-guide-title").textContent();

  it('opens on "?tour=true" and takes the query off the address', async () => {
    await signInAs(admin);
    await e2e.goto("/?tour=true");
    await welcome().waitFor();
    expect(new URL(page().url()).search).toBe("");
    await page().keyboard.press("Escape");
    await onPageClock(300);
    expect(await welcome().isVisible()).toBe(true);
  });

  it("goes back to the welcome dialog on Escape and starts again at slide 1", async () => {
    await page().getByTestId("button-start-tour").click();
    await slides().waitFor();
    await expect.poll(slideTitle).toBe("Welcome to Korvinel Gaming");
    expect(await page().getByTestId("button-tour-previous").isDisabled()).toBe(true);
    expect(await page().getByTestId("list-guide-features").locator("li").count()).toBe(3);
    for (let n = 1; n < 7; n += 1) await page().getByTestId("button-tour-next").click();
    await expect.poll(slideTitle).toBe("History");
    expect(await page().getByTestId("text-guide-progress").textContent()).toBe("Step 7 of 15");
    await page().keyboard.press("Escape");
    await welcome().waitFor();
    await page().getByTestId("button-start-tour").click();
    await expect.poll(slideTitle).toBe("Welcome to Korvinel Gaming");
  });

  it("finishes on slide 15 and reloads without the query, so it does not open again", async () => {
    for (let n = 1; n < 15; n += 1) await page().getByTestId("button-tour-next").click();
    await expect.poll(slideTitle).toBe("You Are Ready");
    expect(await page().getByTestId("list-guide-tips").textContent()).toContain(
      '"Take Tour" in the header',
    );
    expect(await page().getByTestId("button-tour-next").textContent()).toBe("Finish");
    const reloaded = page().waitForEvent("load");
    await page().getByTestId("button-tour-next").click();
    await reloaded;
    await visibleTestId(page(), "button-lock").waitFor();
    expect(new URL(page().url()).search).toBe("");
    await onPageClock(500);
    expect(await welcome().count()).toBe(0);
  });
});
