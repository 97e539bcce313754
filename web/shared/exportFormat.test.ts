// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";

import {
  csvDocument,
  csvNumberField,
  csvTextField,
  downloadCsv,
  downloadUrl,
  escapeHtml,
  formatShortDate,
  printFromHiddenFrame,
  utcFileDate,
  type HiddenFramePrint,
} from "./exportFormat";

describe("escapeHtml", () => {
  it.each([
    ["<b>Chips</b>", "&lt;b&gt;Chips&lt;/b&gt;"],
    ["<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"],
    [`Tom & Jerry's "Snacks"`, "Tom &amp; Jerry&#39;s &quot;Snacks&quot;"],
    ["&amp;", "&amp;amp;"],
    ["plain text", "plain text"],
    ["", ""],
  ])("%j becomes %j", (input, escaped) => {
    expect(escapeHtml(input)).toBe(escaped);
  });

  it("gives back the literal text when parsed as HTML", () => {
    const text = `<script>alert("x")</script> & 'quoted' <a href="y">`;
    const holder = document.createElement("div");
    holder.innerHTML = `<span title="${escapeHtml(text)}">${escapeHtml(text)}</span>`;
    const span = holder.querySelector("span");
    expect(holder.querySelectorAll("script, a")).toHaveLength(0);
    expect(span?.textContent).toBe(text);
    expect(span?.getAttribute("title")).toBe(text);
  });
});

describe("CSV fields", () => {
  it.each([
    ["Supplies", `"Supplies"`],
    [`He said "hi"`, `"He said ""hi"""`],
    [`""`, `""""""`],
    ["", `""`],
    ["a, b", `"a, b"`],
    ["first line\nsecond line", `"first line\nsecond line"`],
    ["=SUM(A1)", `"'=SUM(A1)"`],
    ["+91 phone", `"'+91 phone"`],
    ["-5 refund", `"'-5 refund"`],
    ["@cmd", `"'@cmd"`],
    ["\tindented", `"'\tindented"`],
    ["\rreturn", `"'\rreturn"`],
    [`=HYPERLINK("x")`, `"'=HYPERLINK(""x"")"`],
    ["a=b", `"a=b"`],
    [" =SUM(A1)", `" =SUM(A1)"`],
  ])("text %j is written as %j", (text, field) => {
    expect(csvTextField(text)).toBe(field);
  });

  it.each([
    [100, "100.00"],
    [250.5, "250.50"],
    [0.005, "0.01"],
    [-5, "-5.00"],
    [Number.NaN, "0.00"],
    [Number.POSITIVE_INFINITY, "0.00"],
  ])("number %d is written as %s", (value, field) => {
    expect(csvNumberField(value)).toBe(field);
  });

  it("joins fields by commas and lines by line feeds, with none after the last", () => {
    const csv = csvDocument([
      ["Date", "Amount"],
      [csvTextField("Jan 05, 2025"), csvNumberField(1)],
    ]);
    expect(csv).toBe(`Date,Amount\n"Jan 05, 2025",1.00`);
    expect(csvDocument([])).toBe("");
  });
});

describe("export dates", () => {
  // The unit tests run in Asia/Kolkata (UTC+5:30).
  it.each([
    ["2025-01-05T00:10:00+05:30", "2025-01-04"],
    ["2025-01-05T05:30:00+05:30", "2025-01-05"],
    ["2024-12-31T23:59:59Z", "2024-12-31"],
  ])("the file date of %s is the UTC date %s", (instant, fileDate) => {
    expect(utcFileDate(new Date(instant))).toBe(fileDate);
  });

  it.each([
    ["2025-01-05T00:10:00+05:30", "Jan 05, 2025"],
    ["2025-01-04T23:59:00+05:30", "Jan 04, 2025"],
    ["2025-12-25T12:00:00+05:30", "Dec 25, 2025"],
    ["2025-01-04T20:00:00Z", "Jan 05, 2025"],
  ])("%s is shown as %s in local time", (instant, shown) => {
    expect(formatShortDate(new Date(instant))).toBe(shown);
  });
});

