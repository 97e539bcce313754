// Whether the page runs inside the desktop host. Called often; keeps no state.

/** The word the desktop host puts into its web view's user agent. */
export const HOST_USER_AGENT_MARKER = "korvinelhost";

export function isDesktopShell(): boolean {
  try {
    if (typeof window === "undefined") return false;
    if (window.__KORVINEL_HOST__ || window.__KORVINEL_IPC__) return true;
    const agent = typeof navigator === "undefined" ? "" : (navigator.userAgent ?? "");
    return agent.toLowerCase().includes(HOST_USER_AGENT_MARKER);
  } catch {
    return false;
  }
}
