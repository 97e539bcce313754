// Stored time texts that only the page reads, not SQL's time functions: the
// engine's own form, no milliseconds, an impossible day, text, blank, and a
// time before 1970. Fixtures of the readers that split work between SQL and
// the page.

export const ODD_TIME_TEXTS = [
  "2025-06-01 09:15:00",
  "2025-06-01T10:15:00Z",
  "2025-02-30T11:00:00.000Z",
  "soon",
  "",
  "1969-12-31T23:00:00.000Z",
] as const;
