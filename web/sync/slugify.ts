// The café slug rule: the directory's key for a café, also stored in the
// profile by setup.

export const SLUG_MAX_LENGTH = 60;

/**
 * Lower case (locale independent), trimmed; every run of characters other
 * than a-z and 0-9 becomes one "-"; hyphens at both ends dropped; then cut to
 * 60 characters, so a cut slug may end with "-".
 */
export function slugify(text: string): string {
  return text
    .toLowerCase()
    .trim()
    .replace(/[^a-z0-9]+/g, "-")
    .replace(/^-+|-+$/g, "")
    .slice(0, SLUG_MAX_LENGTH);
}
