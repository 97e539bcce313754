import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { storage } from "@/data/storage";
import { withDriverDatabase } from "@/data/testing/driverDatabase";
import {
  FAKE_DIRECTORY_SECRET,
  startFakeDirectory,
  type FakeDirectory,
} from "../../tests/e2e/harness/fake-directory";
import { DIRECTORY_NOT_CONFIGURED_MESSAGE } from "./directoryConfig";
import { GALLERY_SOURCE_KEY } from "./gallerySource";
import type { ListingSnapshot } from "./listingSnapshot";
import { listingDeps, type ListingDeps } from "./listingSources";
import { MESSAGES, pushListing } from "./listingSync";
import { PRICE_VISIBILITY_KEY } from "./priceVisibility";
import { resetGalleryRecoveryForTests } from "./recoverGalleryImage";
import { installMemoryStorage } from "./testing/memoryStorage";

// The listing client over the real SQL bridge and a fake directory on
// 127.0.0.1, with the café's clock held at one instant.

const db = withDriverDatabase();
const NOW = Date.parse("2026-12-15T12:00:00.000Z"); // 17:30 in Kolkata
const at = (minutes: number) => new Date(NOW + minutes * 60_000).toISOString();
let directory: FakeDirectory;
let deps: ListingDeps;

beforeAll(async () => {
  directory = await startFakeDirectory();
});
afterAll(() => directory.close());

function depsFor(overrides: Partial<ListingDeps> = {}): ListingDeps {
  return listingDeps({
    config: { serverUrl: directory.origin, secret: FAKE_DIRECTORY_SECRET },
    now: () => NOW,
    isDesktop: () => true,
    ...overrides,
  });
}

async function enableListing(fields: Record<string, unknown> = {}) {
  await storage.updateDirectorySyncSettings({
    enabled: true,
    apiKey: "listing-key",
    serverUrl: directory.origin,
    ...fields,
  });
}

async function settingsRow() {
  return storage.getDirectorySyncSettings();
}

let bookingNo = 0;
async function seedBooking(b: {
  category: string;
  seatName: string;
  seatNumber?: number;
  customer?: string;
  phone?: string | null;
  from: number;
  to: number;
  status: string;
}): Promise<string> {
  bookingNo += 1;
  const id = `b${bookingNo}`;
  await db.execute(
    `INSERT INTO bookings (id, booking_code, category, seat_number, seat_name, customer_name,
       whatsapp_number, start_time, end_time, price, status, booking_type, created_at)
     VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, '100', $10, '[]', $11)`,
    [
      id,
      `BK-${bookingNo}`,
      b.category,
      b.seatNumber ?? 0,
      b.seatName,
      b.customer ?? "Asha",
      b.phone ?? null,
      at(b.from),
      at(b.to),
      b.status,
      at(-1000 + bookingNo),
    ],
  );
  return id;
}

async function seedCafe() {
  await db.clear(
    "gaming_center_info",
    "device_configs",
    "bookings",
    "pricing_configs",
    "happy_hours_configs",
    "happy_hours_pricing",
    "gallery_images",
    "directory_sync_settings",
  );
  await db.execute(
    "INSERT INTO gaming_center_info (id, name, description, address, phone, hours, city, cafe_categories) " +
      "VALUES ('p1', 'Pixel Den', 'Games', 'MG Road', '98450 00000', 'KORVINEL_OPENING_HOURS_V1:[]', 'Pune', '[\"PC\",\"\",\"PS5\"]')",
  );
  const pcSeats = [
    "__specifications__:" + JSON.stringify({ gpu: "RTX 4070" }),
    { name: "PC-1", visible: true },
    { name: "PC-2", visible: false, enabled: false },
    { name: "PC-3", visible: true },
  ];
  await db.execute(
    "INSERT INTO device_configs (id, category, count, seats) VALUES ('d-pc', 'PC', 3, $1)",
    [JSON.stringify(pcSeats)],
  );
  await db.execute(
    "INSERT INTO device_configs (id, category, count, seats) VALUES ('d-ps5', 'PS5', 2, $1)",
    [JSON.stringify(["PS5-1", " PS5-2 "])],
  );
  await db.execute(
    "INSERT INTO pricing_configs (id, category, duration, price, person_count) VALUES " +
      "('r1', 'PC', '1 hour', '80', 1), ('r2', 'PS5', '1 hour', '150', 2)",
  );
  await db.execute(
    "INSERT INTO happy_hours_pricing (id, category, duration, price, person_count) VALUES " +
      "('h1', 'PS5', '1 hour', '120', 2), ('h2', 'PS5', '2 hours', '0', 2)",
  );
  await db.execute(
    "INSERT INTO happy_hours_configs (id, category, start_time, end_time, enabled) VALUES " +
      "('w1', 'PC', '11:00', '14:00', 1)",
  );
}

