import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import {
  chromium,
  type Browser,
  type BrowserContext,
  type Page,
  type Response,
  type Route,
} from "playwright-core";
import { afterAll, afterEach, beforeAll } from "vitest";
import { installDesktopBridge, type DesktopBridge } from "./desktop-bridge";
import { ensureFakesBuild } from "./fake-build";
import { chromiumPath, distDir } from "./paths";
import { startSqlDriver, type SqlDriver } from "./sql-driver";
import { startStaticServer, type StaticServer } from "./static-server";

// One end-to-end session per test file: a static server for the built page,
// Chromium, one fresh browser context and page, and in desktop mode the
// host's bridge object backed by an SQL test driver over a fresh data folder.
//
// After every test it fails the test when the page sent a request to any
// host other than the server's loopback origin and the forwarded fake
// services, or threw an uncaught error. Console errors are only collected;
// tests decide what they may contain.

export type PageMode = "desktop" | "browser";

export interface E2EOptions {
  /** "desktop": the bridge object is present; "browser": the page runs on its storage stub. */
  mode: PageMode;
  /** The page's time zone; the café's by default. */
  timezoneId?: string;
  viewport?: { width: number; height: number };
  /**
   * Serve the fakes build (harness/fake-build.ts), whose outside addresses
   * point at fixed fake hosts; `session.forward` sends each to a fake server.
   */
  fakes?: boolean;
  /**
   * Desktop mode: the bridge reports how each download ended, as the
   * desktop host does (see desktop-bridge.ts), and the page waits for it.
   */
  reportDownloads?: boolean;
}

export interface ConsoleEntry {
  type: string;
  text: string;
  url: string;
}

// The closed-network flags: no background traffic of the browser's own.
export const chromiumArgs = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

export function launchChromium(): Promise<Browser> {
  // playwright-core gives each launch a fresh temporary profile folder (its
  // own --user-data-dir) and removes it on close.
  return chromium.launch({ executablePath: chromiumPath, headless: true, args: chromiumArgs });
}

export class E2ESession {
  readonly mode: PageMode;
  /** Requests to foreign hosts during the current test ("METHOD url"). */
  readonly foreignRequests: string[] = [];
  /** Uncaught page errors during the current test. */
  readonly pageErrors: Error[] = [];
  /** Console messages of type "error" during the current test. */
  readonly consoleErrors: ConsoleEntry[] = [];
  /** Every console message of the file, for diagnosis. */
  readonly consoleLog: ConsoleEntry[] = [];

  private server_: StaticServer | null = null;
  private browser_: Browser | null = null;
  private context_: BrowserContext | null = null;
  private page_: Page | null = null;
  private driver_: SqlDriver | null = null;
  private bridge_: DesktopBridge | null = null;
  private dataDir_: string | null = null;
  private readonly forwards = new Map<string, string>();

  constructor(private readonly options: E2EOptions) {
    this.mode = options.mode;
  }

  get origin(): string {
    return this.need(this.server_, "server").origin;
  }
  get server(): StaticServer {
    return this.need(this.server_, "server");
  }
  get context(): BrowserContext {
    return this.need(this.context_, "context");
  }
  get page(): Page {
    return this.need(this.page_, "page");
  }
  /** The SQL test driver behind the page's bridge (desktop mode only). */
  get driver(): SqlDriver {
    return this.need(this.driver_, "SQL driver (desktop mode only)");
  }
  /** The bridge traffic (desktop mode only). */
  get bridge(): DesktopBridge {
    return this.need(this.bridge_, "bridge (desktop mode only)");
  }

  /** Opens `pathname` on the harness origin and waits for the document. */
  goto(pathname = "/"): Promise<Response | null> {
    return this.page.goto(new URL(pathname, this.origin).href, { waitUntil: "load" });
  }

  /**
   * Admits requests to `address`'s origin (a fake host of the fakes build)
   * and answers them from `target` (a fake server's "http://127.0.0.1:<port>"),
   * keeping path and query. Redirects go back to the page unfollowed.
   */
  forward(address: string, target: string): void {
    this.forwards.set(new URL(address).origin, new URL(target).origin);
  }

  /** Stops admitting `address` (its requests count as foreign again). */
  unforward(address: string): void {
    this.forwards.delete(new URL(address).origin);
  }

