// The café directory's build settings. The server address and the shared
// secret come from the environment when the page is built
// (VITE_KORVINEL_DIRECTORY_URL, VITE_KORVINEL_DIRECTORY_SECRET); nothing real
// is kept in the repository. A build without them, or with values that do
// not pass the checks below, has no directory: nothing is sent to it.
//
// The values are never shown, logged or put into error texts; messages that
// may carry them go through `redactDirectory` first.

import { parseServiceOrigin } from "./serviceAddress";

export const DIRECTORY_NOT_CONFIGURED_MESSAGE =
  "The café directory is not configured in this build.";

export interface DirectoryConfig {
  /** The server's origin, "https://host[:port]" (http only for loopback). */
  serverUrl: string;
  /** The shared secret: 32 lower-case hexadecimal characters. */
  secret: string;
}

const SECRET_PATTERN = /^[0-9a-f]{32}$/;

/** The settings from raw build values; null when either is missing or unusable. */
export function directoryConfigFrom(serverUrl: unknown, secret: unknown): DirectoryConfig | null {
  if (typeof serverUrl !== "string" || typeof secret !== "string") return null;
  const origin = parseServiceOrigin(serverUrl);
  const key = secret.trim();
  if (!origin || !SECRET_PATTERN.test(key)) return null;
  return { serverUrl: origin, secret: key };
}

const buildConfig: DirectoryConfig | null = directoryConfigFrom(
  import.meta.env.VITE_KORVINEL_DIRECTORY_URL,
  import.meta.env.VITE_KORVINEL_DIRECTORY_SECRET,
);

/** This build's directory, or null when none is configured. */
export function getDirectoryConfig(): DirectoryConfig | null {
  return buildConfig;
}

/**
 * `message` with the directory's address and secret replaced, for texts that
 * reach the interface or the settings row (a server echoing its request, a
 * network error naming the address).
 */
export function redactDirectory(message: string, config: DirectoryConfig | null): string {
  if (!config) return message;
  let out = message;
  for (const secretPart of [config.secret, config.serverUrl, new URL(config.serverUrl).host]) {
    if (secretPart) out = out.split(secretPart).join("the directory");
  }
  return out;
}
