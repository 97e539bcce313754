// Small text helpers the browser SQL stub uses to read statements.
// Everything here is pure and runs on the page's script thread.

/** A value the stub keeps in a row: text, number or null. */
export type StubValue = string | number | null;

/** One row of a stub table. */
export type StubRow = Record<string, StubValue>;

/**
 * Returns a copy of `text` in which every character inside a single-quoted
 * literal is replaced by "_" (the quotes themselves stay). The copy has the
 * same length, so positions found in it apply to the original, and keywords,
 * commas or brackets inside values never look like SQL.
 */
export function maskQuoted(text: string): string {
  let out = "";
  let inside = false;
  for (let i = 0; i < text.length; i += 1) {
    const ch = text.charAt(i);
    if (ch === "'") {
      inside = !inside; // a doubled quote closes and reopens: still masked
      out += ch;
    } else {
      out += inside ? "_" : ch;
    }
  }
  return out;
}

/**
 * Splits a list at commas outside parentheses and quotes (a quote preceded
 * by a backslash does not close). Pieces are trimmed; a trailing empty piece
 * is dropped.
 */
export function splitList(text: string): string[] {
  const pieces: string[] = [];
  let depth = 0;
  let quote: string | null = null;
  let current = "";
  for (let i = 0; i < text.length; i += 1) {
    const ch = text.charAt(i);
    if (quote !== null) {
      if (ch === quote && text.charAt(i - 1) !== "\\") quote = null;
      current += ch;
      continue;
    }
    if (ch === "'" || ch === '"') {
      quote = ch;
    } else if (ch === "(") {
      depth += 1;
    } else if (ch === ")") {
      depth = Math.max(0, depth - 1);
    } else if (ch === "," && depth === 0) {
      pieces.push(current.trim());
      current = "";
      continue;
    }
    current += ch;
  }
  pieces.push(current.trim());
  if (pieces.length > 0 && pieces[pieces.length - 1] === "") pieces.pop();
  return pieces;
}

const DECIMAL = /^-?\d+(?:\.\d+)?$/;

/**
 * Reads one literal of an INSERT value list or an UPDATE assignment. An
 * empty literal or NULL gives null, a quoted text its inner text, a decimal
 * number that number; anything else (a function call, say) is kept as text.
 */
export function readLiteral(raw: string | undefined): StubValue {
  const text = (raw ?? "").trim();
  if (text === "" || text.toUpperCase() === "NULL") return null;
  if (text.length >= 2 && text.startsWith("'") && text.endsWith("'")) {
    return text.slice(1, -1).replace(/''/g, "'");
  }
  if (DECIMAL.test(text)) return Number(text);
  return text;
}

/** Removes surrounding double quotes or square brackets from a name. */
export function unquoteName(name: string): string {
  const text = name.trim();
  if (text.length >= 2) {
    if (text.startsWith('"') && text.endsWith('"')) return text.slice(1, -1);
    if (text.startsWith("[") && text.endsWith("]")) return text.slice(1, -1);
    if (text.startsWith("`") && text.endsWith("`")) return text.slice(1, -1);
  }
  return text;
}

/**
 * Reads a value as a number when it is one or is text that spells one;
 * otherwise gives null. Empty text is not a number.
 */
export function asNumber(value: unknown): number | null {
  if (typeof value === "number") return Number.isFinite(value) ? value : null;
  if (typeof value === "string" && value.trim() !== "") {
    const n = Number(value);
    return Number.isFinite(n) ? n : null;
  }
  return null;
}