async function lastSnapshot(): Promise<ListingSnapshot> {
  const beats = directory.heartbeats();
  return beats[beats.length - 1]!.snapshot as unknown as ListingSnapshot;
}

beforeEach(() => {
  installMemoryStorage();
  resetGalleryRecoveryForTests();
  directory.server.requests.length = 0;
  directory.heartbeat = { kind: "ok" };
  directory.upload = { kind: "ok" };
  deps = depsFor();
});

describe("the snapshot of one café", () => {
  beforeAll(async () => {
    await seedCafe();
    await seedBooking({
      category: "PC",
      seatName: "PC-1",
      customer: " Ravi ",
      phone: "9845012345",
      from: -30,
      to: 30,
      status: "running",
    });
    await seedBooking({
      category: "PC",
      seatName: "PC-3",
      customer: "Member 2",
      phone: "9845099999",
      from: -10,
      to: 50,
      status: "paused",
    });
    await seedBooking({ category: "PC", seatName: "PC-2", from: 120, to: 180, status: "upcoming" });
    await seedBooking({
      category: "PS5",
      seatName: "PS5-2",
      customer: "",
      phone: " 9000000000 ",
      from: -5,
      to: 55,
      status: "running",
    });
    await seedBooking({
      category: "PC",
      seatName: "PC-2",
      from: -200,
      to: -100,
      status: "completed",
    });
  });

  it("lists seats, occupants and the upcoming booking as the directory expects", async () => {
    await enableListing();
    installMemoryStorage({ [PRICE_VISIBILITY_KEY]: JSON.stringify({ PS5: false, PC: true }) });
    expect(await pushListing(deps)).toEqual({ ok: true, message: "Sent 2 seat groups." });

    const snapshot = await lastSnapshot();
    expect(snapshot.slug).toBe("pixel-den");
    expect(snapshot.capturedAt).toBe("2026-12-15T12:00:00.000Z");
    expect(snapshot.cafe).toMatchObject({
      id: "pixel-den",
      name: "Pixel Den",
      city: "Pune",
      tagline: "",
      categories: ["PC", "PS5"],
      hours: "KORVINEL_OPENING_HOURS_V1:[]",
    });

    const [pc, ps5] = snapshot.availability;
    expect(pc).toMatchObject({ category: "PC", total: 3, occupied: 2, available: 1 });
    const pcSeats = pc!.seats.map((s) => [s.id, s.name, s.status]);
    expect(pcSeats).toEqual([
      ["PC-1", "PC-1", "in_use"],
      ["PC-2", "PC-2", "available"],
      ["PC-3", "PC-3", "in_use"],
      // the upcoming booking stands as an entry of its own
      [expect.stringMatching(/^b/), "PC-2", "available"],
    ]);
    expect(pc!.seats[0]).toMatchObject({
      customerName: "Ravi",
      whatsappNumber: "9845012345",
      startTime: at(-30),
      endTime: at(30),
    });
    // "Member 2" is a placeholder, not a name: neither member is sent.
    expect(pc!.seats[2]).not.toHaveProperty("customerName");
    expect(pc!.seats[2]).not.toHaveProperty("whatsappNumber");
    expect(pc!.seats[2]!.bookingsToday.map((b) => b.status)).toEqual(["paused"]);
    // The free seat lists the booking to come; the booking's own entry carries its times.
    const upcoming = { startTime: at(120), endTime: at(180), status: "upcoming" };
    expect(pc!.seats[1]).toMatchObject({ bookingsUpcoming: [upcoming], bookingsToday: [upcoming] });
    expect(pc!.seats[3]).toMatchObject({ startTime: at(120), endTime: at(180), available: true });

    // Seats stored as plain text are keyed and named by their trimmed text:
    // the busy one is listed once, in use, with no extra entry.
    expect(ps5).toMatchObject({ category: "PS5", total: 2, occupied: 1, available: 1 });
    expect(ps5!.seats.map((s) => [s.id, s.name, s.status])).toEqual([
      ["PS5-1", "PS5-1", "available"],
      ["PS5-2", "PS5-2", "in_use"],
    ]);
    expect(ps5!.seats[1]).toMatchObject({ customerName: null, whatsappNumber: "9000000000" });
  });

  it("sends device specifications, seats and prices with their website visibility", async () => {
    await enableListing();
    installMemoryStorage({ [PRICE_VISIBILITY_KEY]: JSON.stringify({ PS5: false }) });
    await pushListing(deps);
    const { configurations } = await lastSnapshot();
    const pcDevice = configurations.devices.find((d) => d.category === "PC")!;
    expect(pcDevice).toEqual({
      id: "d-pc",
      category: "PC",
      count: 3,
      specifications: { gpu: "RTX 4070" },
      seats: [
        { id: "PC-1", name: "PC-1", seatName: "PC-1", enabled: true },
        { id: "PC-2", name: "PC-2", seatName: "PC-2", enabled: false },
        { id: "PC-3", name: "PC-3", seatName: "PC-3", enabled: true },
      ],
    });
    const visible = (rows: typeof configurations.pricing) =>
      rows.map((r) => [r.category, r.price, r.websiteVisible]);
    expect(visible(configurations.pricing)).toEqual(
      expect.arrayContaining([
        ["PC", "80", true],
        ["PS5", "150", false],
      ]),
    );
    // The ₹0 row an added slot holds until it is priced is not offered.
    expect(visible(configurations.happyHoursPricing)).toEqual([["PS5", "120", false]]);
    expect(configurations.happyHours).toEqual(
      expect.arrayContaining([
        { category: "PC", startTime: "11:00", endTime: "14:00", enabled: 1 },
      ]),
    );
  });

  it("treats an unreadable visibility map as every price shown", async () => {
    await enableListing();
    installMemoryStorage({ [PRICE_VISIBILITY_KEY]: "{not json" });
    await pushListing(deps);
    const { configurations } = await lastSnapshot();
    expect(configurations.pricing.every((r) => r.websiteVisible)).toBe(true);
  });
});

