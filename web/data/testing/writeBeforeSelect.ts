// Test support: a write from elsewhere that lands between a reader's
// statements, just before the one the test picks.

import type { HostBridge } from "../hostBridge";
import { installHostBridge, type DriverDatabase } from "./driverDatabase";

/**
 * Puts a bridge over `db`'s driver that, when the first select whose query
 * `matches` arrives, runs `write` (straight through the driver) and then
 * that select. Returns whether the write ran, and puts the plain driver back.
 */
export async function withWriteBeforeSelect<T>(
  db: DriverDatabase,
  matches: (query: string) => boolean,
  write: () => Promise<unknown>,
  read: () => Promise<T>,
): Promise<{ result: T; wrote: boolean }> {
  const driver = db.driver;
  let wrote = false;
  const bridge: HostBridge = {
    async invoke(cmd, args = {}) {
      if (!wrote && cmd === "plugin:sql|select" && matches(String(args.query))) {
        wrote = true;
        await write();
      }
      return driver.invoke(cmd, args);
    },
  };
  installHostBridge(bridge);
  try {
    return { result: await read(), wrote };
  } finally {
    installHostBridge(driver);
  }
}
