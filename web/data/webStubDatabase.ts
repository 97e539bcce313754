// The browser SQL stub: the database the page uses outside the desktop host.
// Every table is a list of plain row objects, kept in memory and saved whole
// to local storage after each write. It understands only the SQL subset that
// the storage operations send (see web/data/stub/). Runs on the page's script
// thread; the async signatures only mirror the desktop connection.

import { inlineValues } from "./stub/inlineValues";
import { runSelect, parseSelect } from "./stub/selectQuery";
import type { StubRow } from "./stub/sqlText";
import { runDelete, runInsert, runUpdate, type WriteOutcome } from "./stub/writeStatements";

export type { StubRow, StubValue } from "./stub/sqlText";

/** Table name → rows. */
export type StubStore = Record<string, StubRow[]>;

export interface WebStubDatabase {
  select(sql: string, values?: readonly unknown[]): Promise<StubRow[]>;
  /** Returns the number of rows affected (not the desktop connection's object). */
  execute(sql: string, values?: readonly unknown[]): Promise<number>;
  _debug: { reset(): void; getStore(): StubStore };
}

export const WEB_STUB_STORAGE_KEY = "korvinel-gaming:web-stub-db:v1";

// Only the table names are taken from this text; columns are never applied.
const INLINE_SCHEMA = `
CREATE TABLE IF NOT EXISTS gaming_center_info (
  id TEXT PRIMARY KEY, name TEXT NOT NULL, tagline TEXT, description TEXT,
  address TEXT, city TEXT, state TEXT, pincode TEXT, phone TEXT,
  updated_at TEXT DEFAULT (datetime('now'))
);
CREATE TABLE IF NOT EXISTS gallery_images (
  id TEXT PRIMARY KEY, title TEXT, image_url TEXT NOT NULL, description TEXT,
  created_at TEXT DEFAULT (datetime('now'))
);
CREATE TABLE IF NOT EXISTS facilities (
  id TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT, icon TEXT
);
CREATE TABLE IF NOT EXISTS games (
  id TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT, image_url TEXT, category TEXT
);
`;

/** Table names declared by CREATE TABLE statements, column lists skipped. */
export function tableNamesFromSchema(schema: string): string[] {
  const names: string[] = [];
  const head = /CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?([A-Za-z_][A-Za-z0-9_]*)\s*\(/gi;
  let m: RegExpExecArray | null;
  while ((m = head.exec(schema)) !== null) {
    names.push(m[1] as string);
    let depth = 1;
    let i = head.lastIndex;
    while (i < schema.length && depth > 0) {
      const ch = schema.charAt(i);
      if (ch === "(") depth += 1;
      else if (ch === ")") depth -= 1;
      i += 1;
    }
    head.lastIndex = i;
  }
  return names;
}

const INITIAL_TABLES = tableNamesFromSchema(INLINE_SCHEMA);

function emptyStore(): StubStore {
  return Object.fromEntries(INITIAL_TABLES.map((name) => [name, []]));
}

function browserStorage(): Storage | null {
  try {
    return typeof localStorage === "undefined" ? null : localStorage;
  } catch {
    return null;
  }
}

function loadStore(): StubStore {
  let store: StubStore | null = null;
  try {
    const text = browserStorage()?.getItem(WEB_STUB_STORAGE_KEY);
    if (text) {
      const parsed: unknown = JSON.parse(text);
      if (parsed !== null && typeof parsed === "object" && !Array.isArray(parsed)) {
        store = {};
        for (const [name, rows] of Object.entries(parsed as Record<string, unknown>)) {
          store[name] = Array.isArray(rows) ? (rows as StubRow[]) : [];
        }
      }
    }
  } catch {
    store = null;
  }
  if (store === null) return emptyStore();
  for (const name of INITIAL_TABLES) store[name] ??= [];
  return store;
}

const SILENT_STATEMENTS = new Set([
  "CREATE",
  "DROP",
  "PRAGMA",
  "ALTER",
  "VACUUM",
  "BEGIN",
  "COMMIT",
  "ROLLBACK",
]);

/** Creates the stub. Call once; `getDatabase` shares the result. */
export function createWebStubDatabase(): WebStubDatabase {
  console.warn("[DB] Running in web mode: using localStorage-backed in-memory SQL stub.");
  let store = loadStore();

  const save = (): void => {
    try {
      browserStorage()?.setItem(WEB_STUB_STORAGE_KEY, JSON.stringify(store));
    } catch {
      // Storage full or disabled: the data lives in memory until unload.
    }
  };

  const tableFor = (name: string): StubRow[] => {
    let rows = store[name];
    if (rows === undefined) {
      rows = [];
      store[name] = rows;
      save();
    }
    return rows;
  };

  const executeSync = (sql: string, values: readonly unknown[]): number => {
    const text = inlineValues(sql, values).trim();
    const verb = (/^[A-Za-z]+/.exec(text)?.[0] ?? "").toUpperCase();
    let outcome: WriteOutcome;
    if (verb === "INSERT") outcome = runInsert(text, tableFor);
    else if (verb === "UPDATE") outcome = runUpdate(text, tableFor);
    else if (verb === "DELETE") outcome = runDelete(text, tableFor);
    else if (SILENT_STATEMENTS.has(verb)) return 0;
    else {
      console.warn("[DB][web-stub] Unhandled execute SQL:", text);
      return 0;
    }
    if (outcome.changed > 0) save();
    return outcome.changed;
  };

  const selectSync = (sql: string, values: readonly unknown[]): StubRow[] => {
    const plan = parseSelect(inlineValues(sql, values));
    if (plan === null) return [];
    return runSelect(plan, structuredClone(tableFor(plan.table)));
  };

  return {
    // The work happens at call time, so statements run in the order issued.
    select: (sql, values = []) => new Promise((resolve) => resolve(selectSync(sql, values))),
    execute: (sql, values = []) => new Promise((resolve) => resolve(executeSync(sql, values))),
    _debug: {
      reset: () => {
        store = emptyStore();
        save();
      },
      getStore: () => store,
    },
  };
}