  async start(): Promise<void> {
    this.server_ = await startStaticServer(this.options.fakes ? await ensureFakesBuild() : distDir);
    this.browser_ = await launchChromium();
    if (this.mode === "desktop") {
      this.dataDir_ = await mkdtemp(path.join(tmpdir(), "korvinel-e2e-"));
      this.driver_ = startSqlDriver(this.dataDir_);
    }
    this.context_ = await this.browser_.newContext({
      viewport: this.options.viewport ?? { width: 1400, height: 900 },
      timezoneId: this.options.timezoneId ?? "Asia/Kolkata",
      serviceWorkers: "block",
    });
    const origin = this.server_.origin;
    await this.context_.route("**/*", (route) => {
      const request = route.request();
      const url = new URL(request.url());
      if (url.origin === origin) return route.continue();
      // The bridge's own loopback server, where the page fetches big replies.
      if (this.bridge_ && url.origin === this.bridge_.origin) return route.continue();
      const target = this.forwards.get(url.origin);
      if (target) return forwardRoute(route, `${target}${url.pathname}${url.search}`);
      this.foreignRequests.push(`${request.method()} ${request.url()}`);
      return route.abort("blockedbyclient");
    });
    await this.context_.routeWebSocket(/.*/, (ws) => {
      if (new URL(ws.url()).host === new URL(origin).host) {
        ws.connectToServer();
        return;
      }
      this.foreignRequests.push(`WEBSOCKET ${ws.url()}`);
      void ws.close();
    });
    if (this.driver_) {
      this.bridge_ = await installDesktopBridge(this.context_, this.driver_, {
        reportDownloads: this.options.reportDownloads ?? false,
      });
    }

    this.page_ = await this.context_.newPage();
    this.page_.on("pageerror", (err) => this.pageErrors.push(err));
    this.page_.on("console", (msg) => {
      const entry = { type: msg.type(), text: msg.text(), url: msg.location().url };
      this.consoleLog.push(entry);
      if (entry.type === "error") this.consoleErrors.push(entry);
    });
  }

  /** Clears the per-test records (after each test, once they were checked). */
  resetRecords(): void {
    this.foreignRequests.length = 0;
    this.pageErrors.length = 0;
    this.consoleErrors.length = 0;
  }

  /** The problems that fail a test, as one message, or null. */
  violations(): string | null {
    const lines: string[] = [];
    for (const r of this.foreignRequests) lines.push(`request to a foreign host: ${r}`);
    for (const e of this.pageErrors) lines.push(`uncaught page error: ${e.stack ?? e.message}`);
    return lines.length > 0 ? lines.join("\n") : null;
  }

  async stop(): Promise<void> {
    await this.context_?.close().catch(() => {});
    await this.browser_?.close().catch(() => {});
    await this.bridge_?.close();
    await this.driver_?.close();
    await this.server_?.close();
    if (this.dataDir_) await rm(this.dataDir_, { recursive: true, force: true });
  }

  private need<T>(value: T | null, what: string): T {
    if (value === null)
      throw new Error(`The e2e session has no ${what}; is it used inside a test or hook?`);
    return value;
  }
}

// Answers a page request from a fake server. A hanging fake keeps the route
// open until the page gives up or the session stops.
async function forwardRoute(route: Route, url: string): Promise<void> {
  try {
    const response = await route.fetch({ url, maxRedirects: 0, timeout: 0 });
    await route.fulfill({ response });
  } catch {
    await route.abort("connectionfailed").catch(() => {});
  }
}

/**
 * Registers the hooks of one session for the current test file and returns
 * it. Its parts exist from the first beforeAll on, so a file's own beforeAll
 * (registered after this call) may seed the database before the page opens.
 */
export function createE2ESession(options: E2EOptions): E2ESession {
  const session = new E2ESession(options);
  // A fakes session may have to build its page first.
  beforeAll(() => session.start(), options.fakes ? 300_000 : undefined);
  afterEach(() => {
    const problems = session.violations();
    session.resetRecords();
    if (problems) throw new Error(problems);
  });
  afterAll(async () => {
    const problems = session.violations();
    await session.stop();
    if (problems) throw new Error(`after the last test:\n${problems}`);
  });
  return session;
}
