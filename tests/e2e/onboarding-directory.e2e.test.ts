import bcrypt from "bcryptjs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import { FAKE_ADDRESSES } from "./harness/fake-build";
import { startFakeDirectory, type FakeDirectory } from "./harness/fake-directory";
import {
  startFakeGeocoder,
  startFakeMapsPlaces,
  startFakeShortLinks,
  type FakeGeocoder,
  type FakeShortLinks,
} from "./harness/fake-maps";
import type { FakeHttpServer } from "./harness/fake-http-server";
import { selectRows } from "./harness/seed";
import {
  headerUserText,
  shownToasts,
  signIn,
  waitForSignInPage,
  waitForSplashToEnd,
} from "./harness/screens";
import {
  fillCafeStep,
  pressBack,
  pressContinue,
  problemTitle,
  waitForProblem,
  waitForStep,
  waitForWizard,
} from "./harness/wizard";

// The café step against fakes of the café directory, the geocoder and a
// short-link host: the live name check, the checks on Continue when the
// directory answers taken, fails or hangs, the maps-link lookups, and a
// full setup whose photo reaches the directory downscaled.

const e2e = createE2ESession({ mode: "desktop", fakes: true });
const page = () => e2e.page;
let directory: FakeDirectory;
let geocoder: FakeGeocoder;
let shortLinks: FakeShortLinks;
let places: FakeHttpServer;

const PASSWORD = "arcade-2026";
const ADDRESS = "Shop 4, Lakeview Arcade, Station Road, Kalyan West";

beforeAll(async () => {
  directory = await startFakeDirectory();
  directory.publicBase = FAKE_ADDRESSES.directory;
  geocoder = await startFakeGeocoder();
  shortLinks = await startFakeShortLinks();
  places = await startFakeMapsPlaces();
  e2e.forward(FAKE_ADDRESSES.directory, directory.origin);
  e2e.forward(FAKE_ADDRESSES.geocoder, geocoder.server.origin);
  e2e.forward(FAKE_ADDRESSES.shortLinks, shortLinks.server.origin);
});
afterAll(async () => {
  await Promise.all([directory?.close(), geocoder?.close(), shortLinks?.close(), places?.close()]);
});

const status = () => page().getByTestId("text-cafe-name-status");
const nameChecks = () => directory.nameChecks().map((r) => r.query.get("name"));

/** The width and height in a JPEG's first start-of-frame segment. */
function jpegSize(bytes: Buffer): { width: number; height: number } {
  let at = 2;
  while (at < bytes.length) {
    const marker = bytes[at + 1]!;
    const length = bytes.readUInt16BE(at + 2);
    if (marker >= 0xc0 && marker <= 0xc3) {
      return { height: bytes.readUInt16BE(at + 5), width: bytes.readUInt16BE(at + 7) };
    }
    at += 2 + length;
  }
  throw new Error("no frame header in the JPEG");
}

async function toCafeStep(): Promise<void> {
  await e2e.goto("/");
  await waitForSplashToEnd(page());
  await waitForWizard(page());
  await page().getByTestId("input-admin-name").fill("Raj");
  await pressContinue(page());
  await waitForStep(page(), 2);
  await page().getByTestId("input-admin-email").fill("raj.cafe@gmail.com");
  await pressContinue(page());
  await waitForStep(page(), 3);
}

