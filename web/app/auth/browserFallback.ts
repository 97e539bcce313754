// The browser-mode fallback administrator password. Off unless a development
// or test build sets VITE_BROWSER_FALLBACK_ADMIN_PASSWORD; a release build
// never contains one. The build mode (not NODE_ENV, which the caller's shell
// may set to anything) decides, and in a release build the mode check folds
// to false so the variable's value is dropped from the bundle.

function fromBuild(): string | undefined {
  const mode = import.meta.env.MODE;
  if (mode !== "development" && mode !== "test") return undefined;
  const value: unknown = import.meta.env.VITE_BROWSER_FALLBACK_ADMIN_PASSWORD;
  return typeof value === "string" && value.length > 0 ? value : undefined;
}

export const browserFallbackAdminPassword: string | undefined = fromBuild();
