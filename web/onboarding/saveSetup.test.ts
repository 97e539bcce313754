import { beforeEach, describe, expect, it, vi } from "vitest";
import bcrypt from "bcryptjs";
import { preloadStorage, storage } from "@/data/storage";
import { useDriverDatabase as openSuiteDatabase } from "@/data/testing/driverDatabase";
import { NAME_TAKEN_AT_SAVE_MESSAGE, saveSetup, type SaveSetupDeps } from "./saveSetup";
import { initialWizardState, type WizardState } from "./wizardState";

const db = openSuiteDatabase();

const SETUP_TABLES = [
  "device_configs",
  "pricing_configs",
  "happy_hours_configs",
  "happy_hours_pricing",
  "gaming_center_info",
  "facilities",
  "games",
  "gallery_images",
];

function wizard(patch: Partial<WizardState> = {}): WizardState {
  return {
    ...initialWizardState(),
    name: "Raj",
    email: "raj.cafe@gmail.com",
    cafeName: "  Pixel Harbour Kalyan ",
    address: "Shop 4, Lakeview Arcade, Station Road, Kalyan West",
    city: "Kalyan",
    phone: "9876543210",
    password: "arcade-2026",
    confirmPassword: "arcade-2026",
    ...patch,
  };
}

interface Recorded {
  toasts: Array<{ title: string; description: string; variant?: string }>;
  uploads: Array<{ dataUrl: string; slug: string }>;
}

function deps(overrides: Partial<SaveSetupDeps> = {}): SaveSetupDeps & { recorded: Recorded } {
  const recorded: Recorded = { toasts: [], uploads: [] };
  return {
    recorded,
    storage,
    checkCafeName: async () => "available",
    uploadGalleryImage: async (dataUrl, slug) => {
      recorded.uploads.push({ dataUrl, slug });
      return "https://directory.example/api/directory/images/1";
    },
    preparePhoto: async () => "data:image/jpeg;base64,AAAA",
    toast: (fields) => recorded.toasts.push(fields),
    ...overrides,
  };
}

const adminRow = async () =>
  (
    await db.select("SELECT id, username, password_hash, role, onboarding_completed FROM users")
  )[0]!;

async function resetDatabase() {
  await db.clear(...SETUP_TABLES, "users");
  await db.execute(
    "INSERT INTO users (id, username, password_hash, role, onboarding_completed) VALUES ('default-admin-id', 'admin', 'x', 'admin', 0)",
  );
}