describe("café name check", () => {
  it("stays idle under two characters, then asks once the keys have paused for 450 ms", async () => {
    await toCafeStep();
    const field = page().getByTestId("input-cafe-name");
    // When each key reached the field and when each check left, on the
    // page's clock: on a busy machine a key may come late, and a pause of
    // 450 ms is then a check of its own.
    await page().evaluate(() => {
      const times = { keys: [] as number[], checks: [] as number[] };
      (window as unknown as { nameCheckTimes: typeof times }).nameCheckTimes = times;
      document.addEventListener("input", () => times.keys.push(performance.now()), true);
      const send = window.fetch.bind(window);
      window.fetch = (input, init) => {
        if (String(input).includes("/api/cafes/check-name")) times.checks.push(performance.now());
        return send(input, init);
      };
    });
    await field.pressSequentially("P");
    await page().waitForTimeout(700);
    expect(await status().count()).toBe(0);
    expect(nameChecks()).toEqual([]);

    await field.pressSequentially("ixel Harbour");
    expect(await status().textContent()).toBe("Searching Korvinel directory...");
    await status().filter({ hasText: "Name available" }).waitFor();
    expect(nameChecks().at(-1)).toBe("Pixel Harbour");
    for (const name of nameChecks()) expect("Pixel Harbour".startsWith(name ?? "?")).toBe(true);
    expect(await page().getByRole("img", { name: "Café name available" }).count()).toBe(1);

    const times = await page().evaluate(
      () =>
        (window as unknown as { nameCheckTimes: { keys: number[]; checks: number[] } })
          .nameCheckTimes,
    );
    // From the second letter on; a pause of 450 to 500 ms may go either way.
    const keys = times.keys.slice(1);
    const pauses = keys.map((at, i) => (keys[i + 1] ?? Infinity) - at);
    const surely = pauses.filter((pause) => pause >= 500).length;
    const maybe = pauses.filter((pause) => pause >= 450 && pause < 500).length;
    expect(times.checks.length).toBeGreaterThanOrEqual(surely);
    expect(times.checks.length).toBeLessThanOrEqual(surely + maybe);
    for (const at of times.checks) {
      const lastKey = Math.max(...keys.filter((key) => key <= at));
      expect(at - lastKey).toBeGreaterThanOrEqual(449);
    }
  });

  it("reads searching again when the owner comes back to the café step, not the last answer", async () => {
    // The answer cannot come this time, so what shows is what the step
    // shows on its return.
    directory.checkName = { kind: "hang" };
    const asked = nameChecks().length;
    await pressBack(page());
    await waitForStep(page(), 2);
    await pressContinue(page());
    await waitForStep(page(), 3);
    expect(await status().textContent()).toBe("Searching Korvinel directory...");
    await expect.poll(() => nameChecks().length).toBe(asked + 1);
    expect(await status().textContent()).toBe("Searching Korvinel directory...");
    directory.checkName = { kind: "ok" };
  });

  it("blocks a taken name live and on Continue", async () => {
    directory.takenNames.add("pixel harbour kalyan");
    await page().getByTestId("input-cafe-name").fill("Pixel Harbour Kalyan ");
    await status().filter({ hasText: "This café name is already registered" }).waitFor();
    await fillCafeStep(page(), {
      cafeName: "Pixel Harbour Kalyan",
      address: ADDRESS,
      city: "Kalyan",
      phone: "9876543210",
    });
    await pressContinue(page());
    await waitForProblem(page(), "Café name already used");
    await waitForStep(page(), 3);
    directory.takenNames.clear();
  });

  it("lets a second Continue go on when the directory fails, and gives up on a hanging one after about 8 s", async () => {
    directory.checkName = { kind: "status", status: 503 };
    await page().getByTestId("input-cafe-name").fill("Pixel Harbour Thane");
    await status().filter({ hasText: "Could not check now - Continue will retry" }).waitFor();
    await pressContinue(page());
    await waitForProblem(page(), "Could not verify café name");
    await pressContinue(page());
    await waitForStep(page(), 4);
    await pressBack(page());
    await waitForStep(page(), 3);

    directory.checkName = { kind: "hang" };
    await page().getByTestId("input-cafe-name").fill("Pixel Harbour West");
    const pressed = Date.now();
    await pressContinue(page());
    await waitForProblem(page(), "Could not verify café name");
    const waited = Date.now() - pressed;
    expect(waited).toBeGreaterThanOrEqual(7_500);
    expect(waited).toBeLessThan(12_000);
    await waitForStep(page(), 3);
    directory.checkName = { kind: "ok" };
    await page().getByTestId("input-cafe-name").fill("Pixel Harbour");
  });
});

describe("maps-link lookup", () => {
  const link = page;

  async function lookUp(text: string): Promise<void> {
    await link().getByTestId("input-maps-link").fill(text);
    await link().getByTestId("input-tagline").focus();
  }

  const field = (testId: string) => link().getByTestId(testId).inputValue();

  it("fills address, city, state and PIN code from a full place link", async () => {
    geocoder.places.set("/maps/place/Pixel Harbour Kalyan/", {
      display_name: "Pixel Harbour, Station Road, Kalyan West, Kalyan, Maharashtra, 421301, India",
      address: { city: "Kalyan", state: "Maharashtra", postcode: "421301" },
    });
    await lookUp("https://www.google.com/maps/place/Pixel+Harbour+Kalyan/@19.2437,73.1355,17z");
    await expect.poll(() => field("input-pincode")).toBe("421301");
    expect(await field("input-address")).toContain("Kalyan West");
    expect(await link().getByTestId("select-city").textContent()).toBe("Kalyan");
    expect((await shownToasts(link())).map((t) => t.title)).toContain("Location found");
  });

  it("selects Other with the city's name for a city outside the list", async () => {
    geocoder.places.set("Pixel Harbour Titwala", {
      display_name: "Pixel Harbour, Titwala, Maharashtra, 421605, India",
      address: { town: "Titwala", state: "Maharashtra", postcode: "421605" },
    });
    await lookUp("https://maps.example.com/?q=Pixel+Harbour+Titwala");
    await expect.poll(() => field("input-pincode")).toBe("421605");
    expect(await link().getByTestId("select-city").textContent()).toBe("Other");
    expect(await field("input-city-other")).toBe("Titwala");
  });

  it("expands a short link through its redirect before geocoding", async () => {
    // The browser follows the redirect itself, past the harness's routes,
    // so it leads straight to the place fake's loopback address.
    shortLinks.redirects.set(
      "/abc",
      `${places.origin}/maps/place/Pixel+Harbour+Kalyan/@19.24,73.13,17z`,
    );
    await lookUp("maps-short.korvinel.test/abc");
    await expect.poll(() => field("input-pincode")).toBe("421301");
    expect(geocoder.queries().at(-1)).toBe("/maps/place/Pixel Harbour Kalyan/");
    expect(shortLinks.server.requests.at(-1)?.headers.cookie).toBeUndefined();
    expect(shortLinks.server.requests.at(-1)?.headers.referer).toBeUndefined();
  });

  it("keeps the wizard on the café step when a short link cannot be read", async () => {
    await link().getByTestId("input-maps-link").fill("https://maps-short.korvinel.test/broken");
    await pressContinue(link());
    await expect
      .poll(async () => (await shownToasts(link())).map((t) => t.title))
      .toContain("Could not read this Maps link");
    expect(await field("input-address")).toBe("");
    await waitForStep(link(), 3);
    expect(await link().getByTestId("button-setup-continue").isEnabled()).toBe(true);
  });
});

