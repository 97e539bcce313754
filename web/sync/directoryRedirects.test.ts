import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { checkCafeName } from "@/onboarding/cafeNameCheck";
import { storage } from "@/data/storage";
import { withDriverDatabase } from "@/data/testing/driverDatabase";
import {
  FAKE_DIRECTORY_SECRET,
  startFakeDirectory,
  type FakeDirectory,
} from "../../tests/e2e/harness/fake-directory";
import {
  sendText,
  startFakeHttpServer,
  type FakeHttpServer,
} from "../../tests/e2e/harness/fake-http-server";
import { REDIRECT_MESSAGE } from "./directoryRedirects";
import { GALLERY_SOURCE_KEY } from "./gallerySource";
import { listingDeps } from "./listingSources";
import { pushListing } from "./listingSync";
import { recoverGalleryImage, resetGalleryRecoveryForTests } from "./recoverGalleryImage";
import { installMemoryStorage } from "./testing/memoryStorage";
import { uploadGalleryImage } from "./uploadGalleryImage";

// Every request to the café directory, answered with a redirect to a second
// server on 127.0.0.1: the request fails with the redirect message and the
// second server hears nothing (no secret headers, no listing).

const db = withDriverDatabase();
let directory: FakeDirectory;
let elsewhere: FakeHttpServer;
const config = () => ({ serverUrl: directory.origin, secret: FAKE_DIRECTORY_SECRET });
const deps = () => listingDeps({ config: config(), isDesktop: () => true, limitMs: 5000 });

beforeAll(async () => {
  directory = await startFakeDirectory();
  elsewhere = await startFakeHttpServer((request, response) => sendText(request, response, 200));
  await db.clear("gaming_center_info", "directory_sync_settings");
  await db.execute(
    "INSERT INTO gaming_center_info (id, name, description, address, phone, hours) " +
      "VALUES ('p1', 'Pixel Den', '', '', '', '')",
  );
  await storage.updateDirectorySyncSettings({
    enabled: true,
    apiKey: "listing-key",
    serverUrl: directory.origin,
  });
});
afterAll(async () => {
  await directory.close();
  await elsewhere.close();
});

beforeEach(() => {
  installMemoryStorage();
  resetGalleryRecoveryForTests();
  directory.server.requests.length = 0;
  elsewhere.requests.length = 0;
});

const picture = "data:image/jpeg;base64,/9j/AAAA";

describe("a directory that answers with a redirect", () => {
  it.each([301, 302, 303, 307, 308])(
    "fails the heartbeat at %i and records why",
    async (status) => {
      directory.heartbeat = { kind: "redirect", status, location: `${elsewhere.origin}/take` };
      expect(await pushListing(deps())).toEqual({ ok: false, message: REDIRECT_MESSAGE });
      expect((await storage.getDirectorySyncSettings()).lastError).toBe(REDIRECT_MESSAGE);
      expect(directory.heartbeats()).toHaveLength(1);
      expect(elsewhere.requests).toEqual([]);
      directory.heartbeat = { kind: "ok" };
    },
  );

  it.each([
    [
      "the picture upload",
      () => {
        directory.upload = { kind: "redirect", status: 307, location: `${elsewhere.origin}/up` };
        return uploadGalleryImage(picture, "pixel-den", { config: config() });
      },
    ],
    [
      "the name check on Continue",
      () => {
        directory.checkName = { kind: "redirect", status: 302, location: elsewhere.origin };
        return checkCafeName("Pixel Den", 8000, { config: config() });
      },
    ],
    [
      "the live name check",
      () => {
        directory.checkName = { kind: "redirect", status: 308, location: elsewhere.origin };
        return checkCafeName("Pixel Den", undefined, { config: config() });
      },
    ],
  ])("fails %s with the redirect message", async (_label, request) => {
    await expect(request()).rejects.toThrow(REDIRECT_MESSAGE);
    expect(directory.server.requests).toHaveLength(1);
    expect(elsewhere.requests).toEqual([]);
    directory.upload = { kind: "ok" };
    directory.checkName = { kind: "ok" };
  });

  it("takes a redirected picture check as a lost picture and sends it to the directory again", async () => {
    installMemoryStorage({ [GALLERY_SOURCE_KEY]: picture });
    directory.picture = { kind: "redirect", status: 307, location: `${elsewhere.origin}/p.jpg` };
    const moved = `${directory.origin}/api/directory/images/moved`;
    await db.clear("gallery_images");
    await db.execute(
      "INSERT INTO gallery_images (id, title, image_url) VALUES ('g1', 'Front', $1)",
      [moved],
    );
    const recovered = await recoverGalleryImage(
      await storage.getAllGalleryImages(),
      "pixel-den",
      deps(),
    );
    expect(directory.pictureChecks()).toHaveLength(1);
    expect(directory.uploads()).toHaveLength(1);
    const fresh = recovered[0]!.imageUrl;
    expect(fresh).not.toBe(moved);
    expect(fresh.startsWith(`${directory.origin}/api/directory/images/`)).toBe(true);
    expect(elsewhere.requests).toEqual([]);
    directory.picture = { kind: "ok" };
  });
});
