import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import { FAKE_ADDRESSES } from "./harness/fake-build";
import { startFakeDirectory, type FakeDirectory } from "./harness/fake-directory";
import { dialogSettled, signIn, shownToasts, waitForSignInPage } from "./harness/screens";
import {
  executeSql,
  seedAdministrator,
  seedCategory,
  seedUser,
  selectRows,
  type SeededUser,
} from "./harness/seed";

// The website-profile editor against a fake directory: autosave after the
// pause and on leaving a field, the page or the window, a profile from the
// United States keeping its country and slug, the rename check, "Save All
// Changes" pressed from a field, the picture upload, games from the
// catalogue, and the page read-only for staff.

const e2e = createE2ESession({ mode: "desktop", fakes: true });
let directory: FakeDirectory;
let admin: SeededUser;
let staff: SeededUser;

beforeAll(async () => {
  directory = await startFakeDirectory();
  directory.publicBase = FAKE_ADDRESSES.directory;
  e2e.forward(FAKE_ADDRESSES.directory, directory.origin);
  admin = await seedAdministrator(e2e.driver);
  staff = await seedUser(e2e.driver, {
    username: "counter",
    role: "staff",
    password: "Counter#2026",
  });
  await seedCategory(e2e.driver, "PC", 2);
  // The page adds the profile's later columns when it first opens the
  // database, which may still be going on while the sign-in page shows.
  await e2e.goto("/");
  await waitForSignInPage(e2e.page);
  await vi.waitFor(
    async () => {
      const [column] = await selectRows<{ n: number }>(
        e2e.driver,
        "SELECT COUNT(*) AS n FROM pragma_table_info('gaming_center_info') WHERE name = 'country'",
      );
      if (column?.n !== 1) throw new Error("the page has not added the country column yet");
    },
    { timeout: 15_000, interval: 100 },
  );
  await executeSql(
    e2e.driver,
    `INSERT INTO gaming_center_info (id, name, description, address, phone, hours, country, slug,
       timezone, starting_price, social_links)
     VALUES ('p1', 'Pixel Den', 'Games all night', '5th Ave', '5550100', '', 'United States',
       'pixel-den-nyc', 'America/New_York', '12', '{"instagram":"@pixelden"}')`,
  );
});
afterAll(() => directory?.close());

const profileWrites = () =>
  e2e.bridge.calls.filter(
    (c) => c.cmd === "plugin:sql|execute" && /UPDATE gaming_center_info/.test(String(c.args.query)),
  ).length;
const profile = async () =>
  (
    await selectRows<Record<string, string | null>>(
      e2e.driver,
      "SELECT name, tagline, city, country, slug, timezone, starting_price, social_links FROM gaming_center_info",
    )
  )[0]!;

async function openEditorAs(user: SeededUser) {
  await e2e.page.evaluate(() => localStorage.clear());
  await e2e.goto("/");
  await waitForSignInPage(e2e.page);
  await signIn(e2e.page, user.username, user.password);
  await e2e.page.getByTestId("text-user-info").first().waitFor();
  await e2e.goto("/website-profile");
  await e2e.page.getByTestId("input-cafe-name").waitFor();
}

// The width and height of a JPEG, from its first frame header.
function jpegSize(bytes: Buffer): { width: number; height: number } | null {
  let i = 2;
  while (i < bytes.length) {
    if (bytes[i] !== 0xff) return null;
    const marker = bytes[i + 1]!;
    const length = bytes.readUInt16BE(i + 2);
    if (marker >= 0xc0 && marker <= 0xc3) {
      return { height: bytes.readUInt16BE(i + 5), width: bytes.readUInt16BE(i + 7) };
    }
    i += 2 + length;
  }
  return null;
}