describe("downloads", () => {
  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
    document.body.innerHTML = "";
  });

  interface Click {
    name: string;
    href: string;
    frame: HTMLIFrameElement;
    attached: boolean;
  }

  /** Every link clicked in a frame the page adds, with the frame it was clicked in. */
  function captureClicks(): Click[] {
    const clicks: Click[] = [];
    const append = document.body.appendChild.bind(document.body);
    vi.spyOn(document.body, "appendChild").mockImplementation(<T extends Node>(node: T): T => {
      append(node);
      if (node instanceof HTMLIFrameElement) {
        const frame = node;
        frame.contentDocument?.addEventListener("click", (event) => {
          const link = event.target as HTMLAnchorElement;
          event.preventDefault();
          clicks.push({
            name: link.download,
            href: link.href,
            frame,
            attached: frame.contentDocument?.body.contains(link) ?? false,
          });
        });
      }
      return node;
    });
    return clicks;
  }

  const downloadFrames = () => document.querySelectorAll('iframe[data-testid="frame-download"]');

  it("saves each file through a link in a hidden frame of its own, both released a minute later", async () => {
    vi.useFakeTimers();
    const blobs: Blob[] = [];
    const revoked: string[] = [];
    vi.stubGlobal("URL", {
      ...URL,
      createObjectURL: (blob: Blob) => {
        blobs.push(blob);
        return `blob:test/${blobs.length}`;
      },
      revokeObjectURL: (url: string) => revoked.push(url),
    });
    const clicks = captureClicks();

    // Two exports one right after the other; without a host that reports
    // downloads, each is done once its link is clicked.
    await downloadCsv("expenses_2025-01-05.csv", `Date\n"Jan 05, 2025"`);
    await downloadCsv("expenses_2025-01-05.csv", "second");

    expect(clicks.map(({ name, href, attached }) => ({ name, href, attached }))).toEqual([
      { name: "expenses_2025-01-05.csv", href: "blob:test/1", attached: true },
      { name: "expenses_2025-01-05.csv", href: "blob:test/2", attached: true },
    ]);
    expect(clicks[0]!.frame).not.toBe(clicks[1]!.frame);
    expect(document.querySelectorAll("a")).toHaveLength(0);
    for (const { frame } of clicks) {
      expect(frame.style.display).toBe("none");
      expect(frame.contentDocument!.querySelectorAll("a")).toHaveLength(0);
    }
    expect(blobs[0]?.type).toBe("text/csv;charset=utf-8;");
    const bytes = new Uint8Array(await blobs[0]!.arrayBuffer());
    expect(Array.from(bytes.slice(0, 3))).not.toEqual([0xef, 0xbb, 0xbf]);
    expect(await blobs[0]!.text()).toBe(`Date\n"Jan 05, 2025"`);

    // The frames and the files stay while the web view may still be reading them.
    vi.advanceTimersByTime(59_999);
    expect(revoked).toEqual([]);
    expect(downloadFrames()).toHaveLength(2);
    vi.advanceTimersByTime(1);
    expect(revoked).toEqual(["blob:test/1", "blob:test/2"]);
    expect(downloadFrames()).toHaveLength(0);
  });

  it("saves a data URL as it is", async () => {
    const clicks = captureClicks();
    await downloadUrl("chart.png", "data:image/png;base64,AAAA");
    expect(clicks.map(({ name, href }) => ({ name, href }))).toEqual([
      { name: "chart.png", href: "data:image/png;base64,AAAA" },
    ]);
    expect(downloadFrames()).toHaveLength(1);
  });

  it("fails aloud, leaving no frame, when the frame offers no document", async () => {
    vi.spyOn(HTMLIFrameElement.prototype, "contentDocument", "get").mockReturnValue(null);
    await expect(downloadUrl("chart.png", "data:image/png;base64,AAAA")).rejects.toThrow(
      "The download of chart.png could not be started.",
    );
    expect(document.querySelectorAll("iframe")).toHaveLength(0);
  });

  describe("in a host that reports downloads", () => {
    /** A host bridge whose reports the test sends; `listeners` are the page's. */
    function reportingHost() {
      const listeners = new Set<(report: unknown) => void>();
      vi.stubGlobal("__KORVINEL_HOST__", {
        invoke: () => Promise.resolve(null),
        downloads: {
          onEnded(listener: (report: unknown) => void) {
            listeners.add(listener);
            return () => listeners.delete(listener);
          },
        },
      });
      return {
        listeners,
        report: (report: unknown) => listeners.forEach((listener) => listener(report)),
      };
    }

    /** Object URLs "blob:test/<n>" and the ones released. */
    function objectUrls() {
      let made = 0;
      const revoked: string[] = [];
      vi.stubGlobal("URL", {
        ...URL,
        createObjectURL: () => `blob:test/${(made += 1)}`,
        revokeObjectURL: (url: string) => revoked.push(url),
      });
      return revoked;
    }

    /** Follows a promise from its start: what it has come to so far. */
    function follow(promise: Promise<unknown>): () => Promise<string> {
      let state = "pending";
      promise.then(
        () => (state = "saved"),
        (error: Error) => (state = `failed: ${error.message}`),
      );
      return async () => {
        await vi.advanceTimersByTimeAsync(0);
        return state;
      };
    }

    it.each([
      {
        what: "the host saved it",
        report: { url: "blob:test/1", saved: true },
        outcome: "saved",
      },
      {
        what: "the host could not save it",
        report: {
          url: "blob:test/1",
          saved: false,
          reason: "The file could not be read or written.",
        },
        outcome: "failed: report.csv was not saved: The file could not be read or written.",
      },
      {
        what: "the host gives no reason",
        report: { url: "blob:test/1", saved: false },
        outcome: "failed: report.csv was not saved: The file was not saved.",
      },
    ])("settles when $what, and lets go of the frame and the file at once", async (c) => {
      vi.useFakeTimers();
      const host = reportingHost();
      const revoked = objectUrls();
      captureClicks();
      const saving = follow(downloadCsv("report.csv", "x"));
      // Reports of other downloads, or that say nothing usable, are not its own.
      host.report({ url: "blob:test/2", saved: true });
      host.report({ url: "blob:test/1" });
      host.report("blob:test/1");
      expect(await saving()).toBe("pending");
      expect(downloadFrames()).toHaveLength(1);

      host.report(c.report);
      expect(await saving()).toBe(c.outcome);
      expect(downloadFrames()).toHaveLength(0);
      expect(revoked).toEqual(["blob:test/1"]);
      expect(host.listeners.size).toBe(0);
    });

    it("counts a download the host never reports as not saved, after a minute", async () => {
      vi.useFakeTimers();
      const host = reportingHost();
      const revoked = objectUrls();
      captureClicks();
      const saving = follow(downloadCsv("report.csv", "x"));
      await vi.advanceTimersByTimeAsync(59_999);
      expect(await saving()).toBe("pending");
      await vi.advanceTimersByTimeAsync(1);
      expect(await saving()).toBe(
        "failed: report.csv was not saved: The desktop host did not say whether the file was saved.",
      );
      expect([downloadFrames().length, revoked, host.listeners.size]).toEqual([
        0,
        ["blob:test/1"],
        0,
      ]);
      // A late report changes nothing.
      host.report({ url: "blob:test/1", saved: true });
    });

    it("tells apart two downloads at once by their own addresses", async () => {
      vi.useFakeTimers();
      const host = reportingHost();
      objectUrls();
      captureClicks();
      const first = follow(downloadCsv("a.csv", "1"));
      const second = follow(downloadCsv("a.csv", "2"));
      host.report({ url: "blob:test/2", saved: false, reason: "Disk full." });
      expect([await first(), await second()]).toEqual([
        "pending",
        "failed: a.csv was not saved: Disk full.",
      ]);
      host.report({ url: "blob:test/1", saved: true });
      expect(await first()).toBe("saved");
    });

    it("waits for nothing on an address the host does not report (a data URL)", async () => {
      reportingHost();
      const clicks = captureClicks();
      await downloadUrl("chart.png", "data:image/png;base64,AAAA");
      expect(clicks).toHaveLength(1);
    });
  });
});

