// Sends the café's picture to the directory, which answers with the address
// it serves the picture under. Used by the website-profile editor and setup.

import { storage } from "@/data/storage";
import type { DirectorySyncSettings, GamingCenterInfo } from "@/data/records";
import {
  DIRECTORY_NOT_CONFIGURED_MESSAGE,
  getDirectoryConfig,
  redactDirectory,
  type DirectoryConfig,
} from "./directoryConfig";
import {
  DIRECTORY_REQUEST_LIMIT_MS,
  HEADER_API_KEY,
  HEADER_SECRET,
  HEADER_SLUG,
  IMAGE_UPLOAD_PATH,
} from "./directoryProtocol";
import { DirectoryRedirectError, refusingRedirects } from "./directoryRedirects";
import { storeGallerySource } from "./gallerySource";
import { isAllowedServiceUrl } from "./serviceAddress";
import { slugify } from "./slugify";
import { defaultFetch, TimeoutError, timedFetch, type FetchFn } from "./timedFetch";

export const UNREACHABLE_MESSAGE = "Could not reach the café directory.";
export const INSECURE_PICTURE_MESSAGE =
  "The café directory answered with a picture address that does not use https.";

export interface UploadDeps {
  config?: DirectoryConfig | null;
  fetch?: FetchFn;
  limitMs?: number;
  readSettings?: () => Promise<DirectorySyncSettings | null>;
  readProfile?: () => Promise<GamingCenterInfo | null>;
}

const quietly = async <T>(read: () => Promise<T>): Promise<T | null> => {
  try {
    return await read();
  } catch {
    return null;
  }
};

interface UploadReply {
  status: number;
  ok: boolean;
  body: Record<string, unknown>;
}

async function readReply(response: Response): Promise<UploadReply> {
  let body: Record<string, unknown> = {};
  try {
    const parsed: unknown = JSON.parse(await response.text());
    if (parsed && typeof parsed === "object" && !Array.isArray(parsed)) {
      body = parsed as Record<string, unknown>;
    }
  } catch (error) {
    if (error instanceof DOMException && error.name === "AbortError") throw error;
  }
  return { status: response.status, ok: response.ok, body };
}

/**
 * Uploads `dataUrl` and returns the directory's address for it. Fails with
 * the server's message, "Image upload failed (<status>).", the time-limit or
 * redirect message, or the not-configured message when this build has no
 * directory.
 */
export async function uploadGalleryImage(
  dataUrl: string,
  slug?: string,
  deps: UploadDeps = {},
): Promise<string> {
  const config = deps.config === undefined ? getDirectoryConfig() : deps.config;
  if (!config) throw new Error(DIRECTORY_NOT_CONFIGURED_MESSAGE);
  storeGallerySource(dataUrl);

  const [settings, profile] = await Promise.all([
    quietly(deps.readSettings ?? (() => storage.getDirectorySyncSettings())),
    quietly(deps.readProfile ?? (() => storage.getGamingCenterInfo())),
  ]);
  const derivedSlug = slugify(profile?.slug || profile?.name || "");
  const slugHeader = [settings?.cafeSlug, slug, derivedSlug]
    .map((value) => (value ?? "").trim())
    .find((value) => value !== "");
  const apiKey = (settings?.apiKey ?? "").trim();

  const headers: Record<string, string> = {
    "Content-Type": "application/json",
    [HEADER_SECRET]: config.secret,
  };
  if (apiKey) headers[HEADER_API_KEY] = apiKey;
  if (slugHeader) headers[HEADER_SLUG] = slugHeader;

  let reply: UploadReply;
  try {
    reply = await timedFetch(
      refusingRedirects(deps.fetch ?? defaultFetch),
      config.serverUrl + IMAGE_UPLOAD_PATH,
      { method: "POST", headers, body: JSON.stringify({ dataUrl }), credentials: "omit" },
      deps.limitMs ?? DIRECTORY_REQUEST_LIMIT_MS,
      readReply,
    );
  } catch (error) {
    if (error instanceof TimeoutError || error instanceof DirectoryRedirectError) throw error;
    throw new Error(UNREACHABLE_MESSAGE, { cause: error });
  }

  const url = typeof reply.body.url === "string" ? reply.body.url.trim() : "";
  if (!reply.ok || url === "") {
    const message = typeof reply.body.message === "string" ? reply.body.message.trim() : "";
    throw new Error(
      message ? redactDirectory(message, config) : `Image upload failed (${reply.status}).`,
    );
  }
  if (!isAllowedServiceUrl(url)) throw new Error(INSECURE_PICTURE_MESSAGE);
  return url;
}
