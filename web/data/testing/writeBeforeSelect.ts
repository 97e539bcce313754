// Test support: a write from elsewhere that lands between a reader's (or a
// writer's) statements, just before the one the test picks.

import type { HostBridge } from "../hostBridge";
import { installHostBridge, type DriverDatabase } from "./driverDatabase";

/**
 * Puts a bridge over `db`'s driver that, while `run` runs, before each of
 * the first `times` bridge commands that `matches` (given the command and
 * its query text), runs `write` and then that command. Returns how often the
 * write ran, and puts the plain driver back.
 */
export async function withWriteBeforeCommand<T>(
  db: DriverDatabase,
  matches: (cmd: string, query: string) => boolean,
  write: () => Promise<unknown>,
  run: () => Promise<T>,
  times = 1,
): Promise<{ result: T; wrote: number }> {
  const driver = db.driver;
  let wrote = 0;
  const bridge: HostBridge = {
    async invoke(cmd, args = {}) {
      if (wrote < times && matches(cmd, String(args.query))) {
        wrote += 1;
        await write();
      }
      return driver.invoke(cmd, args);
    },
  };
  installHostBridge(bridge);
  try {
    return { result: await run(), wrote };
  } finally {
    installHostBridge(driver);
  }
}

/** The same, before the selects whose query `matches` (the write goes straight through the driver). */
export function withWriteBeforeSelect<T>(
  db: DriverDatabase,
  matches: (query: string) => boolean,
  write: () => Promise<unknown>,
  read: () => Promise<T>,
  times = 1,
): Promise<{ result: T; wrote: number }> {
  return withWriteBeforeCommand(
    db,
    (cmd, query) => cmd === "plugin:sql|select" && matches(query),
    write,
    read,
    times,
  );
}