function options(overrides: Partial<HiddenFramePrint> = {}): HiddenFramePrint {
  return {
    attributes: { id: "print-frame", title: "Transaction report" },
    printDelayMs: 500,
    frameLifetimeMs: 2000,
    onPrinted: vi.fn(),
    onPrintFailed: vi.fn(),
    ...overrides,
  };
}

/** Stands in for the frame's print dialog, which jsdom does not have. */
function stubPrint(frame: HTMLIFrameElement, print: () => void = vi.fn()) {
  frame.contentWindow!.print = print;
  frame.contentWindow!.focus = vi.fn();
  return print;
}

describe("printFromHiddenFrame", () => {
  afterEach(() => {
    vi.useRealTimers();
    document.body.innerHTML = "";
  });

  it("carries its attributes, prints after the delay and tells it, then goes after its lifetime", () => {
    vi.useFakeTimers();
    const given = options();
    expect(printFromHiddenFrame("<p>day</p>", given)).toBe(true);
    const frame = document.getElementById("print-frame") as HTMLIFrameElement;
    expect(frame.title).toBe("Transaction report");
    expect(frame.contentDocument!.body.textContent).toBe("day");
    const print = stubPrint(frame);

    vi.advanceTimersByTime(499);
    expect(print).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(print).toHaveBeenCalledTimes(1);
    expect(given.onPrinted).toHaveBeenCalledTimes(1);
    expect(given.onPrintFailed).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1999);
    expect(document.body.contains(frame)).toBe(true);
    vi.advanceTimersByTime(1);
    expect(document.body.contains(frame)).toBe(false);
  });

  it("replaces a frame with its id left by an earlier print, and keeps frames without one", () => {
    vi.useFakeTimers();
    printFromHiddenFrame("<p>first</p>", options());
    printFromHiddenFrame("<p>second</p>", options());
    const framed = document.querySelectorAll<HTMLIFrameElement>("#print-frame");
    expect(framed).toHaveLength(1);
    expect(framed[0]!.contentDocument!.body.textContent).toBe("second");

    printFromHiddenFrame("<p>a</p>", options({ attributes: { "data-testid": "frame-report" } }));
    printFromHiddenFrame("<p>b</p>", options({ attributes: { "data-testid": "frame-report" } }));
    expect(document.querySelectorAll('[data-testid="frame-report"]')).toHaveLength(2);
  });

  it("a print dialog that cannot open is told as a failure, and the frame goes at once", () => {
    vi.useFakeTimers();
    const given = options();
    printFromHiddenFrame("<p>day</p>", given);
    const frame = document.getElementById("print-frame") as HTMLIFrameElement;
    const refusal = new Error("printing is not allowed");
    stubPrint(frame, () => {
      throw refusal;
    });

    vi.advanceTimersByTime(500);
    expect(given.onPrintFailed).toHaveBeenCalledWith(refusal);
    expect(given.onPrinted).not.toHaveBeenCalled();
    expect(document.body.contains(frame)).toBe(false);
  });

  it("a frame without a document is refused at once and leaves nothing behind", () => {
    // A document with no window of its own gives its frames no document either.
    const inert = document.implementation.createHTMLDocument("inert");
    const given = options();
    expect(printFromHiddenFrame("<p>day</p>", given, inert)).toBe(false);
    expect(inert.querySelectorAll("iframe")).toHaveLength(0);
    expect(given.onPrinted).not.toHaveBeenCalled();
    expect(given.onPrintFailed).not.toHaveBeenCalled();
  });
});
