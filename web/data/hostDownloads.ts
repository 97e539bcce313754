// How a download the page started ended, as the desktop host tells it. The
// host decides where a file goes and may fail to write it (no download
// folder, a full disk), so a page that says "saved" waits for this word.
// Outside the host (a browser, the test harness) nobody reports downloads:
// the page then knows no more than that the link was clicked.

import { getHostBridge } from "./hostBridge";

export type DownloadEnd = { saved: true } | { saved: false; reason: string };

export interface DownloadWatch {
  /** Settles once: the host's report, or not saved when none came in time. */
  ended: Promise<DownloadEnd>;
  /** Stops waiting (the download never started); `ended` then never settles. */
  cancel(): void;
}

/** The reason given when the host does not answer within the time allowed. */
export const NO_DOWNLOAD_REPORT = "The desktop host did not say whether the file was saved.";

/** A host report about the download of `url`, or null when it is about another or unreadable. */
export function parseDownloadReport(report: unknown, url: string): DownloadEnd | null {
  if (typeof report !== "object" || report === null) return null;
  const { url: reported, saved, reason } = report as Record<string, unknown>;
  if (reported !== url || typeof saved !== "boolean") return null;
  if (saved) return { saved: true };
  return {
    saved: false,
    reason: typeof reason === "string" && reason !== "" ? reason : "The file was not saved.",
  };
}

/**
 * Starts waiting for the end of the download of `url` (an object URL the
 * page made for this one download); call it before the download starts.
 * Null when no host reports downloads. Without a report within `limitMs`
 * the download counts as not saved.
 */
export function watchDownload(url: string, limitMs: number): DownloadWatch | null {
  const downloads = getHostBridge()?.downloads;
  if (typeof downloads?.onEnded !== "function") return null;
  let stop: () => void = () => {};
  let timer: number | undefined;
  const cancel = () => {
    window.clearTimeout(timer);
    stop();
  };
  const ended = new Promise<DownloadEnd>((resolve) => {
    stop = downloads.onEnded((report) => {
      const end = parseDownloadReport(report, url);
      if (!end) return;
      cancel();
      resolve(end);
    });
    timer = window.setTimeout(() => {
      cancel();
      resolve({ saved: false, reason: NO_DOWNLOAD_REPORT });
    }, limitMs);
  });
  return { ended, cancel };
}
