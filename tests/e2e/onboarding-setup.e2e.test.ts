import { describe, expect, it } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import { selectRows } from "./harness/seed";
import {
  drawnToasts,
  headerUserText,
  recordDrawnToasts,
  shownToasts,
  signIn,
  waitForSignInPage,
  waitForSplashToEnd,
} from "./harness/screens";
import {
  chooseOption,
  fillCafeStep,
  pressBack,
  pressContinue,
  problemTitle,
  waitForProblem,
  waitForStep,
  waitForWizard,
} from "./harness/wizard";

// A fresh database in a build without a café directory: the wizard opens in
// place of the sign-in page, refuses bad input with its exact problems, and
// a full setup as "Raj" writes the café, shows the completion screen and
// leads to a sign-in that works. Without a directory no name check is sent
// (the foreign-request guard would fail the test) and the photo upload
// fails with its own message while setup goes on. A failure halfway leaves
// the setup flag at 0, so the wizard opens again, and a second run adds no
// duplicates.

const e2e = createE2ESession({ mode: "desktop" });
const page = () => e2e.page;

const PASSWORD = "arcade-2026";

interface Case {
  step: number;
  title: string;
  /** The problem's message, where the case checks it too. */
  message?: string;
  /** Makes the step fail. */
  spoil: () => Promise<void>;
  /** Makes it pass again. */
  mend: () => Promise<void>;
}

const NOT_WHOLE_SEATS = "A seat quantity is a whole number from 0 to 500";

const fill = (testId: string, value: string) => () => page().getByTestId(testId).fill(value);

const failingInputs: Case[] = [
  {
    step: 1,
    title: "Username cannot contain spaces",
    spoil: fill("input-admin-name", "Raj "),
    mend: fill("input-admin-name", "Raj"),
  },
  {
    // The user-name rule of Settings' staff accounts: letters A-Z and digits 0-9 only.
    step: 1,
    title: "Check the administrator username",
    spoil: fill("input-admin-name", "राज१२"),
    mend: fill("input-admin-name", "Raj"),
  },
  {
    step: 2,
    title: "Enter a valid email address",
    spoil: fill("input-admin-email", "owner@mycafe.in"),
    mend: fill("input-admin-email", "raj.cafe@gmail.com"),
  },
  {
    step: 3,
    title: "Add the café location",
    spoil: fill("input-address", "Station Rd 4 K"),
    mend: fill("input-address", "Shop 4, Lakeview Arcade, Station Road, Kalyan West"),
  },
  {
    step: 3,
    title: "Check the city and state",
    spoil: async () => {
      await chooseOption(page(), "select-state", "Goa");
      await page().getByText("+ Add custom city").click();
      await page().getByTestId("input-city-other").fill("Pune");
    },
    mend: async () => {
      await chooseOption(page(), "select-state", "Maharashtra");
      await chooseOption(page(), "select-city", "Kalyan");
    },
  },
  {
    step: 3,
    title: "Check the phone number",
    spoil: fill("input-phone", "987654"),
    mend: fill("input-phone", "9876543210"),
  },
  {
    step: 6,
    title: "Finish PC configuration",
    spoil: fill("input-slot-price-pc-0", ""),
    mend: fill("input-slot-price-pc-0", "50"),
  },
  {
    step: 6,
    title: "Finish PC configuration",
    spoil: async () => {
      await page().getByLabel("Enable PC happy hour?").check();
      await page().getByTestId("input-happy-price-pc").fill("-5");
    },
    mend: fill("input-happy-price-pc", "30"),
  },
  ...(
    [
      ["800", "At most 500 seats per category"],
      ["-1", NOT_WHOLE_SEATS],
      ["2.5", NOT_WHOLE_SEATS],
      ["1e3", NOT_WHOLE_SEATS],
    ] as const
  ).map(([typed, message]) => ({
    step: 6,
    title: "Check the PC quantity",
    message,
    spoil: fill("input-quantity-pc", typed),
    mend: fill("input-quantity-pc", "30"),
  })),
  {
    step: 10,
    title: "Passwords do not match",
    spoil: async () => {
      await page().getByTestId("input-admin-password").fill(PASSWORD);
      await page().getByTestId("input-admin-password-confirm").fill("arcade-2025");
    },
    mend: fill("input-admin-password-confirm", PASSWORD),
  },
];