describe("website profile editor", () => {
  it("saves once about 900 ms after typing stops, keeping country, slug and the rest", async () => {
    await openEditorAs(admin);
    const before = profileWrites();
    await e2e.page.getByTestId("input-tagline").pressSequentially("Open late", { delay: 50 });
    const typed = Date.now();
    await expect.poll(profileWrites, { timeout: 5_000 }).toBe(before + 1);
    expect(Date.now() - typed).toBeGreaterThanOrEqual(800);
    await e2e.page.waitForTimeout(1_500);
    expect(profileWrites()).toBe(before + 1);
    expect(await profile()).toMatchObject({
      name: "Pixel Den",
      tagline: "Open late",
      country: "United States",
      slug: "pixel-den-nyc",
      timezone: "America/New_York",
      starting_price: "12",
      social_links: '{"instagram":"@pixelden"}',
    });
    expect(await shownToasts(e2e.page)).toContainEqual({
      title: "Saved",
      description: "Cafe profile details saved successfully.",
    });
  });

  it("saves at once when a field is left, and never with an unconfirmed new name", async () => {
    await e2e.page.getByTestId("input-cafe-name").fill("Pixel Den Two");
    await e2e.page.getByTestId("tab-location").click();
    await e2e.page.getByTestId("input-city").fill("Brooklyn");
    const before = profileWrites();
    await e2e.page.getByTestId("input-city").blur();
    const left = Date.now();
    await expect.poll(profileWrites, { timeout: 5_000 }).toBeGreaterThan(before);
    expect(Date.now() - left).toBeLessThan(800);
    expect(await profile()).toMatchObject({ name: "Pixel Den", city: "Brooklyn" });
  });

  it("asks for an administrator to rename: refuses staff, then saves for the admin", async () => {
    await e2e.page.getByTestId("tab-basic").click();
    await e2e.page.getByTestId("button-save-all").click();
    const dialog = e2e.page.getByTestId("dialog-cafe-name-change");
    await dialog.waitFor();
    await e2e.page.getByTestId("input-admin-name").fill(staff.username);
    await e2e.page.getByTestId("input-admin-password").fill(staff.password);
    await e2e.page.getByTestId("button-verify-save").click();
    await expect
      .poll(() => shownToasts(e2e.page))
      .toContainEqual({
        title: "Verification failed",
        description: "Admin name or password is incorrect.",
      });
    expect((await profile()).name).toBe("Pixel Den");

    await e2e.page.getByTestId("input-admin-name").fill(admin.username);
    await e2e.page.getByTestId("input-admin-password").fill(admin.password);
    await e2e.page.getByTestId("button-verify-save").click();
    await dialog.waitFor({ state: "detached" });
    await expect.poll(async () => (await profile()).name).toBe("Pixel Den Two");
    expect(await profile()).toMatchObject({ country: "United States", slug: "pixel-den-nyc" });

    // Opening again starts with an empty password.
    await e2e.page.getByTestId("button-change-cafe-name").click();
    expect(await e2e.page.getByTestId("input-admin-password").inputValue()).toBe("");
    await e2e.page.getByTestId("button-cancel-name-change").click();
  });

  it('shows "Save All Changes" busy, and still to be pressed, while an automatic save runs', async () => {
    await e2e.page.getByTestId("tab-basic").click();
    const button = e2e.page.getByTestId("button-save-all");
    await expect.poll(() => button.textContent()).toBe("Save All Changes");
    // Every state the button takes, as the page draws it.
    await button.evaluate((el) => {
      const seen: string[] = [];
      (window as unknown as { saveAllStates: string[] }).saveAllStates = seen;
      const note = () =>
        seen.push(`${el.textContent} ${(el as HTMLButtonElement).disabled ? "off" : "on"}`);
      new MutationObserver(note).observe(el, {
        attributes: true,
        childList: true,
        subtree: true,
        characterData: true,
      });
    });
    const before = profileWrites();
    await e2e.page.getByTestId("input-tagline").fill("Open till 2 AM");
    await expect.poll(profileWrites, { timeout: 5_000 }).toBe(before + 1);
    await expect.poll(() => button.textContent()).toBe("Save All Changes");
    const states = await e2e.page.evaluate(
      () => (window as unknown as { saveAllStates: string[] }).saveAllStates,
    );
    expect(states).toContain("Saving... on");
    expect(states.filter((state) => state.endsWith("off"))).toEqual([]);
    expect(states.at(-1)).toBe("Save All Changes on");
  });

  it("saves a change still waiting for its pause when the window closes", async () => {
    await e2e.page.getByTestId("input-tagline").fill("Typed just before closing");
    // What the desktop host calls as the window closes, at once: well within
    // the 900 ms pause. It resolves once the write has ended.
    await e2e.page.evaluate(() => window.__KORVINEL_BEFORE_CLOSE__?.());
    expect((await profile()).tagline).toBe("Typed just before closing");
  });

  // A button or select changes the form without a field to leave: the page
  // left within the pause must still hand that change in, and the page
  // opened again must hold it (its next save does not write the old value back).
  let reopened = 0;
  it.each([
    {
      control: "an hours preset",
      tab: "tab-hours",
      act: () => e2e.page.getByRole("button", { name: "24 Hours", exact: true }).click(),
      stored: { mon_thu_hours: "Open 24 Hours", fri_sun_hours: "Open 24 Hours" },
    },
    {
      control: "a day button",
      tab: "tab-hours",
      act: () =>
        e2e.page
          .getByTestId("schedule-card-0")
          .getByRole("button", { name: "Friday", exact: true })
          .click(),
      stored: { mon_thu_hours: "Open 24 Hours", fri_sun_hours: "Open 24 Hours" },
      hoursContain: '"days":["Monday","Tuesday","Wednesday","Thursday","Friday"]',
    },
    {
      control: "the open-hour type",
      tab: "tab-hours",
      act: () =>
        e2e.page.getByTestId("schedule-card-0").getByLabel("Open-hour type").selectOption("closed"),
      stored: { mon_thu_hours: "Closed", fri_sun_hours: "Closed" },
      hoursContain: '"days":["Monday","Tuesday","Wednesday","Thursday","Friday"],"mode":"closed"',
    },
    {
      control: "a quick city",
      tab: "tab-location",
      act: () => e2e.page.getByRole("button", { name: "Pune, Maharashtra" }).click(),
      stored: { city: "Pune", state: "Maharashtra", mon_thu_hours: "Closed" },
    },
    {
      control: "a tagline suggestion",
      tab: "tab-basic",
      act: () =>
        e2e.page
          .getByRole("button", { name: "Fast PCs, latest consoles, snacks, and great vibes" })
          .click(),
      stored: { tagline: "Fast PCs, latest consoles, snacks, and great vibes", city: "Pune" },
    },
  ])(
    "keeps a change made with $control when the page is left at once",
    async ({ tab, act, stored, hoursContain }) => {
      // On the editor already, unless an earlier case left it elsewhere.
      await e2e.page.getByTestId("link-website-profile").click();
      await e2e.page.getByTestId(tab).click();
      const link = (await e2e.page.getByTestId("link-expenses").boundingBox())!;
      const before = profileWrites();
      await act();
      const changed = Date.now();
      await e2e.page.mouse.move(link.x + link.width / 2, link.y + link.height / 2);
      await e2e.page.mouse.down();
      // The press came within the pause, before the timer's save.
      expect(Date.now() - changed).toBeLessThan(600);
      expect(profileWrites()).toBe(before);
      await e2e.page.mouse.up();
      const row = () =>
        selectRows<Record<string, string | null>>(
          e2e.driver,
          "SELECT tagline, city, state, pincode, hours, mon_thu_hours, fri_sun_hours FROM gaming_center_info",
        ).then((rows) => rows[0]!);
      const expected = hoursContain
        ? { ...stored, hours: expect.stringContaining(hoursContain) }
        : stored;
      await expect.poll(row, { timeout: 5_000 }).toMatchObject(expected);

      // Opened again, the page shows what was stored, and its next save keeps it.
      await e2e.page.getByTestId("link-website-profile").click();
      await e2e.page.getByTestId("input-cafe-name").waitFor();
      await e2e.page.getByTestId("tab-location").click();
      const pincode = String(11200 + (reopened += 1));
      await e2e.page.getByTestId("input-pincode").fill(pincode);
      await e2e.page.getByTestId("input-pincode").blur();
      await expect.poll(async () => (await row()).pincode, { timeout: 5_000 }).toBe(pincode);
      expect(await row()).toMatchObject(expected);
    },
  );

  // The press leaves the field, whose save starts at once: the press is then
  // done after that save, never dropped.
  it('saves on "Save All Changes" pressed with the cursor still in a field', async () => {
    await e2e.page.getByTestId("link-website-profile").click();
    await e2e.page.getByTestId("tab-basic").click();
    const tagline = e2e.page.getByTestId("input-tagline");
    await tagline.fill("Pressed while typing");
    const before = profileWrites();
    await e2e.page.getByTestId("button-save-all").click();
    // The field's own save, then the press's.
    await expect.poll(profileWrites, { timeout: 5_000 }).toBe(before + 2);
    await e2e.page.waitForTimeout(1_500);
    expect(profileWrites()).toBe(before + 2);
    expect((await profile()).tagline).toBe("Pressed while typing");
    expect(await shownToasts(e2e.page)).toContainEqual({
      title: "Saved",
      description: "Cafe profile details saved successfully.",
    });
    await expect
      .poll(() => e2e.page.getByTestId("button-save-all").textContent())
      .toBe("Save All Changes");
  });

  it("asks for the rename check on a press with the cursor still in a field", async () => {
    await e2e.page.getByTestId("input-cafe-name").fill("Pixel Den Three");
    await e2e.page.getByTestId("input-description").fill("Games all night, every night");
    const button = (await e2e.page.getByTestId("button-save-all").boundingBox())!;
    await e2e.page.mouse.move(button.x + button.width / 2, button.y + button.height / 2);
    await e2e.page.mouse.down();
    await e2e.page.mouse.up();
    const dialog = e2e.page.getByTestId("dialog-cafe-name-change");
    await dialog.waitFor();
    // Leaving the field saved the description, under the stored name.
    const nameAndDescription = async () =>
      (
        await selectRows<{ name: string; description: string }>(
          e2e.driver,
          "SELECT name, description FROM gaming_center_info",
        )
      )[0];
    await expect
      .poll(nameAndDescription)
      .toEqual({ name: "Pixel Den Two", description: "Games all night, every night" });
    await dialogSettled(e2e.page, "dialog-cafe-name-change");
    await e2e.page.getByTestId("input-admin-name").fill(admin.username);
    await e2e.page.getByTestId("input-admin-password").fill(admin.password);
    await e2e.page.getByTestId("button-verify-save").click();
    await dialog.waitFor({ state: "detached" });
    expect(await nameAndDescription()).toEqual({
      name: "Pixel Den Three",
      description: "Games all night, every night",
    });
  });

  it('offers "Open in Google Maps" over https for http and scheme-less links', async () => {
    await e2e.page.getByTestId("tab-location").click();
    const field = e2e.page.getByTestId("input-google-maps-link");
    const link = e2e.page.getByTestId("link-open-google-maps");
    for (const [typed, opens] of [
      ["https://maps.app.goo.gl/Pixel", "https://maps.app.goo.gl/Pixel"],
      ["http://maps.google.com/?q=Brooklyn", "https://maps.google.com/?q=Brooklyn"],
      ["maps.app.goo.gl/Pixel", "https://maps.app.goo.gl/Pixel"],
    ] as const) {
      await field.fill(typed);
      await expect.poll(() => link.getAttribute("href"), { message: typed }).toBe(opens);
      expect(await link.getAttribute("target")).toBe("_blank");
    }
    await field.fill("javascript:alert(1)");
    await expect.poll(() => link.count()).toBe(0);
    await field.fill("");
    await field.blur();
  });

  it("sends a 4000×3000 PNG to the directory as a JPEG within 1600×1200 and 300 KB", async () => {
    await e2e.page.getByTestId("tab-gallery").click();
    await e2e.page.getByTestId("button-add-image").click();
    const png = await e2e.page.evaluate(() => {
      const canvas = document.createElement("canvas");
      canvas.width = 4000;
      canvas.height = 3000;
      const context = canvas.getContext("2d")!;
      for (let y = 0; y < 3000; y += 50) {
        for (let x = 0; x < 4000; x += 50) {
          context.fillStyle = `rgb(${(x * 7) % 256}, ${(y * 3) % 256}, ${(x + y) % 256})`;
          context.fillRect(x, y, 50, 50);
        }
      }
      return canvas.toDataURL("image/png").split(",")[1]!;
    });
    await e2e.page.getByTestId("input-gallery-file").setInputFiles({
      name: "front.png",
      mimeType: "image/png",
      buffer: Buffer.from(png, "base64"),
    });
    await e2e.page.getByTestId("img-gallery-preview").waitFor();
    await e2e.page.getByTestId("button-save-gallery-image").click();
    await expect.poll(() => directory.uploads().length, { timeout: 20_000 }).toBe(1);
    const [picture] = [...directory.pictures.values()];
    expect(picture!.mimeType).toBe("image/jpeg");
    expect(picture!.bytes.length).toBeLessThanOrEqual(307_200);
    const size = jpegSize(picture!.bytes)!;
    expect(size.width).toBeLessThanOrEqual(1600);
    expect(size.height).toBeLessThanOrEqual(1200);
    await expect
      .poll(async () => selectRows(e2e.driver, "SELECT title, image_url FROM gallery_images"))
      .toEqual([
        {
          title: "front",
          image_url: `${FAKE_ADDRESSES.directory}/api/directory/images/${picture!.id}`,
        },
      ]);
    await expect
      .poll(() => e2e.page.getByTestId("button-add-image").textContent())
      .toContain("(1/1)");
    expect(await e2e.page.getByTestId("button-add-image").isDisabled()).toBe(true);
  });

  it("adds Forza Horizon 5 from the catalogue under Xbox and PS5", async () => {
    await e2e.page.getByTestId("tab-games").click();
    await e2e.page.getByTestId("button-add-game").click();
    await dialogSettled(e2e.page, "dialog-game");
    await e2e.page
      .getByTestId("dialog-game")
      .getByRole("button", { name: "Forza Horizon 5" })
      .first()
      .click();
    await e2e.page.getByTestId("button-save-game").click();
    await expect
      .poll(() => selectRows(e2e.driver, "SELECT name, category FROM games ORDER BY category"))
      .toEqual([
        { name: "Forza Horizon 5", category: "PS5" },
        { name: "Forza Horizon 5", category: "Xbox" },
      ]);
  });

  it("shows staff the page read-only", async () => {
    await openEditorAs(staff);
    for (const id of ["input-cafe-name", "input-tagline", "input-description", "button-save-all"]) {
      expect(await e2e.page.getByTestId(id).isDisabled(), id).toBe(true);
    }
    await e2e.page.getByTestId("tab-games").click();
    expect(await e2e.page.getByTestId("button-add-game").isDisabled()).toBe(true);
  });
});
