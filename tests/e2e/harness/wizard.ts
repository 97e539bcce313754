import type { Page } from "playwright-core";

// Driving the first-run setup wizard: its steps, fields, searchable selects
// and the problem panel.

const wizardTimeout = 30_000;

export async function waitForWizard(page: Page): Promise<void> {
  await page.getByTestId("screen-setup-wizard").waitFor({ timeout: wizardTimeout });
}

/** Waits until the wizard shows step `n` (1 to 10). */
export async function waitForStep(page: Page, n: number): Promise<void> {
  await page
    .getByTestId("text-step-counter")
    .filter({ hasText: `Step ${String(n).padStart(2, "0")} of 10` })
    .waitFor({ timeout: wizardTimeout });
}

export async function pressContinue(page: Page): Promise<void> {
  await page.getByTestId("button-setup-continue").click();
}

export async function pressBack(page: Page): Promise<void> {
  await page.getByTestId("button-setup-back").click();
}

/** The problem panel's title, or null when none is shown. */
export async function problemTitle(page: Page): Promise<string | null> {
  const panel = page.getByTestId("onboarding-validation-error");
  if ((await panel.count()) === 0) return null;
  return (await panel.getByTestId("text-problem-title").textContent())?.trim() ?? null;
}

export async function waitForProblem(page: Page, title: string): Promise<void> {
  await page
    .getByTestId("onboarding-validation-error")
    .getByTestId("text-problem-title")
    .filter({ hasText: title })
    .waitFor({ timeout: wizardTimeout });
}

/** Opens a searchable select and picks `option` by typing it. */
export async function chooseOption(
  page: Page,
  selectTestId: string,
  option: string,
): Promise<void> {
  await page.getByTestId(selectTestId).click();
  const popover = page.locator("[data-slot='popover-content']");
  await popover.locator("input").fill(option);
  await popover.getByRole("option", { name: option, exact: true }).click();
  await popover.waitFor({ state: "detached" });
}

export interface CafeDetails {
  cafeName: string;
  address?: string;
  mapsLink?: string;
  state?: string;
  city?: string;
  cityOther?: string;
  phone: string;
  whatsapp?: string;
}

export async function fillCafeStep(page: Page, details: CafeDetails): Promise<void> {
  await page.getByTestId("input-cafe-name").fill(details.cafeName);
  if (details.mapsLink !== undefined)
    await page.getByTestId("input-maps-link").fill(details.mapsLink);
  if (details.address !== undefined) await page.getByTestId("input-address").fill(details.address);
  if (details.state) await chooseOption(page, "select-state", details.state);
  if (details.city) await chooseOption(page, "select-city", details.city);
  if (details.cityOther !== undefined)
    await page.getByTestId("input-city-other").fill(details.cityOther);
  await page.getByTestId("input-phone").fill(details.phone);
  await page.getByTestId("input-whatsapp").fill(details.whatsapp ?? details.phone);
}
