import type { Page } from "playwright-core";

// Shared steps of the Settings stories.

/**
 * Opens Settings from the sidebar and waits for its title and then for
 * `loaded`, a test id the page shows once its reads are in: by default the
 * PC card's first seat, which shows the stored seats.
 */
export async function openSettings(
  page: Page,
  loaded: string | null = "switch-pc-1",
): Promise<void> {
  await page.getByTestId("link-settings").click();
  await page.getByTestId("text-settings-title").waitFor();
  if (loaded !== null) await page.getByTestId(loaded).waitFor();
}
