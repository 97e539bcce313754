// Test support: a write from elsewhere that lands between a reader's
// statements, just before the one the test picks.

import type { HostBridge } from "../hostBridge";
import { installHostBridge, type DriverDatabase } from "./driverDatabase";

/**
 * Puts a bridge over `db`'s driver that, while `read` runs, before each of
 * the first `times` selects whose query `matches`, runs `write` (straight
 * through the driver) and then that select. Returns how often the write ran,
 * and puts the plain driver back.
 */
export async function withWriteBeforeSelect<T>(
  db: DriverDatabase,
  matches: (query: string) => boolean,
  write: () => Promise<unknown>,
  read: () => Promise<T>,
  times = 1,
): Promise<{ result: T; wrote: number }> {
  const driver = db.driver;
  let wrote = 0;
  const bridge: HostBridge = {
    async invoke(cmd, args = {}) {
      if (wrote < times && cmd === "plugin:sql|select" && matches(String(args.query))) {
        wrote += 1;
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
