// A write to a path that no route serves: logged, then refused with the same
// text, so the page never shows success for a change that was not made.

export function unhandledWrite(method: "POST" | "PATCH" | "DELETE", path: string): never {
  const message = `Unhandled ${method} endpoint: ${path}`;
  console.warn(message);
  throw new Error(message);
}