describe("saveSetup", () => {
  beforeEach(resetDatabase);

  it("renames the seeded administrator, writes the café and returns the record without a password", async () => {
    const run = deps();
    const admin = await saveSetup(
      wizard({
        selectedCafeCategories: ["PC", "PS5"],
        selectedAmenities: ["wifi", "ac"],
        selectedGamePresets: ["Rocket League"],
        customGames: [{ name: " Street Brawler ", category: "PS5" }],
      }),
      run,
    );
    expect(admin).toMatchObject({
      id: "default-admin-id",
      username: "Raj",
      role: "admin",
      onboardingCompleted: 1,
    });
    expect(JSON.stringify(admin)).not.toContain("arcade-2026");

    const user = await adminRow();
    expect(user).toMatchObject({ username: "Raj", role: "admin", onboarding_completed: 1 });
    expect(await bcrypt.compare("arcade-2026", String(user.password_hash))).toBe(true);

    const devices = await db.select(
      "SELECT category, count, seats FROM device_configs ORDER BY category",
    );
    expect(devices.map((d) => [d.category, Number(d.count)])).toEqual([
      ["PC", 30],
      ["PS5", 20],
    ]);
    const pcSeats = JSON.parse(String(devices[0]!.seats)) as Array<{
      name: string;
      visible: boolean;
    }>;
    expect(pcSeats).toHaveLength(30);
    expect(pcSeats[0]).toEqual({ name: "PC-1", visible: true });
    expect(pcSeats[29]).toEqual({ name: "PC-30", visible: true });

    const profile = (await db.select("SELECT * FROM gaming_center_info"))[0]!;
    expect(profile).toMatchObject({
      name: "Pixel Harbour Kalyan",
      slug: "pixel-harbour-kalyan",
      country: "India",
      state: "Maharashtra",
      city: "Kalyan",
      whatsapp_number: "9876543210",
      timezone: "Asia/Kolkata",
      mon_thu_hours: "9:00 AM - 2:00 AM",
      fri_sun_hours: "9:00 AM - 2:00 AM",
    });
    expect(String(profile.hours)).toMatch(/^KORVINEL_OPENING_HOURS_V1:/);
    expect(JSON.parse(String(profile.cafe_categories))).toEqual(["PC", "PS5"]);

    const facilities = await db.select(
      "SELECT name, icon, description FROM facilities ORDER BY name",
    );
    expect(facilities).toEqual([
      { name: "Air Conditioning", icon: "ac", description: "Selected during first-run setup" },
      { name: "High-Speed WiFi", icon: "wifi", description: "Selected during first-run setup" },
    ]);
    const games = await db.select(
      "SELECT name, category, description FROM games ORDER BY category, name",
    );
    expect(games).toEqual([
      { name: "Rocket League", category: "Custom", description: "Car football" },
      { name: "Rocket League", category: "PC", description: "Competitive car football" },
      { name: "Street Brawler", category: "PS5", description: "Added during first-run setup" },
    ]);
    expect(run.recorded.toasts.at(-1)).toEqual({
      title: "Setup complete",
      description: "Admin login created for Raj.",
    });
  });

  it("writes prices per slot: same duration and persons collapse, person count 1 without person pricing", async () => {
    const base = initialWizardState().categoryConfigs;
    await saveSetup(
      wizard({
        selectedCafeCategories: ["PC", "PS5"],
        categoryConfigs: {
          PC: {
            ...base.PC!,
            pricing: [
              { durationMinutes: 60, price: "50", personCount: 1 },
              { durationMinutes: 60, price: "55", personCount: 1 },
              { durationMinutes: 90, price: "abc", personCount: 1 },
            ],
            happyHour: { enabled: true, start: "14:00", end: "17:00", price: "40" },
          },
          PS5: {
            ...base.PS5!,
            personPricing: false,
            pricing: [{ durationMinutes: 30, price: "40", personCount: 3 }],
          },
        },
      }),
      deps(),
    );
    const prices = await db.select(
      "SELECT category, duration, price, person_count FROM pricing_configs ORDER BY category, duration",
    );
    expect(
      prices.map((p) => [p.category, p.duration, Number(p.price), Number(p.person_count)]),
    ).toEqual([
      ["PC", "1 hour", 55, 1],
      ["PC", "1 hour 30 mins", 0, 1],
      ["PS5", "30 mins", 40, 1],
    ]);
    // Only the enabled category gets a window and a happy-hour price.
    expect(
      await db.select("SELECT category, start_time, end_time, enabled FROM happy_hours_configs"),
    ).toEqual([{ category: "PC", start_time: "14:00", end_time: "17:00", enabled: 1 }]);
    const happy = await db.select("SELECT category, duration, price FROM happy_hours_pricing");
    expect(happy.map((h) => [h.category, h.duration, Number(h.price)])).toEqual([
      ["PC", "30 mins", 40],
    ]);
  });

  it("creates the administrator when the database has no user", async () => {
    await db.clear("users");
    const admin = await saveSetup(wizard(), deps());
    const user = await adminRow();
    expect(user).toMatchObject({
      id: admin.id,
      username: "Raj",
      role: "admin",
      onboarding_completed: 1,
    });
  });

  it("stops before writing anything when the directory says the name is taken", async () => {
    await expect(saveSetup(wizard(), deps({ checkCafeName: async () => "taken" }))).rejects.toThrow(
      NAME_TAKEN_AT_SAVE_MESSAGE,
    );
    expect(await adminRow()).toMatchObject({ username: "admin", onboarding_completed: 0 });
  });

  it("goes on with a warning when the directory cannot be reached", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    await saveSetup(
      wizard(),
      deps({ checkCafeName: async () => Promise.reject(new Error("offline")) }),
    );
    expect(warn).toHaveBeenCalledWith(
      "Café name check skipped during local setup:",
      expect.any(Error),
    );
    warn.mockRestore();
    expect(await adminRow()).toMatchObject({ onboarding_completed: 1 });
  });

  it("leaves the flag at 0 when a later step fails, and a second run adds no duplicates", async () => {
    // A copy of the storage object lists the operations loaded later once they are there.
    await preloadStorage();
    const failing = deps({
      storage: {
        ...storage,
        createFacility: async () => Promise.reject(new Error("disk I/O error")),
      },
    });
    const state = wizard({
      selectedAmenities: ["wifi"],
      selectedGamePresets: ["Valorant"],
      customGames: [{ name: "Street Brawler", category: "PC" }],
    });
    await expect(saveSetup(state, failing)).rejects.toThrow("disk I/O error");
    expect(await adminRow()).toMatchObject({ username: "Raj", onboarding_completed: 0 });

    await saveSetup(state, deps());
    await saveSetup(state, deps());
    expect(await adminRow()).toMatchObject({ username: "Raj", onboarding_completed: 1 });
    expect(await db.select("SELECT COUNT(*) AS n FROM device_configs")).toEqual([{ n: 1 }]);
    expect(
      await db.select("SELECT COUNT(*) AS n FROM pricing_configs WHERE category = 'PC'"),
    ).toEqual([{ n: 1 }]);
    expect(await db.select("SELECT COUNT(*) AS n FROM facilities")).toEqual([{ n: 1 }]);
    expect(await db.select("SELECT name, category FROM games ORDER BY name")).toEqual([
      { name: "Street Brawler", category: "PC" },
      { name: "Valorant", category: "PC" },
    ]);
  });

  it("skips amenities and games that exist in another letter case", async () => {
    await db.execute(
      "INSERT INTO facilities (id, name, description, icon) VALUES ('f1', 'high-speed wifi', '', 'wifi')",
    );
    await db.execute(
      "INSERT INTO games (id, name, category) VALUES ('g1', 'forza horizon 5', 'xbox')",
    );
    await saveSetup(
      wizard({
        selectedCafeCategories: ["Xbox"],
        selectedAmenities: ["wifi"],
        selectedGamePresets: ["Forza Horizon 5"],
      }),
      deps(),
    );
    expect(await db.select("SELECT COUNT(*) AS n FROM facilities")).toEqual([{ n: 1 }]);
    // The PS5 entry of the same name is written although PS5 is not offered.
    expect(await db.select("SELECT name, category FROM games ORDER BY category")).toEqual([
      { name: "Forza Horizon 5", category: "PS5" },
      { name: "forza horizon 5", category: "xbox" },
    ]);
  });

  describe("the photo", () => {
    const file = new File([new Uint8Array([1, 2, 3])], "floor.png", { type: "image/png" });

    it("uploads the prepared picture with the café's slug and stores one gallery row", async () => {
      const run = deps();
      await saveSetup(wizard({ galleryFile: file, galleryTitle: "" }), run);
      expect(run.recorded.uploads).toEqual([
        { dataUrl: "data:image/jpeg;base64,AAAA", slug: "pixel-harbour-kalyan" },
      ]);
      expect(await db.select("SELECT title, image_url, description FROM gallery_images")).toEqual([
        {
          title: "Pixel Harbour Kalyan gallery",
          image_url: "https://directory.example/api/directory/images/1",
          description: "Uploaded during Korvinel first-run setup",
        },
      ]);
      expect(run.recorded.toasts.map((t) => t.title)).toEqual([
        "Gallery image uploaded",
        "Setup complete",
      ]);
    });

    it.each([
      [
        "an upload failure",
        new Error("The café directory is not configured in this build."),
        "The café directory is not configured in this build.",
      ],
      [
        "a failure without a message",
        new Error(""),
        "Setup was saved; upload the image later from Café Website Profile.",
      ],
    ])("reports %s and still completes setup", async (_case, error, description) => {
      const run = deps({ uploadGalleryImage: async () => Promise.reject(error) });
      await saveSetup(wizard({ galleryFile: file }), run);
      expect(run.recorded.toasts[0]).toEqual({
        title: "Gallery upload failed",
        description,
        variant: "destructive",
      });
      expect(await db.select("SELECT COUNT(*) AS n FROM gallery_images")).toEqual([{ n: 0 }]);
      expect(await adminRow()).toMatchObject({ onboarding_completed: 1 });
    });

    it("refuses a second picture and completes setup", async () => {
      await db.execute(
        "INSERT INTO gallery_images (id, title, image_url) VALUES ('p1', 'Old', 'https://x/y.jpg')",
      );
      const run = deps();
      await saveSetup(wizard({ galleryFile: file }), run);
      expect(run.recorded.toasts[0]).toMatchObject({
        title: "Gallery upload failed",
        description: "Only one cafe image is allowed. Edit or delete the existing image first.",
      });
    });
  });
});
