// Puts bound values into a statement's text as SQL literals, so the stub can
// read the statement as plain text afterwards.

function quoted(text: string): string {
  return `'${text.replace(/'/g, "''")}'`;
}

/**
 * Turns one bound value into the literal that stands for it in SQL text.
 * A date is stored as its ISO text and a list or object as its JSON text,
 * as the desktop bridge stores them, never as "[object Object]".
 */
export function toLiteral(value: unknown): string {
  if (value === null || value === undefined) return "NULL";
  if (typeof value === "string") return quoted(value);
  if (value === true) return "1";
  if (value === false) return "0";
  if (value instanceof Date)
    return Number.isNaN(value.getTime()) ? "NULL" : quoted(value.toISOString());
  if (typeof value === "object") return quoted(JSON.stringify(value));
  return String(value);
}

function isWordChar(ch: string): boolean {
  return /[A-Za-z0-9_]/.test(ch);
}

/**
 * Replaces "$N" placeholders by the N-th value (a "$N" followed by a letter,
 * digit or underscore is not a placeholder, so "$1" never matches inside
 * "$10") and "?" placeholders, in order, by the values from the first on; a
 * missing value becomes NULL. Only the statement's own text is read:
 * a literal already in the statement, and text that came from a value,
 * are never searched for placeholders.
 */
export function inlineValues(sql: string, values: readonly unknown[] = []): string {
  let out = "";
  let nextQuestion = 0;
  let i = 0;
  while (i < sql.length) {
    const ch = sql.charAt(i);
    if (ch === "'") {
      // Copy a quoted literal of the statement untouched ('' stays inside).
      let j = i + 1;
      while (j < sql.length) {
        if (sql.charAt(j) === "'") {
          if (sql.charAt(j + 1) === "'") {
            j += 2;
            continue;
          }
          break;
        }
        j += 1;
      }
      out += sql.slice(i, j + 1);
      i = j + 1;
      continue;
    }
    if (ch === "$") {
      let j = i + 1;
      while (j < sql.length && /[0-9]/.test(sql.charAt(j))) j += 1;
      const digits = sql.slice(i + 1, j);
      const n = Number(digits);
      if (digits !== "" && !isWordChar(sql.charAt(j)) && n >= 1 && n <= values.length) {
        out += toLiteral(values[n - 1]);
        i = j;
        continue;
      }
      out += ch;
      i += 1;
      continue;
    }
    if (ch === "?") {
      out += toLiteral(values[nextQuestion]);
      nextQuestion += 1;
      i += 1;
      continue;
    }
    out += ch;
    i += 1;
  }
  return out;
}
