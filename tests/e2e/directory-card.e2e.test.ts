import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { REDIRECT_MESSAGE } from "@/sync/directoryRedirects";
import { createE2ESession } from "./harness/e2e-session";
import { FAKE_ADDRESSES } from "./harness/fake-build";
import {
  FAKE_DIRECTORY_SECRET,
  startFakeDirectory,
  type FakeDirectory,
} from "./harness/fake-directory";
import { sendText, startFakeHttpServer, type FakeHttpServer } from "./harness/fake-http-server";
import { signIn, waitForSignInPage } from "./harness/screens";
import { executeSql, seedAdministrator, seedCategory, selectRows } from "./harness/seed";

// The settings page's directory card on a fresh listing row (disabled, as
// the migrations leave it) with an old success and error: it switches the
// listing on with the build's directory, the pushes start, and a price
// switch reaches the listing; a directory that answers with a redirect gets
// nothing sent to the address it names.

const e2e = createE2ESession({ mode: "desktop", fakes: true });
let directory: FakeDirectory;
let elsewhere: FakeHttpServer;
const ELSEWHERE = "https://elsewhere.korvinel.test";
const badge = () => e2e.page.getByTestId("badge-listing-freshness").textContent();

beforeAll(async () => {
  directory = await startFakeDirectory();
  e2e.forward(FAKE_ADDRESSES.directory, directory.origin);
  elsewhere = await startFakeHttpServer((request, response) => sendText(request, response, 204));
  e2e.forward(ELSEWHERE, elsewhere.origin);
  const admin = await seedAdministrator(e2e.driver);
  await seedCategory(e2e.driver, "PS5", 2);
  await executeSql(
    e2e.driver,
    "INSERT INTO pricing_configs (id, category, duration, price, person_count) VALUES ('r-ps5', 'PS5', '1 hour', '150', 1)",
  );
  await executeSql(
    e2e.driver,
    "UPDATE directory_sync_settings SET last_success_at = $1, last_error = 'Server replied 502' WHERE id = 'default'",
    [new Date(Date.now() - 40 * 60_000).toISOString()],
  );
  await e2e.goto("/");
  await waitForSignInPage(e2e.page);
  await executeSql(
    e2e.driver,
    "INSERT INTO gaming_center_info (id, name, description, address, phone, hours) VALUES ('p1', 'Pixel Den', '', '', '', '')",
  );
  await signIn(e2e.page, admin.username, admin.password);
  await e2e.page.getByTestId("text-user-info").first().waitFor();
});
afterAll(async () => {
  await directory?.close();
  await elsewhere?.close();
});

describe("directory card", () => {
  it("shows the old push with its error, then switches the listing on", async () => {
    await e2e.goto("/settings");
    await e2e.page.getByTestId("card-directory-listing").waitFor();
    await expect.poll(badge).toBe("Offline · last sent 40 min ago");
    expect(await e2e.page.getByTestId("text-listing-error").textContent()).toBe(
      "Server replied 502",
    );
    await expect
      .poll(() =>
        selectRows(e2e.driver, "SELECT enabled, server_url, api_key FROM directory_sync_settings"),
      )
      .toEqual([
        { enabled: 1, server_url: FAKE_ADDRESSES.directory, api_key: FAKE_DIRECTORY_SECRET },
      ]);
    // Nothing on the card names the directory or its secret.
    const text = (await e2e.page.getByTestId("card-directory-listing").textContent()) ?? "";
    expect(text).not.toContain(FAKE_DIRECTORY_SECRET);
    expect(text).not.toContain("korvinel.test");
  });

  it("pushes once the listing is on, and the card reads Live after its next pass", async () => {
    await expect.poll(() => directory.heartbeats().length, { timeout: 15_000 }).toBeGreaterThan(0);
    await expect
      .poll(async () => {
        const [row] = await selectRows<{ last_error: string | null }>(
          e2e.driver,
          "SELECT last_error FROM directory_sync_settings",
        );
        return row?.last_error;
      })
      .toBeNull();
    await e2e.goto("/settings");
    await expect.poll(badge).toBe("Live");
    expect(await e2e.page.getByTestId("text-listing-error").count()).toBe(0);
  });

  it("turning PS5's website price off sends its price rows as not visible", async () => {
    const pricingSwitch = e2e.page.getByTestId("switch-price-visibility-ps5").first();
    await pricingSwitch.click();
    const since = directory.heartbeats().length;
    await expect
      .poll(
        () => {
          const beats = directory.heartbeats().slice(since);
          const last = beats[beats.length - 1]?.snapshot as
            | { configurations: { pricing: Array<{ category: string; websiteVisible: boolean }> } }
            | undefined;
          return last?.configurations.pricing.filter((r) => r.category === "PS5");
        },
        { timeout: 15_000 },
      )
      .toEqual([expect.objectContaining({ category: "PS5", websiteVisible: false })]);
  });

  it("shows a redirecting directory's answer as the error and sends nothing where it points", async () => {
    directory.heartbeat = {
      kind: "redirect",
      status: 307,
      location: `${ELSEWHERE}/api/directory/heartbeat`,
    };
    const redirected = directory.heartbeats().length;
    await expect
      .poll(
        async () => {
          const [row] = await selectRows<{ last_error: string | null }>(
            e2e.driver,
            "SELECT last_error FROM directory_sync_settings",
          );
          return row?.last_error;
        },
        { timeout: 15_000 },
      )
      .toBe(REDIRECT_MESSAGE);
    expect(directory.heartbeats().length).toBeGreaterThan(redirected);
    // The card shows the error once the last success is no longer recent
    // (pushes run one at a time, so none succeeds after this).
    await executeSql(
      e2e.driver,
      "UPDATE directory_sync_settings SET last_success_at = $1 WHERE id = 'default'",
      [new Date(Date.now() - 40 * 60_000).toISOString()],
    );
    await e2e.goto("/settings");
    await expect
      .poll(() => e2e.page.getByTestId("text-listing-error").textContent())
      .toBe(REDIRECT_MESSAGE);
    expect(elsewhere.requests).toEqual([]);
    directory.heartbeat = { kind: "ok" };
  });
});
