import bcrypt from "bcryptjs";
import { describe, expect, it, vi } from "vitest";

import { withDriverDatabase } from "../testing/driverDatabase";
import { userStorage } from "./users";

// The real hasher, watched: a wrong user name must cost a compare too.
vi.mock("bcryptjs", async (importOriginal) => {
  const real = await importOriginal<typeof import("bcryptjs")>();
  const compare = vi.fn(real.default.compare);
  return { ...real, compare, default: { ...real.default, compare } };
});

const db = withDriverDatabase();

describe("validatePassword without a matching account", () => {
  it.each([
    ["an unknown user name", async () => "nobody"],
    [
      "an account without a hash",
      async () => {
        await db.execute(
          "INSERT INTO users (id, username, role) VALUES ('u-nohash', 'nohash', 'staff')",
        );
        return "nohash";
      },
    ],
  ])("%s still runs one bcrypt compare against a cost-10 hash", async (_label, arrange) => {
    const username = await arrange();
    const compare = vi.mocked(bcrypt.compare);
    compare.mockClear();
    expect(await userStorage.validatePassword(username, "guess")).toBeNull();
    expect(compare).toHaveBeenCalledTimes(1);
    expect(compare.mock.calls[0]?.[1]).toMatch(/^\$2b\$10\$.{53}$/);
  });
});
