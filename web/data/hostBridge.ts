// The desktop host's bridge object as the page sees it. The host injects it
// before the page's scripts run, under two names that point at the same
// object. Only web/data talks to it.

export interface HostBridge {
  invoke(cmd: string, args?: Record<string, unknown>): Promise<unknown>;
  /**
   * Present when the host tells the page how each download it started ended
   * (see hostDownloads.ts): `onEnded` registers a listener for the host's
   * reports and returns the function that removes it.
   */
  downloads?: { onEnded(listener: (report: unknown) => void): () => void };
}

declare global {
  interface Window {
    __KORVINEL_HOST__?: HostBridge;
    __KORVINEL_IPC__?: HostBridge;
  }
}

function isHostBridge(value: unknown): value is HostBridge {
  return (
    typeof value === "object" &&
    value !== null &&
    typeof (value as { invoke?: unknown }).invoke === "function"
  );
}

/** The host bridge, or null outside the desktop host. */
export function getHostBridge(): HostBridge | null {
  if (typeof window === "undefined") return null;
  const candidate = window.__KORVINEL_HOST__ ?? window.__KORVINEL_IPC__;
  return isHostBridge(candidate) ? candidate : null;
}

/**
 * Sends one command to the host. Rejects with the host's error text (an
 * Error whose message is that text) when the command fails or when there is
 * no host.
 */
export async function invokeHost(
  cmd: string,
  args: Record<string, unknown> = {},
): Promise<unknown> {
  const bridge = getHostBridge();
  if (!bridge) {
    throw new Error(`The desktop host is not available (command ${cmd}).`);
  }
  try {
    return await bridge.invoke(cmd, args);
  } catch (error) {
    throw error instanceof Error ? error : new Error(String(error));
  }
}