describe("the heartbeat and its outcome", () => {
  beforeAll(seedCafe);

  it("sends the key, the secret and JSON, to the stored address without its trailing slashes", async () => {
    await enableListing({ serverUrl: `${directory.origin}//`, apiKey: "  listing-key " });
    await pushListing(deps);
    const { request } = directory.heartbeats()[0]!;
    expect(request.url).toBe("/api/directory/heartbeat");
    expect(request.headers).toMatchObject({
      "content-type": "application/json",
      "x-api-key": "listing-key",
      "x-heartbeat-secret": FAKE_DIRECTORY_SECRET,
    });
    const row = await settingsRow();
    expect(row).toMatchObject({ lastAttemptAt: at(0), lastSuccessAt: at(0), lastError: null });
  });

  it.each([
    [
      "500 with a long body",
      { kind: "status", status: 500, body: "x".repeat(1000) },
      `Server replied 500: ${"x".repeat(200)}`,
    ],
    ["503 without a body", { kind: "status", status: 503 }, "Server replied 503"],
    [
      "a reply echoing the secret",
      { kind: "status", status: 401, body: `bad ${FAKE_DIRECTORY_SECRET}` },
      "Server replied 401: bad the directory",
    ],
    ["no answer within the limit", { kind: "hang" }, "The server did not answer in time."],
  ] as const)(
    "records %s as the error and keeps the last success",
    async (_, behaviour, message) => {
      await enableListing({ lastSuccessAt: "2026-12-15T11:00:00.000Z", lastError: null });
      directory.heartbeat = behaviour;
      const outcome = await pushListing(depsFor({ limitMs: 300 }));
      expect(outcome).toEqual({ ok: false, message });
      expect(await settingsRow()).toMatchObject({
        lastAttemptAt: at(0),
        lastSuccessAt: "2026-12-15T11:00:00.000Z",
        lastError: message,
      });
    },
  );

  it("refuses a stored address that is not https, without sending anything", async () => {
    await enableListing({ serverUrl: "http://directory.example.com", lastError: null });
    expect(await pushListing(deps)).toEqual({ ok: false, message: MESSAGES.insecure });
    expect((await settingsRow()).lastError).toBe(MESSAGES.insecure);
    expect(directory.server.requests).toHaveLength(0);
  });

  it.each([
    ["listing disabled", { enabled: false }, MESSAGES.disabled],
    ["no key", { apiKey: "   " }, MESSAGES.noKey],
  ])("with %s it writes and sends nothing", async (_, fields, message) => {
    await enableListing({ lastError: null, lastAttemptAt: null, ...fields });
    expect(await pushListing(deps)).toEqual({ ok: false, message });
    expect(await settingsRow()).toMatchObject({ lastError: null, lastAttemptAt: null });
    expect(directory.server.requests).toHaveLength(0);
  });

  it("without a configured directory it reads, writes and sends nothing", async () => {
    await enableListing({ lastError: null, lastAttemptAt: null });
    const outcome = await pushListing(depsFor({ config: null }));
    expect(outcome).toEqual({ ok: false, message: DIRECTORY_NOT_CONFIGURED_MESSAGE });
    expect(await settingsRow()).toMatchObject({ lastError: null, lastAttemptAt: null });
    expect(directory.server.requests).toHaveLength(0);
  });

  it("outside the desktop host it does nothing", async () => {
    expect(await pushListing(depsFor({ isDesktop: () => false }))).toEqual({
      ok: false,
      message: MESSAGES.notDesktop,
    });
  });

  it("fails a café without name or slug and records why", async () => {
    await enableListing({ lastError: null });
    await db.execute("UPDATE gaming_center_info SET name = '', slug = NULL");
    try {
      expect(await pushListing(deps)).toEqual({ ok: false, message: MESSAGES.noName });
      expect((await settingsRow()).lastError).toBe(MESSAGES.noName);
      expect(directory.server.requests).toHaveLength(0);
    } finally {
      await db.execute("UPDATE gaming_center_info SET name = 'Pixel Den'");
    }
  });

  it("lets one push run at a time and refuses the ticks meanwhile", async () => {
    await enableListing();
    directory.heartbeat = { kind: "hang" };
    const slow = depsFor({ limitMs: 5_000 });
    const first = pushListing(slow);
    // A tick in the same turn, before the first push has awaited anything.
    const second = await pushListing(slow);
    expect(second).toEqual({ ok: false, message: MESSAGES.inFlight });
    await expect.poll(() => directory.heartbeats().length).toBe(1);
    expect(await pushListing(slow)).toEqual({ ok: false, message: MESSAGES.inFlight });
    expect((await first).message).toBe("The server did not answer in time.");
    expect(directory.heartbeats()).toHaveLength(1);
    directory.heartbeat = { kind: "ok" };
    expect((await pushListing(slow)).ok).toBe(true);
  }, 15_000);
});

