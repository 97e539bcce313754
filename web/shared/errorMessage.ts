/**
 * What a failure says, for a toast or a line on the page: an error's
 * message or a thrown text; `fallback` when it says nothing.
 */
export function errorMessage(error: unknown, fallback = ""): string {
  if (error instanceof Error && error.message) return error.message;
  if (typeof error === "string" && error) return error;
  return fallback;
}
