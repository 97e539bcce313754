// What the exports share: HTML escaping for print views, the CSV field
// writer, the date texts used in file names and in exported rows, the
// temporary-link download that hands a file to the user (and, in the
// desktop host, waits for the word that it was saved), and the print of a
// document the page wrote itself from a hidden frame.

import { format } from "date-fns";
import { watchDownload, type DownloadEnd } from "@/data/hostDownloads";

const HTML_ENTITIES: Readonly<Record<string, string>> = {
  "&": "&amp;",
  "<": "&lt;",
  ">": "&gt;",
  '"': "&quot;",
  "'": "&#39;",
};

/** Text made safe to place in HTML element content and in quoted attribute values. */
export function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (character) => HTML_ENTITIES[character] ?? character);
}

/**
 * Goes into the head of every print document: the document runs no script and
 * loads nothing, whatever text ends up in it; only its own styles apply.
 */
export const PRINT_DOCUMENT_POLICY = `<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'">`;

// A spreadsheet reads a cell starting with one of these as a formula (or, for
// tab and carriage return, strips them and then reads the rest).
const FORMULA_LEAD = /^[=+\-@\t\r]/;

/**
 * One text field of a CSV line: always between double quotation marks, each
 * mark inside doubled (line breaks stay inside the quotes), and a leading '
 * when the text would start a spreadsheet formula.
 */
export function csvTextField(text: string): string {
  const guarded = FORMULA_LEAD.test(text) ? `'${text}` : text;
  return `"${guarded.replace(/"/g, '""')}"`;
}

/** A number field of a CSV line with a fixed count of decimals; a value that is no number is written as 0. */
export function csvNumberField(value: number, decimals = 2): string {
  return (Number.isFinite(value) ? value : 0).toFixed(decimals);
}

/** The lines of a CSV document (fields already written) joined by line feeds, none after the last. */
export function csvDocument(lines: readonly (readonly string[])[]): string {
  return lines.map((fields) => fields.join(",")).join("\n");
}

/** The calendar date in UTC as year-month-day, as used in export file names. */
export function utcFileDate(date: Date): string {
  return date.toISOString().slice(0, 10);
}

/** "Jan 05, 2025": abbreviated English month, two-digit day, four-digit year, in local time. */
export function formatShortDate(date: Date): string {
  return format(date, "MMM dd, yyyy");
}

/**
 * How long a download's frame and object URL stay after the click when no
 * host reports downloads: the web view decides on the download and reads the
 * file afterwards. It is also how long the page waits for the host's report.
 */
const DOWNLOAD_LIFETIME_MS = 60_000;

/**
 * Clicks a temporary link with a download name in a hidden frame of its
 * own. A download starts as a navigation of the link's frame, and a web
 * view may drop one still being decided when the same frame starts the next
 * (two exports in a row, a button pressed twice); separate frames keep every
 * one. When the host reports downloads and `url` is an object URL, resolves
 * with the host's word (the frame goes then); otherwise the frame goes after
 * DOWNLOAD_LIFETIME_MS and this resolves with null once the link is clicked.
 */
async function handOver(fileName: string, url: string): Promise<DownloadEnd | null> {
  const frame = document.createElement("iframe");
  frame.setAttribute("aria-hidden", "true");
  frame.setAttribute("tabindex", "-1");
  frame.dataset.testid = "frame-download";
  frame.style.display = "none";
  document.body.appendChild(frame);
  const frameDocument = frame.contentDocument;
  if (!frameDocument?.body) {
    frame.remove();
    throw new Error(`The download of ${fileName} could not be started.`);
  }
  const watch = url.startsWith("blob:") ? watchDownload(url, DOWNLOAD_LIFETIME_MS) : null;
  const link = frameDocument.createElement("a");
  link.href = url;
  link.download = fileName;
  link.rel = "noopener";
  frameDocument.body.appendChild(link);
  try {
    link.click();
  } catch (error) {
    watch?.cancel();
    frame.remove();
    throw error;
  } finally {
    link.remove();
  }
  if (!watch) {
    window.setTimeout(() => frame.remove(), DOWNLOAD_LIFETIME_MS);
    return null;
  }
  const end = await watch.ended;
  frame.remove();
  return end;
}

