// The user-name rule: what every account name must be, whether it is the
// administrator's name given in the setup wizard, a new staff account or a
// rename on the settings page. Names are stored trimmed and sign-in matches
// them exactly, so the rule looks at the name without its surrounding white
// space: 3 to 50 characters, each a letter A-Z or a-z, a digit 0-9, "_" or "-".

export type UsernameProblem = "too-short" | "too-long" | "characters";

export const USERNAME_MIN_LENGTH = 3;
export const USERNAME_MAX_LENGTH = 50;

/** What the settings page says of each problem. */
export const USERNAME_MESSAGES: Readonly<Record<UsernameProblem, string>> = {
  "too-short": "Username must be at least 3 characters",
  "too-long": "Username must be less than 50 characters",
  characters: "Username can only contain letters, numbers, underscores, and hyphens",
};

/** The first condition of the rule that the name fails, or null when it passes. */
export function usernameProblem(name: string | null | undefined): UsernameProblem | null {
  const value = (name ?? "").trim();
  if (value.length < USERNAME_MIN_LENGTH) return "too-short";
  if (value.length > USERNAME_MAX_LENGTH) return "too-long";
  if (!/^[A-Za-z0-9_-]+$/.test(value)) return "characters";
  return null;
}

/** The rule's message for the first condition the name fails, or null. */
export function checkUsername(name: string | null | undefined): string | null {
  const problem = usernameProblem(name);
  return problem === null ? null : USERNAME_MESSAGES[problem];
}
