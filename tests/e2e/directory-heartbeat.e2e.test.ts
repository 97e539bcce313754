import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import { FAKE_ADDRESSES } from "./harness/fake-build";
import {
  FAKE_DIRECTORY_SECRET,
  startFakeDirectory,
  type FakeDirectory,
} from "./harness/fake-directory";
import { executeSql, seedAdministrator, selectRows } from "./harness/seed";

// The listing push of the desktop page, built against a fake directory: the
// first heartbeat about 5 s after start, then one at a time while the
// directory hangs, and the outcome in the listing settings row.

const e2e = createE2ESession({ mode: "desktop", fakes: true });
let directory: FakeDirectory;

beforeAll(async () => {
  directory = await startFakeDirectory();
  e2e.forward(FAKE_ADDRESSES.directory, directory.origin);
  await seedAdministrator(e2e.driver);
  await executeSql(
    e2e.driver,
    "INSERT INTO gaming_center_info (id, name, description, address, phone, hours) " +
      "VALUES ('p1', 'Pixel Den', '', '', '', '')",
  );
  await executeSql(
    e2e.driver,
    "UPDATE directory_sync_settings SET enabled = 1, api_key = $1, server_url = $2 WHERE id = 'default'",
    [FAKE_DIRECTORY_SECRET, FAKE_ADDRESSES.directory],
  );
});
afterAll(() => directory?.close());

const settingsRow = async () =>
  (
    await selectRows<{ last_success_at: string | null; last_error: string | null }>(
      e2e.driver,
      "SELECT last_success_at, last_error FROM directory_sync_settings WHERE id = 'default'",
    )
  )[0];

describe("listing heartbeat", () => {
  it("sends the first heartbeat about 5 s after start, with the key and secret", async () => {
    await e2e.goto("/");
    const loaded = Date.now();
    await expect.poll(() => directory.heartbeats().length, { timeout: 20_000 }).toBeGreaterThan(1);
    const [first, second] = directory.heartbeats();
    const { request, snapshot } = first!;
    expect(request.receivedAt - loaded).toBeGreaterThanOrEqual(4_500);
    // The page starts its 5 s timer once its start sequence is done, which a
    // busy machine can hold up for a few seconds; the second tick would come
    // at 10 s or later.
    expect(request.receivedAt - loaded).toBeLessThan(9_500);
    expect(second!.request.receivedAt - request.receivedAt).toBeGreaterThan(4_000);
    expect(request.headers["x-api-key"]).toBe(FAKE_DIRECTORY_SECRET);
    expect(request.headers["x-heartbeat-secret"]).toBe(FAKE_DIRECTORY_SECRET);
    expect(snapshot).toMatchObject({
      slug: "pixel-den",
      cafe: { id: "pixel-den", name: "Pixel Den" },
    });
    await expect.poll(async () => (await settingsRow())?.last_success_at).not.toBeNull();
  });

  it("keeps one heartbeat outstanding while the directory does not answer", async () => {
    directory.heartbeat = { kind: "hang" };
    const before = directory.heartbeats().length;
    await e2e.page.waitForTimeout(16_000);
    // One request went out and hangs; the ticks meanwhile are refused in the page.
    expect(directory.heartbeats().length - before).toBe(1);
  });
});
