// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { storage } from "@/data/storage";
import { withDriverDatabase } from "@/data/testing/driverDatabase";
import { DIRECTORY_NOT_CONFIGURED_MESSAGE } from "@/sync/directoryConfig";
import { getToasts } from "@/ui/toast-store";
import { DirectorySyncCard, LIVE_NOTE } from "./DirectorySyncCard";

const db = withDriverDatabase();
const config = { serverUrl: "https://directory.example.com", secret: "ab".repeat(16) };
const NOW = Date.parse("2026-12-15T12:00:00.000Z");
const badge = () => screen.getByTestId("badge-listing-freshness").textContent;
const row = async () =>
  (
    await db.select(
      "SELECT enabled, server_url, api_key, cafe_slug, last_error, last_success_at FROM directory_sync_settings",
    )
  )[0];

beforeEach(() => db.clear("directory_sync_settings"));
afterEach(cleanup);

describe("DirectorySyncCard", () => {
  it("switches a disabled listing on with this build's directory on its first pass", async () => {
    await db.execute(
      "INSERT INTO directory_sync_settings (id, enabled, cafe_slug, last_error, last_success_at) " +
        "VALUES ('default', 0, 'den', 'Server replied 500', $1)",
      [new Date(NOW - 40 * 60_000).toISOString()],
    );
    render(<DirectorySyncCard config={config} now={() => NOW} isDesktop={() => true} />);
    expect(badge()).toBe("Connecting…");
    await screen.findByText("Offline · last sent 40 min ago");
    expect(screen.getByTestId("text-listing-error").textContent).toBe("Server replied 500");
    await expect.poll(row).toMatchObject({
      enabled: 1,
      server_url: config.serverUrl,
      api_key: config.secret,
      cafe_slug: "den",
      last_error: "Server replied 500",
    });
  });

  it("shows a recent push as live, without the stored error", async () => {
    await storage.updateDirectorySyncSettings({
      lastSuccessAt: new Date(NOW - 30_000).toISOString(),
      lastError: "old failure",
    });
    render(<DirectorySyncCard config={config} now={() => NOW} isDesktop={() => true} />);
    await screen.findByText("Live");
    expect(screen.queryByTestId("text-listing-error")).toBeNull();
    expect(screen.getByText(LIVE_NOTE)).toBeTruthy();
  });

  it("without a configured directory says so and writes nothing", async () => {
    render(<DirectorySyncCard config={null} now={() => NOW} isDesktop={() => true} />);
    expect(badge()).toBe("Not connected");
    expect(screen.getByTestId("text-listing-error").textContent).toBe(
      DIRECTORY_NOT_CONFIGURED_MESSAGE,
    );
    await act(() => new Promise((resolve) => setTimeout(resolve, 100)));
    expect(await row()).toBeUndefined();
  });

  it("reports a failing pass as a toast and keeps going", async () => {
    const failing = {
      getDirectorySyncSettings: () => Promise.reject(new Error("database is locked")),
      updateDirectorySyncSettings: storage.updateDirectorySyncSettings,
    };
    render(
      <DirectorySyncCard
        config={config}
        syncStorage={failing}
        now={() => NOW}
        isDesktop={() => true}
      />,
    );
    await screen.findByText("Not connected");
    expect(getToasts()[0]).toMatchObject({
      title: "Sync unavailable",
      description: "database is locked",
      variant: "destructive",
    });
  });

  it("renders nothing and writes nothing in a plain browser", async () => {
    const { container } = render(<DirectorySyncCard config={config} isDesktop={() => false} />);
    expect(container.innerHTML).toBe("");
    await act(() => new Promise((resolve) => setTimeout(resolve, 100)));
    expect(await row()).toBeUndefined();
  });
});
