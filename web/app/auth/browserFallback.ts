// The browser-mode fallback administrator password. Off unless a development
// or test build sets VITE_BROWSER_FALLBACK_ADMIN_PASSWORD; a release build
// never contains one, because the whole expression folds to undefined there.

function fromBuild(): string | undefined {
  if (!(import.meta.env.DEV || import.meta.env.MODE === "test")) return undefined;
  const value: unknown = import.meta.env.VITE_BROWSER_FALLBACK_ADMIN_PASSWORD;
  return typeof value === "string" && value.length > 0 ? value : undefined;
}

export const browserFallbackAdminPassword: string | undefined = fromBuild();