describe("a full setup with the directory", () => {
  it("completes while the name check fails, uploads the photo downscaled and signs in as Raj", async () => {
    const p = page();
    await fillCafeStep(p, {
      cafeName: "Pixel Harbour",
      mapsLink: "",
      address: ADDRESS,
      city: "Kalyan",
      phone: "9876543210",
    });
    await pressContinue(p);
    for (const step of [4, 5, 6, 7, 8]) {
      await waitForStep(p, step);
      if (step === 5) await p.getByRole("button", { name: "Popular setup" }).click();
      await pressContinue(p);
    }
    await waitForStep(p, 9);
    const png = await p.evaluate(() => {
      const canvas = document.createElement("canvas");
      canvas.width = 4000;
      canvas.height = 3000;
      const context = canvas.getContext("2d")!;
      context.fillStyle = "#3b2a6b";
      context.fillRect(0, 0, 4000, 3000);
      return canvas.toDataURL("image/png").split(",")[1]!;
    });
    await p.getByTestId("input-gallery-file").setInputFiles({
      name: "floor.png",
      mimeType: "image/png",
      buffer: Buffer.from(png, "base64"),
    });
    await p.getByTestId("input-gallery-title").fill("Main floor");
    await pressContinue(p);
    await waitForStep(p, 10);
    await p.getByTestId("input-admin-password").fill(PASSWORD);
    await p.getByTestId("input-admin-password-confirm").fill(PASSWORD);
    // The check at the end of setup fails: setup goes on with a warning.
    directory.checkName = { kind: "status", status: 503 };
    await pressContinue(p);
    await p.getByTestId("screen-setup-complete").waitFor({ timeout: 60_000 });
    expect(
      e2e.consoleLog.some((entry) =>
        entry.text.startsWith("Café name check skipped during local setup:"),
      ),
    ).toBe(true);
    expect(await problemTitle(p)).toBeNull();

    const [picture] = [...directory.pictures.values()];
    expect(picture?.mimeType).toBe("image/jpeg");
    expect(jpegSize(picture!.bytes)).toEqual({ width: 1600, height: 1200 });
    expect(directory.uploads()[0]?.headers["x-cafe-slug"]).toBe("pixel-harbour");
    const gallery = await selectRows<{ title: string; image_url: string }>(
      e2e.driver,
      "SELECT title, image_url FROM gallery_images",
    );
    expect(gallery).toEqual([
      {
        title: "Main floor",
        image_url: `${FAKE_ADDRESSES.directory}/api/directory/images/${picture!.id}`,
      },
    ]);

    const [admin] = await selectRows<{
      username: string;
      password_hash: string;
      onboarding_completed: number;
    }>(e2e.driver, "SELECT username, password_hash, onboarding_completed FROM users");
    expect(admin).toMatchObject({ username: "Raj", onboarding_completed: 1 });
    expect(bcrypt.compareSync(PASSWORD, admin!.password_hash)).toBe(true);
    const [pc] = await selectRows<{ count: number; seats: string }>(
      e2e.driver,
      "SELECT count, seats FROM device_configs WHERE category = 'PC'",
    );
    const seats = JSON.parse(pc!.seats) as Array<{ name: string; visible: boolean }>;
    expect(seats.map((s) => s.name)).toEqual(Array.from({ length: 30 }, (_, i) => `PC-${i + 1}`));
    expect(seats.every((s) => s.visible)).toBe(true);
    const [profile] = await selectRows(
      e2e.driver,
      "SELECT name, slug, country, state, city, timezone FROM gaming_center_info",
    );
    expect(profile).toEqual({
      name: "Pixel Harbour",
      slug: "pixel-harbour",
      country: "India",
      state: "Maharashtra",
      city: "Kalyan",
      timezone: "Asia/Kolkata",
    });

    await p.getByTestId("button-continue-to-login").click();
    await waitForSignInPage(p);
    await signIn(p, "Raj", PASSWORD);
    expect(await headerUserText(p)).toBe("Raj (admin)");
  });
});
