/**
 * Tolerant JSON decoding of a stored text column. SQL NULL (or absent) and
 * text that is not valid JSON give the fallback; the stored text "null"
 * gives null, not the fallback.
 */
export function safeJsonParse<T>(text: unknown, fallback: T): T | null {
  if (text === null || text === undefined) return fallback;
  // The two texts most rows hold, answered without the parser (a fresh
  // list each time, as the parser would give).
  if (text === "null") return null;
  if (text === "[]") return [] as T;
  try {
    return JSON.parse(typeof text === "string" ? text : String(text)) as T | null;
  } catch {
    return fallback;
  }
}
