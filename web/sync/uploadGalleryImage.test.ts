import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { withDriverDatabase } from "@/data/testing/driverDatabase";
import {
  FAKE_DIRECTORY_SECRET,
  startFakeDirectory,
  type FakeDirectory,
} from "../../tests/e2e/harness/fake-directory";
import { DIRECTORY_NOT_CONFIGURED_MESSAGE, type DirectoryConfig } from "./directoryConfig";
import { GALLERY_SOURCE_KEY } from "./gallerySource";
import { INSECURE_PICTURE_MESSAGE, uploadGalleryImage } from "./uploadGalleryImage";
import { installMemoryStorage } from "./testing/memoryStorage";

const db = withDriverDatabase();
const picture = "data:image/jpeg;base64,/9j/AAAA";
let directory: FakeDirectory;
let config: DirectoryConfig;

beforeAll(async () => {
  directory = await startFakeDirectory();
  config = { serverUrl: directory.origin, secret: FAKE_DIRECTORY_SECRET };
});
afterAll(() => directory.close());

beforeEach(async () => {
  installMemoryStorage();
  directory.server.requests.length = 0;
  directory.upload = { kind: "ok" };
  await db.clear("directory_sync_settings", "gaming_center_info");
});

async function seedProfile(name: string, slug: string | null) {
  await db.execute(
    "INSERT INTO gaming_center_info (id, name, description, address, phone, hours, slug) " +
      "VALUES ('p1', $1, '', '', '', '', $2)",
    [name, slug],
  );
}

describe("uploadGalleryImage", () => {
  it("posts the picture with the secret, key and settings slug, keeps a copy and returns the address", async () => {
    await seedProfile("Pixel Den", "pixel-den");
    await db.execute(
      "INSERT INTO directory_sync_settings (id, enabled, api_key, cafe_slug) VALUES ('default', 1, ' k1 ', 'listed-slug')",
    );
    const url = await uploadGalleryImage(picture, "arg-slug", { config });

    expect(url).toMatch(new RegExp(`^${directory.origin}/api/directory/images/`));
    const [request] = directory.uploads();
    expect(request!.headers["x-heartbeat-secret"]).toBe(FAKE_DIRECTORY_SECRET);
    expect(request!.headers["x-api-key"]).toBe("k1");
    expect(request!.headers["x-cafe-slug"]).toBe("listed-slug");
    expect(request!.headers["content-type"]).toBe("application/json");
    expect(JSON.parse(request!.body)).toEqual({ dataUrl: picture });
    expect(localStorage.getItem(GALLERY_SOURCE_KEY)).toBe(picture);
  });

  it.each([
    ["the argument", "Arg Slug", "Pixel Den", null, "Arg Slug"],
    ["the profile's slug", undefined, "Pixel Den", "Den Slug!", "den-slug"],
    ["the profile's name", undefined, "Pixel Den", null, "pixel-den"],
  ])("takes the slug header from %s", async (_, slug, name, profileSlug, header) => {
    await seedProfile(name, profileSlug);
    await uploadGalleryImage(picture, slug, { config });
    const [request] = directory.uploads();
    expect(request!.headers["x-cafe-slug"]).toBe(header);
    expect(request!.headers["x-api-key"]).toBeUndefined();
  });

  it("leaves the slug header out when nothing names the café", async () => {
    await uploadGalleryImage(picture, "", { config });
    expect(directory.uploads()[0]!.headers["x-cafe-slug"]).toBeUndefined();
  });

  it.each([
    [
      { kind: "status", status: 413, body: '{"message":"Picture too large."}' },
      "Picture too large.",
    ],
    [{ kind: "status", status: 500, body: "<html>oops</html>" }, "Image upload failed (500)."],
    [{ kind: "status", status: 200, body: '{"ok":true}' }, "Image upload failed (200)."],
    [
      { kind: "status", status: 200, body: '{"url":"http://cdn.example.com/a.jpg"}' },
      INSECURE_PICTURE_MESSAGE,
    ],
    [
      { kind: "status", status: 403, body: `{"message":"bad secret ${FAKE_DIRECTORY_SECRET}"}` },
      "bad secret the directory",
    ],
  ] as const)("a reply %j fails with %j", async (behaviour, message) => {
    directory.upload = behaviour;
    await expect(uploadGalleryImage(picture, "s", { config })).rejects.toThrow(message);
  });

  it("gives up at the time limit with the time-limit message", async () => {
    directory.upload = { kind: "hang" };
    await expect(uploadGalleryImage(picture, "s", { config, limitMs: 200 })).rejects.toThrow(
      "The server did not answer in time.",
    );
  });

  it("sends nothing without a configured directory", async () => {
    await expect(uploadGalleryImage(picture, "s", { config: null })).rejects.toThrow(
      DIRECTORY_NOT_CONFIGURED_MESSAGE,
    );
    expect(directory.server.requests).toHaveLength(0);
  });

  it("names neither the address nor the secret when the directory cannot be reached", async () => {
    const closed = { serverUrl: "http://127.0.0.1:9", secret: FAKE_DIRECTORY_SECRET };
    const error = await uploadGalleryImage(picture, "s", { config: closed }).catch((e: Error) => e);
    expect(error).toBeInstanceOf(Error);
    expect((error as Error).message).toBe("Could not reach the café directory.");
  });
});
