// The page's single way to the database. In the desktop host the connection
// goes through the host's SQL bridge (opened once, shared by every storage
// operation); in a plain browser it is the in-browser SQL stub.
//
// Everything here runs on the page's single script thread.

import { isDesktopShell } from "./desktopShell";
import { ODD_HISTORY_TIMES_INDEX, ODD_HISTORY_TIMES_SQL } from "./pageTimeSql";
import type { Connection } from "./sqlTypes";

export type {
  Connection,
  ExecuteResult,
  SqlRow,
  SqlRowArrays,
  SqlValue,
  WriteResult,
} from "./sqlTypes";
export { rowsAffectedOf } from "./sqlTypes";

export const DATABASE_ADDRESS = "sqlite:korvinel_pos.db";
export const BRIDGE_IMPORT_TIMEOUT_MS = 5000;

/** Schema additions the page makes each time it opens the database. */
export const ADD_COUNTRY_COLUMN_SQL =
  "ALTER TABLE gaming_center_info ADD COLUMN country TEXT DEFAULT 'India'";
export const CREATE_INVENTORY_RECONCILIATIONS_SQL =
  "CREATE TABLE IF NOT EXISTS inventory_reconciliations (" +
  "migration_key TEXT PRIMARY KEY, status TEXT NOT NULL, completed_at TEXT, details TEXT NOT NULL)";
/**
 * The history's readers select and order by start and archive time; without
 * these a year of history is scanned and sorted on every read. The analytics
 * reading also looks for copies of one booking (booking id, indexed by the
 * host's own schema) and of one session (end, start and price), for sessions still running (end), and
 * for the few rows whose times are not in the page's own form (a partial
 * index of just those rows).
 * IF NOT EXISTS keeps every later opening (and databases made before them)
 * working.
 */
export const CREATE_HISTORY_INDEXES_SQL =
  "CREATE INDEX IF NOT EXISTS idx_booking_history_start_time ON booking_history(start_time); " +
  // Newest archived first, ties in storage order: the whole-history reads'
  // order, so they walk this index instead of sorting every row. It serves
  // archive-time ranges too, so the plain index of earlier builds goes.
  "CREATE INDEX IF NOT EXISTS idx_booking_history_archived_newest " +
  "ON booking_history(archived_at DESC); " +
  "DROP INDEX IF EXISTS idx_booking_history_archived_at; " +
  "CREATE INDEX IF NOT EXISTS idx_booking_history_session " +
  "ON booking_history(end_time, start_time, price); " +
  // Earlier builds' partial index took a day "00" for a real date.
  "DROP INDEX IF EXISTS idx_booking_history_odd_times; " +
  `CREATE INDEX IF NOT EXISTS ${ODD_HISTORY_TIMES_INDEX} ON booking_history(start_time) ` +
  `WHERE ${ODD_HISTORY_TIMES_SQL}; ` +
  // Retention groups rows by customer texts, group, price and food orders in
  // this order, and reads the start, status and booking id beside them.
  "CREATE INDEX IF NOT EXISTS idx_booking_history_customer ON booking_history(customer_name, " +
  "whatsapp_number, group_id, price, food_orders, start_time, status, booking_id)";

type BridgeModule = Record<string, unknown>;
type BridgeModuleLoader = () => Promise<BridgeModule>;
type StubModule = { createWebStubDatabase: () => Connection };

const defaultBridgeLoader: BridgeModuleLoader = () =>
  import("./sqlBridgeClient") as unknown as Promise<BridgeModule>;

// The browser stub is optional at build time: when the file is absent the
// glob is empty and getDatabase fails clearly in a plain browser.
const stubModules = import.meta.glob<StubModule>("./webStubDatabase.ts");

let loadBridgeModule: BridgeModuleLoader = defaultBridgeLoader;
let desktopConnection: Connection | null = null;
let ready = false;
let pendingOpening: Promise<Connection> | null = null;
let stubConnection: Promise<Connection> | null = null;

function isConnection(value: unknown): value is Connection {
  if (typeof value !== "object" || value === null) return false;
  const candidate = value as Partial<Connection>;
  return typeof candidate.select === "function" && typeof candidate.execute === "function";
}

function withTimeout<T>(work: Promise<T>, ms: number, message: string): Promise<T> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const timeout = new Promise<never>((_, reject) => {
    timer = setTimeout(() => reject(new Error(message)), ms);
  });
  return Promise.race([work, timeout]).finally(() => clearTimeout(timer));
}

async function openDesktopDatabase(): Promise<Connection> {
  console.info("[DB] Initialising the desktop database through the host's SQL bridge");
  try {
    const module = await withTimeout(
      loadBridgeModule(),
      BRIDGE_IMPORT_TIMEOUT_MS,
      "Plugin import timeout after 5 seconds",
    );
    console.info("[DB] SQL module loaded:", Object.keys(module));
    const factory = (module.default ?? module.Database ?? module) as { load?: unknown };
    if (typeof factory?.load !== "function") {
      throw new Error("Database.load is not a function - invalid SQL module");
    }
    const connection: unknown = await (factory.load as (address: string) => Promise<unknown>).call(
      factory,
      DATABASE_ADDRESS,
    );
    if (!isConnection(connection)) {
      throw new Error("The SQL module's load did not return a database connection");
    }
    desktopConnection = connection;
    try {
      await connection.execute(ADD_COUNTRY_COLUMN_SQL);
    } catch {
      // Every opening after the first finds the column already there.
    }
    await connection.execute(CREATE_INVENTORY_RECONCILIATIONS_SQL);
    await connection.execute(CREATE_HISTORY_INDEXES_SQL);
    ready = true;
    console.info("[DB] Desktop database ready");
    return connection;
  } catch (error) {
    console.error("[DB] Initialising the desktop database failed:", error);
    pendingOpening = null;
    ready = false;
    throw error;
  }
}

/**
 * Opens the desktop database once. Callers that arrive while the opening runs
 * share it; after a failure the next call opens again with a new load.
 * Resolves to null outside the desktop host.
 */
export function initDesktopDatabase(): Promise<Connection | null> {
  if (!isDesktopShell()) {
    console.warn("[DB] Not running in the desktop host; skipping database set-up");
    return Promise.resolve(null);
  }
  if (desktopConnection && ready) return Promise.resolve(desktopConnection);
  if (pendingOpening) return pendingOpening;
  pendingOpening = openDesktopDatabase();
  return pendingOpening;
}

function getStubConnection(): Promise<Connection> {
  if (!stubConnection) {
    const load = stubModules["./webStubDatabase.ts"];
    if (!load) {
      return Promise.reject(
        new Error(
          "No database: this build has no browser SQL stub and the desktop host is absent.",
        ),
      );
    }
    stubConnection = load().then(
      (module) => module.createWebStubDatabase(),
      (error: unknown) => {
        stubConnection = null;
        throw error;
      },
    );
  }
  return stubConnection;
}

/** The connection every storage operation uses. */
export async function getDatabase(): Promise<Connection> {
  if (!isDesktopShell()) return getStubConnection();
  if (desktopConnection && ready) return desktopConnection;
  const connection = await initDesktopDatabase();
  if (!connection) throw new Error("The desktop database is not available.");
  return connection;
}

/** Test support: forget the open connection and use `loader` for the bridge client. */
export function resetDatabaseStateForTests(loader?: BridgeModuleLoader): void {
  loadBridgeModule = loader ?? defaultBridgeLoader;
  desktopConnection = null;
  ready = false;
  pendingOpening = null;
  stubConnection = null;
}
