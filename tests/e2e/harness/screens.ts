import type { Locator, Page } from "playwright-core";
import { AUTH_SESSION_KEY } from "@/data/currentSession";

// Finding the shell's screens and controls by their test ids. The sign-in
// page renders a narrow and a wide layout at once (one hidden by width), so
// controls are looked up among the visible elements only.

const screenTimeout = 30_000;

export function visibleTestId(page: Page, testId: string): Locator {
  return page.getByTestId(testId).filter({ visible: true });
}

/** Waits for the splash to have shown and gone. */
export async function waitForSplashToEnd(page: Page): Promise<void> {
  await page.getByTestId("screen-splash").waitFor({ state: "detached", timeout: screenTimeout });
}

/** Waits for the sign-in page (its "Staff Login" heading and the login button). */
export async function waitForSignInPage(page: Page): Promise<void> {
  await page
    .getByRole("heading", { name: "Staff Login" })
    .filter({ visible: true })
    .waitFor({ timeout: screenTimeout });
  await visibleTestId(page, "button-login").waitFor({ timeout: screenTimeout });
}

/**
 * Waits for the screen the start sequence settles on after the splash: the
 * signed-in shell when a session is stored (the sign-in page shows while the
 * sequence still runs, and the shell replaces it once the session is
 * restored), else the sign-in page.
 */
export async function waitForStartScreen(page: Page): Promise<"shell" | "sign-in"> {
  await waitForSplashToEnd(page);
  const stored = await page.evaluate((key) => localStorage.getItem(key) !== null, AUTH_SESSION_KEY);
  if (stored) {
    await visibleTestId(page, "button-lock").waitFor({ timeout: screenTimeout });
    return "shell";
  }
  await waitForSignInPage(page);
  return "sign-in";
}

/** Fills the visible sign-in form, ticks the terms and submits. */
export async function signIn(page: Page, username: string, password: string): Promise<void> {
  await visibleTestId(page, "input-username").fill(username);
  await visibleTestId(page, "input-password").fill(password);
  const terms = visibleTestId(page, "checkbox-terms");
  if (!(await terms.isChecked())) {
    await terms.click();
  }
  await visibleTestId(page, "button-login").click();
}

/** The header's user text ("admin (admin)"), with white space collapsed. */
export async function headerUserText(page: Page): Promise<string> {
  const info = visibleTestId(page, "text-user-info");
  await info.waitFor({ timeout: screenTimeout });
  return ((await info.textContent()) ?? "")
    .replace(/\s+/g, " ")
    .replace(/\s*\(\s*/, " (")
    .trim();
}

export interface ToastText {
  title: string;
  description: string;
}

/** The toasts now shown, oldest first, with white space collapsed. */
export async function shownToasts(page: Page): Promise<ToastText[]> {
  return page.locator("li[data-slot='toast']").evaluateAll((items) => {
    const text = (el: Element | null) => (el?.textContent ?? "").replace(/\s+/g, " ").trim();
    return items.map((li) => ({
      title: text(li.querySelector("[data-slot='toast-title']")),
      description: text(li.querySelector("[data-slot='toast-description']")),
    }));
  });
}

/**
 * From now on, notes the title of every toast element the page draws, in
 * order: a toast drawn anew (by a toaster mounted again, say) is noted
 * again, one that only changes its state is not. Read with `drawnToasts`.
 */
export async function recordDrawnToasts(page: Page): Promise<void> {
  await page.evaluate(() => {
    const drawn: string[] = [];
    (window as unknown as { __drawnToasts: string[] }).__drawnToasts = drawn;
    new MutationObserver((records) => {
      for (const record of records) {
        for (const node of record.addedNodes) {
          if (!(node instanceof Element)) continue;
          const items = node.matches("li[data-slot='toast']")
            ? [node]
            : [...node.querySelectorAll("li[data-slot='toast']")];
          for (const li of items) {
            const title = li.querySelector("[data-slot='toast-title']");
            drawn.push((title?.textContent ?? "").replace(/\s+/g, " ").trim());
          }
        }
      }
    }).observe(document.body, { childList: true, subtree: true });
  });
}

/** The titles of the toasts drawn since `recordDrawnToasts`, in order. */
export async function drawnToasts(page: Page): Promise<string[]> {
  return page.evaluate(() => (window as unknown as { __drawnToasts: string[] }).__drawnToasts);
}

/**
 * Waits until the dialog holding `testId` has finished its opening motion.
 * The panel slides and grows in; a busy machine can draw two frames of that
 * motion alike, which Playwright takes as standing still, and its press then
 * lands beside the control (on the backdrop, which closes the dialog). A test
 * that holds the page's clock holds the motion at its first frame as well.
 */
export async function dialogSettled(page: Page, testId: string): Promise<void> {
  await page.getByTestId(testId).evaluate(async (element) => {
    const panel = element.closest("[role='dialog'], [role='alertdialog']");
    if (!panel) return;
    await Promise.allSettled(panel.getAnimations().map((motion) => motion.finished));
  });
}

/** Scrolls `box` by a screenful at a time until `target` is in the document (long, windowed lists). */
export async function scrollUntil(page: Page, box: Locator, target: Locator): Promise<void> {
  for (let i = 0; i < 200 && (await target.count()) === 0; i += 1) {
    await box.evaluate((el) => el.scrollBy(0, el.clientHeight));
    await page.evaluate(() => new Promise(requestAnimationFrame));
  }
}

/** The trimmed texts of the elements whose test ids start with `prefix`, in document order. */
export function testIdTexts(page: Page, prefix: string): Promise<string[]> {
  return page
    .locator(`[data-testid^='${prefix}']`)
    .allTextContents()
    .then((texts) => texts.map((t) => t.trim()));
}