/**
 * Hands a file to the user through a temporary link with a download name.
 * `url` is a data or blob URL (a saved picture, say). Resolves once the file
 * is saved when the desktop host reports downloads and `url` is an object
 * URL; else once the link is clicked. Rejects when the download cannot be
 * started or the host says the file was not saved.
 */
export async function downloadUrl(fileName: string, url: string): Promise<void> {
  failUnlessSaved(fileName, await handOver(fileName, url));
}

function failUnlessSaved(fileName: string, end: DownloadEnd | null): void {
  if (end && !end.saved) throw new Error(`${fileName} was not saved: ${end.reason}`);
}

/**
 * Saves a Blob under `fileName`, as downloadUrl does. Its object URL is
 * released once the host has reported the download, else a minute later.
 */
export async function downloadBlob(fileName: string, blob: Blob): Promise<void> {
  const url = URL.createObjectURL(blob);
  let end: DownloadEnd | null = null;
  try {
    end = await handOver(fileName, url);
  } finally {
    if (end) URL.revokeObjectURL(url);
    else window.setTimeout(() => URL.revokeObjectURL(url), DOWNLOAD_LIFETIME_MS);
  }
  failUnlessSaved(fileName, end);
}

/** Saves a text as a file of the given type. */
export function downloadText(
  fileName: string,
  text: string,
  mimeType = "text/plain;charset=utf-8;",
): Promise<void> {
  return downloadBlob(fileName, new Blob([text], { type: mimeType }));
}

/** Saves CSV text (no byte-order mark is added). */
export function downloadCsv(fileName: string, csv: string): Promise<void> {
  return downloadText(fileName, csv, "text/csv;charset=utf-8;");
}

export interface HiddenFramePrint {
  /**
   * Set on the frame (id, title, test id...). A frame with the same id left
   * by an earlier print is removed first.
   */
  attributes: Readonly<Record<string, string>>;
  /** The wait for the frame's layout before its print dialog is asked for. */
  printDelayMs: number;
  /** How long the frame stays once the print dialog was asked for. */
  frameLifetimeMs: number;
  /** Told once the print dialog was asked for. */
  onPrinted?: () => void;
  /** Told when the frame could not print; the frame is gone by then. */
  onPrintFailed: (error: unknown) => void;
}

/**
 * Writes `html` into a fresh frame of zero size and asks for its print
 * dialog after the delay; the page stays as it is behind the dialog. False, with no frame left behind, when the frame
 * offers no document to write into.
 */
export function printFromHiddenFrame(
  html: string,
  options: HiddenFramePrint,
  host: Document = document,
): boolean {
  const { attributes, printDelayMs, frameLifetimeMs, onPrinted, onPrintFailed } = options;
  if (attributes.id) host.getElementById(attributes.id)?.remove();
  const frame = host.createElement("iframe");
  for (const [name, value] of Object.entries(attributes)) frame.setAttribute(name, value);
  Object.assign(frame.style, {
    position: "fixed",
    right: "0",
    bottom: "0",
    width: "0",
    height: "0",
    border: "0",
  });
  host.body.appendChild(frame);
  const frameDocument = frame.contentDocument ?? frame.contentWindow?.document ?? null;
  if (!frameDocument) {
    frame.remove();
    return false;
  }
  frameDocument.open();
  frameDocument.write(html);
  frameDocument.close();
  const view = host.defaultView ?? window;
  view.setTimeout(() => {
    try {
      const frameWindow = frame.contentWindow;
      if (!frameWindow) throw new Error("The print frame has no window.");
      frameWindow.focus();
      frameWindow.print();
    } catch (error) {
      frame.remove();
      onPrintFailed(error);
      return;
    }
    view.setTimeout(() => frame.remove(), frameLifetimeMs);
    onPrinted?.();
  }, printDelayMs);
  return true;
}
