// Sends the café's picture again when the directory has lost it: the
// listing points at a picture on the directory, the directory no longer
// serves it, and the page still holds the picture it last uploaded.

import type { GalleryImage } from "@/data/records";
import { DIRECTORY_PICTURE_MARKER } from "./directoryProtocol";
import { refusingRedirects } from "./directoryRedirects";
import { readGallerySource } from "./gallerySource";
import type { ListingDeps } from "./listingSources";
import { isAllowedServiceUrl, originOf } from "./serviceAddress";
import { defaultFetch, timedFetch } from "./timedFetch";
import { uploadGalleryImage } from "./uploadGalleryImage";

export const RECOVERY_SPACING_MS = 30_000;

let lastAttemptAt = 0;

/** Forgets the last attempt (tests; the page keeps it until reload). */
export function resetGalleryRecoveryForTests(): void {
  lastAttemptAt = 0;
}

async function pictureIsServed(url: string, deps: ListingDeps): Promise<boolean> {
  try {
    return await timedFetch(
      refusingRedirects(deps.fetch ?? defaultFetch),
      url,
      { method: "GET", cache: "no-store", credentials: "omit", referrerPolicy: "no-referrer" },
      deps.limitMs,
      async (response) => response.ok,
    );
  } catch {
    return false;
  }
}

/**
 * The images, the first with a new address when its picture was re-sent.
 * Checks at most once per 30 s, and only pictures on the directory's own
 * origin over https (http on loopback). Never fails.
 */
export async function recoverGalleryImage(
  images: GalleryImage[],
  slug: string,
  deps: ListingDeps,
): Promise<GalleryImage[]> {
  const first = images[0];
  if (!first || deps.now() - lastAttemptAt < RECOVERY_SPACING_MS) return images;
  const url = String(first.imageUrl ?? "");
  if (!url.includes(DIRECTORY_PICTURE_MARKER) || url.includes("data:")) return images;
  if (!deps.config || !isAllowedServiceUrl(url) || originOf(url) !== deps.config.serverUrl) {
    return images;
  }

  lastAttemptAt = deps.now();
  if (await pictureIsServed(url, deps)) return images;
  const kept = readGallerySource();
  if (!kept.startsWith("data:image/")) return images;

  try {
    const address = await uploadGalleryImage(kept, slug, {
      config: deps.config,
      fetch: deps.fetch,
      limitMs: deps.limitMs,
      readSettings: () => deps.storage.getDirectorySyncSettings(),
      readProfile: () => deps.storage.getGamingCenterInfo(),
    });
    if (!address || !first.id) return images;
    await deps.storage.updateGalleryImage(first.id, { imageUrl: address });
    return [{ ...first, imageUrl: address }, ...images.slice(1)];
  } catch (error) {
    console.warn("Temporary gallery image recovery failed", error);
    return images;
  }
}