describe("picture recovery", () => {
  beforeAll(seedCafe);
  const kept = "data:image/jpeg;base64,/9j/KEPT";

  async function seedPicture(url: string) {
    await db.clear("gallery_images");
    await db.execute(
      "INSERT INTO gallery_images (id, title, image_url, created_at) VALUES ('g1', 'Front', $1, $2)",
      [url, at(-60)],
    );
  }

  it("re-uploads a lost picture, stores and sends its new address in the same snapshot", async () => {
    await enableListing({ cafeSlug: "" });
    await seedPicture(`${directory.origin}/api/directory/images/lost`);
    installMemoryStorage({ [GALLERY_SOURCE_KEY]: kept });
    expect((await pushListing(deps)).ok).toBe(true);

    expect(directory.pictureChecks()).toHaveLength(1);
    expect(directory.uploads()).toHaveLength(1);
    expect(directory.uploads()[0]!.headers["x-cafe-slug"]).toBe("pixel-den");
    const [stored] = await db.select("SELECT image_url FROM gallery_images WHERE id = 'g1'");
    const fresh = String(stored!.image_url);
    expect(fresh).toMatch(new RegExp(`^${directory.origin}/api/directory/images/`));
    expect((await lastSnapshot()).cafe.gallery[0]!.imageUrl).toBe(fresh);

    // Within 30 s the next push does not check again.
    directory.server.requests.length = 0;
    await pushListing(depsFor({ now: () => NOW + 29_000 }));
    expect(directory.pictureChecks()).toHaveLength(0);
  });

  it("keeps a picture the directory still serves", async () => {
    await enableListing();
    const { url } = JSON.parse(
      await (
        await fetch(`${directory.origin}/api/directory/image-upload`, {
          method: "POST",
          body: JSON.stringify({ dataUrl: "data:image/png;base64,AAAA" }),
        })
      ).text(),
    ) as { url: string };
    await seedPicture(url);
    installMemoryStorage({ [GALLERY_SOURCE_KEY]: kept });
    directory.server.requests.length = 0;
    await pushListing(deps);
    expect(directory.pictureChecks()).toHaveLength(1);
    expect(directory.uploads()).toHaveLength(0);
  });

  it.each([
    ["a data URL", "data:image/png;base64,/api/directory/AAAA"],
    ["an address on another host", "https://cdn.example.com/api/directory/images/x"],
    ["an address outside the directory's pictures", "OWN/pictures/front.jpg"],
  ])("neither checks nor re-uploads %s", async (_, url) => {
    await enableListing();
    await seedPicture(url.replace("OWN", directory.origin));
    installMemoryStorage({ [GALLERY_SOURCE_KEY]: kept });
    await pushListing(deps);
    expect(directory.pictureChecks()).toHaveLength(0);
    expect(directory.uploads()).toHaveLength(0);
  });
});
