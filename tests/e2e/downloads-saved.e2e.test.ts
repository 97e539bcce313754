import { readFile } from "node:fs/promises";
import type { Download } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import {
  dismissToasts,
  openToasts,
  seedExpense,
  toastNamed,
  type OpenToast,
} from "./food-fixtures";
import { NOW, openPage, openSignedIn, seedStoryHistory } from "./reports-fixtures";

// The exports when the bridge reports how each download ended, as the
// desktop host does: a page says a file is saved only once the host has
// said so, and says it failed when the host could not write it.

const e2e = createE2ESession({ mode: "desktop", reportDownloads: true });

beforeAll(async () => {
  await seedStoryHistory(e2e);
  await seedExpense(e2e.driver, {
    category: "Rent",
    description: "December rent",
    amount: "100",
    date: "2025-01-05T06:30:00.000Z",
  });
  await openSignedIn(e2e, NOW);
});

const CSV_FAILED = {
  title: "Export failed",
  description: "Failed to export CSV file. Please try again.",
};

/** Answers the next download with `saved`, noting the toasts open at that moment. */
function answerNext(saved: boolean) {
  const seen: { toasts: OpenToast[]; download: Download | null } = { toasts: [], download: null };
  e2e.bridge.downloadVerdict = async (download) => {
    seen.toasts = await openToasts(e2e.page);
    seen.download = download;
    if (saved) await download.path();
    e2e.bridge.downloadVerdict = null;
    return saved ? { saved } : { saved, reason: "The file could not be read or written." };
  };
  return seen;
}

describe("CSV exports", () => {
  it("the expense ledger says the CSV is downloaded only once the host has saved it", async () => {
    const page = e2e.page;
    await openPage(page, "/expenses", "page-expenses");
    await dismissToasts(page);
    const seen = answerNext(true);
    await page.getByTestId("button-export-excel").click();
    expect(await toastNamed(page, "Export successful")).toMatchObject({
      description: "CSV file has been downloaded.",
      destructive: false,
    });
    expect(seen.toasts).toEqual([]);
    const csv = await readFile((await seen.download!.path())!, "utf8");
    expect(csv.split("\n")[1]).toBe(`"Jan 05, 2025","Rent","December rent",100.00`);
    await dismissToasts(page);
  });

  it.each([
    { page: "/expenses", testId: "page-expenses" },
    { page: "/reports", testId: "page-reports" },
  ])("$page: a CSV the host could not save is told as failed, never as downloaded", async (c) => {
    const page = e2e.page;
    await openPage(page, c.page, c.testId);
    if (c.page === "/reports")
      await page.locator("[data-testid^='row-transaction-']").first().waitFor();
    await dismissToasts(page);
    answerNext(false);
    await page.getByTestId("button-export-excel").click();
    expect(await toastNamed(page, CSV_FAILED.title)).toMatchObject({
      ...CSV_FAILED,
      destructive: true,
    });
    expect((await openToasts(page)).map((t) => t.title)).toEqual([CSV_FAILED.title]);
    await dismissToasts(page);
  });
});

describe("chart pictures", () => {
  const saveHourlyActivity = async () => {
    const page = e2e.page;
    await page.getByTestId("button-save-hourly-activity").click();
  };

  it("a picture the host could not save is told in a modal, and not logged as saved", async () => {
    const page = e2e.page;
    await openPage(page, "/analytics", "heading-analytics");
    await page.locator("#hourly-activity-chart .recharts-bar-rectangle").first().waitFor();
    const messages: string[] = [];
    page.once("dialog", (dialog) => {
      messages.push(dialog.message());
      void dialog.dismiss();
    });
    answerNext(false);
    await saveHourlyActivity();
    await expect.poll(() => messages).toEqual(["Failed to save chart. Please try again."]);
    expect(
      e2e.consoleErrors.some((entry) => entry.text.startsWith("Error saving chart as image:")),
    ).toBe(true);
    expect(e2e.consoleLog.some((entry) => entry.text.startsWith("Chart saved as"))).toBe(false);
  });

  it("a saved picture is logged as saved once the host has saved it", async () => {
    const seen = answerNext(true);
    let loggedBeforeAnswer = true;
    const answer = e2e.bridge.downloadVerdict!;
    e2e.bridge.downloadVerdict = (download) => {
      loggedBeforeAnswer = e2e.consoleLog.some((entry) => entry.text.startsWith("Chart saved as"));
      return answer(download);
    };
    await saveHourlyActivity();
    await expect
      .poll(() =>
        e2e.consoleLog
          .filter((entry) => entry.text.startsWith("Chart saved as"))
          .map((e) => e.text),
      )
      .toEqual(["Chart saved as hourly-activity-2026-12-15.png"]);
    expect(loggedBeforeAnswer).toBe(false);
    const png = await readFile((await seen.download!.path())!);
    expect(png.subarray(1, 4).toString()).toBe("PNG");
  });
});