/** Fills what each step needs beyond the failing-input cases, before its Continue. */
async function prepare(step: number): Promise<void> {
  const p = page();
  if (step === 3) {
    await fillCafeStep(p, { cafeName: "Pixel Harbour", city: "Kalyan", phone: "9876543210" });
  }
  if (step === 5) await p.getByRole("button", { name: "Popular setup" }).click();
  if (step === 6) {
    // Two 60-minute PC slots: the later price wins, one row is left.
    await p.getByTestId("input-slot-hours-pc-0").fill("1");
    await p.getByTestId("input-slot-minutes-pc-0").fill("0");
    await p.getByTestId("button-add-slot-pc").click();
    await p.getByTestId("input-slot-hours-pc-1").fill("1");
    await p.getByTestId("input-slot-minutes-pc-1").fill("0");
    await p.getByTestId("input-slot-price-pc-1").fill("60");
  }
  if (step === 7) {
    await p.getByTestId("chip-preset-pc-rocket-league").click();
    await p.getByTestId("button-add-custom-game").click();
    await p.getByTestId("input-custom-game-0").fill("Street Brawler");
  }
  if (step === 8) await p.getByTestId("tile-amenity-wifi").click();
}

describe("first-run setup without a café directory", () => {
  it("opens the wizard in place of the sign-in page, with the name field focused", async () => {
    await e2e.goto("/");
    await waitForSplashToEnd(page());
    await waitForWizard(page());
    await waitForStep(page(), 1);
    expect(await page().getByRole("heading", { name: "Staff Login" }).count()).toBe(0);
    await expect
      .poll(() => page().evaluate(() => document.activeElement?.getAttribute("data-testid")))
      .toBe("input-admin-name");
    expect(await page().getByText('Signs in as "your first name".').count()).toBe(1);
  });

  it("spreads each row of the marquee plate's 13 bulbs evenly, 4 px in from the row's ends, in cells that tile the row", async () => {
    // Side by side, the bulbs a beat changes repaint as one strip; the
    // cells also hold the glow, 8 px around each dot.
    const rows = await page().evaluate(() =>
      [...document.querySelectorAll(".korvinel-bulb-cells")].map((cells) => {
        const row = cells.parentElement!.getBoundingClientRect();
        const dot = getComputedStyle(cells.children[0]!, "::before");
        return {
          left: row.left,
          width: row.width,
          top: row.top,
          height: row.height,
          dot: [dot.width, dot.height, dot.boxShadow],
          cells: [...cells.children].map((cell) => {
            const box = cell.getBoundingClientRect();
            return { left: box.left, right: box.right, top: box.top, bottom: box.bottom };
          }),
        };
      }),
    );
    expect(rows).toHaveLength(2);
    for (const row of rows) {
      expect(row.height).toBe(8);
      expect(row.dot.slice(0, 2)).toEqual(["8px", "8px"]);
      expect(row.dot[2]).toMatch(/ 0px 0px 8px/);
      expect(row.cells).toHaveLength(13);
      const step = (row.width - 16) / 12;
      row.cells.forEach((cell, i) => {
        expect((cell.left + cell.right) / 2).toBeCloseTo(row.left + 4 + 4 + i * step, 1);
        if (i > 0) expect(cell.left).toBeCloseTo(row.cells[i - 1]!.right, 1);
        expect(cell.top).toBeLessThanOrEqual(row.top - 8);
        expect(cell.bottom).toBeGreaterThanOrEqual(row.top + row.height + 8);
      });
    }
  });

  it("refuses each failing input with its problem and toast, then goes on once it is mended", async () => {
    const p = page();
    for (let step = 1; step <= 10; step += 1) {
      await waitForStep(p, step);
      await prepare(step);
      for (const c of failingInputs.filter((entry) => entry.step === step)) {
        await c.spoil();
        await pressContinue(p);
        await waitForProblem(p, c.title);
        await expect
          .poll(async () => (await shownToasts(p)).map((t) => t.title))
          .toContain(c.title);
        if (c.message !== undefined) {
          expect(await shownToasts(p)).toContainEqual({ title: c.title, description: c.message });
        }
        await waitForStep(p, step);
        await c.mend();
      }
      if (step === 10) break;
      await pressContinue(p);
    }
    // The last failing case left its problem in view; Back keeps it.
    expect(await problemTitle(p)).toBe("Passwords do not match");
    await pressBack(p);
    await waitForStep(p, 9);
    expect(await problemTitle(p)).toBe("Passwords do not match");
    await pressContinue(p);
    await waitForStep(p, 10);
  });

  it("fails halfway with the setup flag at 0, and the wizard opens again after a reload", async () => {
    const p = page();
    e2e.bridge.override = (cmd, args) =>
      cmd === "plugin:sql|execute" && String(args.query).startsWith("INSERT INTO facilities")
        ? { ok: false, error: "disk I/O error" }
        : undefined;
    await pressContinue(p);
    await waitForProblem(p, "Setup could not be completed");
    e2e.bridge.override = null;
    const [admin] = await selectRows<{ username: string; onboarding_completed: number }>(
      e2e.driver,
      "SELECT username, onboarding_completed FROM users",
    );
    expect(admin).toEqual({ username: "Raj", onboarding_completed: 0 });
    expect(await p.getByTestId("button-setup-continue").textContent()).toBe("Finish setup");

    await e2e.goto("/");
    await waitForSplashToEnd(p);
    await waitForWizard(p);
    await waitForStep(p, 1);
  });

  it("saves a full setup as Raj, shows the completion screen and leads to a working sign-in", async () => {
    const p = page();
    // The same answers again, this time without failures.
    await p.getByTestId("input-admin-name").fill("Raj");
    for (let step = 1; step <= 10; step += 1) {
      await waitForStep(p, step);
      if (step === 2) await p.getByTestId("input-admin-email").fill("raj.cafe@gmail.com");
      if (step === 3) {
        await fillCafeStep(p, {
          cafeName: "Pixel Harbour",
          address: "Shop 4, Lakeview Arcade, Station Road, Kalyan West",
          city: "Kalyan",
          phone: "9876543210",
        });
      }
      await prepare(step);
      if (step === 6) {
        await p.getByTestId("input-slot-price-pc-0").fill("50");
        await p.getByLabel("Enable PC happy hour?").check();
        await p.getByTestId("input-happy-price-pc").fill("30");
      }
      if (step === 9) {
        await p.getByTestId("input-gallery-file").setInputFiles({
          name: "floor.png",
          mimeType: "image/png",
          buffer: Buffer.from(
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==",
            "base64",
          ),
        });
        await p.getByAltText("Selected gallery preview").waitFor();
      }
      if (step === 10) {
        await p.getByTestId("input-admin-password").fill(PASSWORD);
        await p.getByTestId("input-admin-password-confirm").fill(PASSWORD);
        await recordDrawnToasts(p);
        await pressContinue(p);
        break;
      }
      await pressContinue(p);
    }

    const screen = p.getByTestId("screen-setup-complete");
    await screen.waitFor();
    const shownAt = Date.now();
    expect(await p.getByTestId("text-setup-username").textContent()).toBe("Raj");
    expect(await screen.textContent()).not.toContain(PASSWORD);
    const toasts = await shownToasts(p);
    expect(toasts).toContainEqual({
      title: "Setup complete",
      description: "Admin login created for Raj.",
    });
    expect(toasts).toContainEqual({
      title: "Gallery upload failed",
      description: "The café directory is not configured in this build.",
    });

    const [admin] = await selectRows<{
      id: string;
      username: string;
      onboarding_completed: number;
    }>(e2e.driver, "SELECT id, username, onboarding_completed FROM users");
    expect(admin).toMatchObject({
      id: "default-admin-id",
      username: "Raj",
      onboarding_completed: 1,
    });
    const prices = await selectRows<{ category: string; duration: string; price: string }>(
      e2e.driver,
      "SELECT category, duration, price FROM pricing_configs WHERE category = 'PC'",
    );
    expect(prices.map((r) => [r.duration, Number(r.price)])).toEqual([["1 hour", 60]]);
    expect(
      await selectRows(e2e.driver, "SELECT category FROM happy_hours_configs ORDER BY category"),
    ).toEqual([{ category: "PC" }]);
    expect(await selectRows(e2e.driver, "SELECT name FROM facilities")).toEqual([
      { name: "High-Speed WiFi" },
    ]);
    expect(await selectRows(e2e.driver, "SELECT COUNT(*) AS n FROM gallery_images")).toEqual([
      { n: 0 },
    ]);

    // The sign-in page follows by itself after 5.5 s.
    await waitForSignInPage(p);
    expect(Date.now() - shownAt).toBeGreaterThanOrEqual(4500);
    // The wizard, the completion screen and the sign-in page each show the
    // store's toasts; the two raised as setup ended were drawn once each,
    // not again by the screens that followed.
    expect(await drawnToasts(p)).toEqual(["Setup complete", "Gallery upload failed"]);
    await signIn(p, "Raj", PASSWORD);
    expect(await headerUserText(p)).toBe("Raj (admin)");
    // The second run updated in place.
    expect(await selectRows(e2e.driver, "SELECT COUNT(*) AS n FROM users")).toEqual([{ n: 1 }]);
    expect(
      await selectRows(e2e.driver, "SELECT name, category FROM games ORDER BY category, name"),
    ).toEqual([
      { name: "Rocket League", category: "Custom" },
      { name: "Rocket League", category: "PC" },
      { name: "Street Brawler", category: "PC" },
    ]);
  });
});
