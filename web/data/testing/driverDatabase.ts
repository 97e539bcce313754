// Test support: a fresh database per suite, through the real SQL bridge.
// `useDriverDatabase()` (call at the top of a test file or describe block)
// starts the driver on a new temporary data folder, installs a node-side
// window.__KORVINEL_HOST__ that speaks the driver protocol, and resets the
// page's connection state, so storage operations run exactly as in the host.

import { afterAll, afterEach, beforeAll, beforeEach } from "vitest";

import {
  DATABASE_ADDRESS,
  resetDatabaseStateForTests,
  type SqlRow,
  type SqlValue,
  type WriteResult,
} from "../database";
import type { HostBridge } from "../hostBridge";
import { startSqlDriver, type SqlDriver } from "./sqlDriver";

type GlobalWithWindow = { window?: Record<string, unknown> };

/** Installs `bridge` as the desktop host's bridge object under both names. */
export function installHostBridge(bridge: HostBridge): void {
  const scope = globalThis as unknown as GlobalWithWindow;
  if (!scope.window) scope.window = {};
  scope.window.__KORVINEL_HOST__ = bridge;
  scope.window.__KORVINEL_IPC__ = bridge;
}

export function removeHostBridge(): void {
  const scope = globalThis as unknown as GlobalWithWindow;
  if (!scope.window) return;
  delete scope.window.__KORVINEL_HOST__;
  delete scope.window.__KORVINEL_IPC__;
  if (Object.keys(scope.window).length === 0) delete scope.window;
}

export interface DriverDatabase {
  /** The running driver (valid inside tests). */
  readonly driver: SqlDriver;
  /** Raw select through the bridge, bypassing storage (to read rows back). */
  select(query: string, values?: SqlValue[]): Promise<SqlRow[]>;
  /** Raw execute through the bridge, bypassing storage (to arrange rows). */
  execute(query: string, values?: SqlValue[]): Promise<WriteResult>;
  /** Deletes every row of the given tables. */
  clear(...tables: string[]): Promise<void>;
}

/** Starts a driver, installs it as the host and returns raw helpers over it. */
export async function openDriverDatabase(): Promise<DriverDatabase & { close(): Promise<void> }> {
  const driver = startSqlDriver();
  installHostBridge(driver);
  resetDatabaseStateForTests();
  await driver.invoke("plugin:sql|load", { db: DATABASE_ADDRESS });
  const select = async (query: string, values: SqlValue[] = []) =>
    (await driver.invoke("plugin:sql|select", { db: DATABASE_ADDRESS, query, values })) as SqlRow[];
  const execute = async (query: string, values: SqlValue[] = []) => {
    const [rowsAffected, lastInsertId] = (await driver.invoke("plugin:sql|execute", {
      db: DATABASE_ADDRESS,
      query,
      values,
    })) as [number, number];
    return { rowsAffected, lastInsertId };
  };
  return {
    driver,
    select,
    execute,
    async clear(...tables: string[]) {
      for (const table of tables) await execute(`DELETE FROM ${table}`);
    },
    async close() {
      removeHostBridge();
      resetDatabaseStateForTests();
      await driver.stop();
    },
  };
}

/** Registers beforeAll/afterAll hooks for one fresh database in this suite. */
export function useDriverDatabase(): DriverDatabase {
  let current: (DriverDatabase & { close(): Promise<void> }) | null = null;
  const active = () => {
    if (!current) throw new Error("The driver database is used outside its suite.");
    return current;
  };
  beforeAll(async () => {
    current = await openDriverDatabase();
  });
  afterAll(async () => {
    await current?.close();
    current = null;
  });
  return {
    get driver() {
      return active().driver;
    },
    select: (query, values) => active().select(query, values),
    execute: (query, values) => active().execute(query, values),
    clear: (...tables) => active().clear(...tables),
  };
}

/** The same as useDriverDatabase, under a name that is not mistaken for a React hook. */
export const withDriverDatabase = useDriverDatabase;

/**
 * Registers hooks that run each test of the enclosing block on the browser
 * stub (no host bridge, a fresh connection), and that give the block's tests
 * `db`'s driver back afterwards.
 */
export function runOnBrowserStub(db: DriverDatabase): void {
  beforeEach(() => {
    removeHostBridge();
    resetDatabaseStateForTests();
  });
  afterEach(() => {
    installHostBridge(db.driver);
    resetDatabaseStateForTests();
  });
}
