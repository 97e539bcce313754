import { beforeAll, describe, expect, it } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import { seedAdministrator } from "./harness/seed";

// The six signed-out pages on the desktop host, whose local request layer
// serves none of their keys: each shows its empty state, and the console
// warns once per read (the live keys every 5 s).

const e2e = createE2ESession({ mode: "desktop" });

beforeAll(async () => {
  await seedAdministrator(e2e.driver);
});

const text = (testId: string) => e2e.page.getByTestId(testId).first().textContent();
const warnings = (path: string) =>
  e2e.consoleLog.filter((m) => m.text === `Unhandled GET endpoint: ${path}`).length;

describe("public pages signed out", () => {
  it("/status: the board with placeholder contact texts and no call or directions", async () => {
    await e2e.goto("/status");
    await e2e.page.getByTestId("text-header-title").waitFor();
    expect(await text("text-business-name")).toBe("Korvinel Gaming");
    expect(await text("text-header-subtitle")).toBe("Real-time status updated every 5 seconds");
    expect(await text("text-updated")).toMatch(/^Updated \d{2}:\d{2} [AP]M$/);
    expect(await text("text-contact-title")).toBe("Korvinel Gaming Center");
    for (const id of ["text-address", "text-phone", "text-hours", "text-email"]) {
      expect(await text(id), id).toBe("-");
    }
    for (const id of ["button-call-now", "button-directions", "button-toggle-pricing"]) {
      expect(await e2e.page.getByTestId(id).count(), id).toBe(0);
    }
    expect(await e2e.page.locator("[data-testid^='card-device-']").count()).toBe(0);
  });

  it("/status polls its status every 5 s and reads the rest once", async () => {
    const before = warnings("public/status");
    const pricingBefore = warnings("consumer/pricing");
    await e2e.page.waitForTimeout(11_000);
    expect(warnings("public/status") - before).toBeGreaterThanOrEqual(2);
    expect(warnings("public/status") - before).toBeLessThanOrEqual(3);
    expect(warnings("consumer/pricing") - pricingBefore).toBe(0);
  });

  it("/home: fallback name and description, empty availability, no contact rows", async () => {
    await e2e.goto("/home");
    await e2e.page.getByTestId("text-center-name").waitFor();
    expect(await text("text-center-name")).toBe("Korvinel Gaming Center");
    expect(await text("text-center-description")).toBe(
      "Experience the ultimate gaming destination",
    );
    for (const id of ["card-early-access", "card-rewards", "card-badge", "card-discord"]) {
      expect(await e2e.page.getByTestId(id).count(), id).toBe(1);
    }
    expect(await e2e.page.locator("[data-testid^='availability-']").count()).toBe(0);
    expect(await e2e.page.locator("[data-testid^='info-']").count()).toBe(0);
    // Availability is polled; the profile is read once.
    const availability = warnings("consumer/availability");
    const info = warnings("consumer/center-info");
    await e2e.page.waitForTimeout(6_000);
    expect(warnings("consumer/availability") - availability).toBeGreaterThanOrEqual(1);
    expect(warnings("consumer/center-info") - info).toBe(0);
  });

  it.each([
    ["/gallery", "heading-gallery", "Gallery", "No images available yet"],
    ["/facilities", "heading-facilities", "Facilities", "No facilities information available yet"],
  ])("%s shows its empty state", async (path, heading, title, empty) => {
    await e2e.goto(path);
    await e2e.page.getByTestId(heading).waitFor();
    expect(await text(heading)).toBe(title);
    await e2e.page.getByText(empty).waitFor();
  });

  it("/games: both tabs with their empty lists", async () => {
    await e2e.goto("/games");
    await e2e.page.getByTestId("heading-games").waitFor();
    await e2e.page.getByText("No PC games listed yet").waitFor();
    await e2e.page.getByTestId("tab-ps5").click();
    await e2e.page.getByText("No PS5 games listed yet").waitFor();
    expect(await e2e.page.getByTestId("card-availability-ps5").count()).toBe(1);
  });

  it("/suggestions: nothing to check, so Check stays disabled", async () => {
    await e2e.goto("/suggestions");
    await e2e.page.getByTestId("button-check-seat").waitFor();
    await expect.poll(() => e2e.page.getByTestId("button-check-seat").isDisabled()).toBe(true);
  });
});
