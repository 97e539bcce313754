// INSERT, UPDATE and DELETE statements of the browser SQL stub. Each takes
// the statement text (values already inlined) and the table store, changes
// the rows in place and reports how many rows it touched.

import { matches, parseCondition } from "./condition";
import { asNumber, maskQuoted, readLiteral, splitList, unquoteName, type StubRow } from "./sqlText";

export interface WriteOutcome {
  table: string | null;
  changed: number;
}

const NONE: WriteOutcome = { table: null, changed: 0 };
const NAME = "[A-Za-z_][A-Za-z0-9_]*";

/**
 * Finds the end of a parenthesised list that starts right after `open`:
 * the first ")" outside quotes. A quoted ")" or "," belongs to its value.
 * Returns -1 when the list is not closed or holds a nested "(".
 */
function closingParen(masked: string, open: number): number {
  for (let i = open + 1; i < masked.length; i += 1) {
    const ch = masked.charAt(i);
    if (ch === "(") return -1;
    if (ch === ")") return i;
  }
  return -1;
}

/**
 * INSERT INTO table (columns) VALUES (values) with an optional semicolon and
 * nothing else. Any other form (OR IGNORE, OR REPLACE, several rows, a
 * function call among the values) changes nothing.
 */
export function runInsert(sql: string, tableFor: (name: string) => StubRow[]): WriteOutcome {
  const masked = maskQuoted(sql);
  const head = new RegExp(`^INSERT\\s+INTO\\s+"?(${NAME})"?\\s*\\(`, "i").exec(masked);
  if (!head) return NONE;
  const columnsOpen = head[0].length - 1;
  const columnsClose = closingParen(masked, columnsOpen);
  if (columnsClose < 0) return NONE;
  const afterColumns = masked.slice(columnsClose + 1);
  const valuesHead = /^\s*VALUES\s*\(/i.exec(afterColumns);
  if (!valuesHead) return NONE;
  const valuesOpen = columnsClose + valuesHead[0].length;
  const valuesClose = closingParen(masked, valuesOpen);
  if (valuesClose < 0) return NONE;
  if (!/^\s*;?\s*$/.test(masked.slice(valuesClose + 1))) return NONE;

  const columns = splitList(sql.slice(columnsOpen + 1, columnsClose)).map(unquoteName);
  const literals = splitList(sql.slice(valuesOpen + 1, valuesClose));
  const row: StubRow = {};
  columns.forEach((column, index) => {
    row[column] = readLiteral(literals[index]);
  });
  const table = head[1] as string;
  const rows = tableFor(table);
  if (row.id === undefined || row.id === null || row.id === "NULL") {
    const largest = rows.reduce((max, r) => Math.max(max, asNumber(r.id) ?? 0), 0);
    row.id = largest + 1;
  }
  rows.push(row);
  return { table, changed: 1 };
}

function splitWhere(text: string): { body: string; where: string | null } {
  const masked = maskQuoted(text);
  const m = /\bWHERE\b/i.exec(masked);
  if (!m) return { body: text, where: null };
  return { body: text.slice(0, m.index), where: text.slice(m.index + m[0].length) };
}

function stripSemicolon(text: string): string {
  return text.trim().replace(/;\s*$/, "");
}

const INCREMENT = new RegExp(`^(${NAME})\\s*([+-])\\s*(\\d+(?:\\.\\d+)?)$`);

/** UPDATE table SET assignments [WHERE condition]. */
export function runUpdate(sql: string, tableFor: (name: string) => StubRow[]): WriteOutcome {
  const text = stripSemicolon(sql);
  const masked = maskQuoted(text);
  const head = new RegExp(`^UPDATE\\s+"?(${NAME})"?\\s+SET\\s+`, "i").exec(masked);
  if (!head) return NONE;
  const { body, where } = splitWhere(text.slice(head[0].length));
  const assignments = splitList(body).flatMap((piece) => {
    const eq = maskQuoted(piece).indexOf("=");
    if (eq < 0) return [];
    return [{ column: unquoteName(piece.slice(0, eq)), expression: piece.slice(eq + 1).trim() }];
  });
  const table = head[1] as string;
  const rows = tableFor(table);
  const condition = where === null ? null : parseCondition(where);
  let changed = 0;
  for (const row of rows) {
    if (condition !== null && !matches(condition, row)) continue;
    changed += 1;
    for (const { column, expression } of assignments) {
      const increment = INCREMENT.exec(expression);
      if (increment) {
        const base = asNumber(row[increment[1] as string]) ?? 0;
        const step = Number(increment[3]);
        row[column] = increment[2] === "+" ? base + step : base - step;
      } else {
        row[column] = readLiteral(expression);
      }
    }
  }
  return { table, changed };
}

/** DELETE FROM table [WHERE condition]. */
export function runDelete(sql: string, tableFor: (name: string) => StubRow[]): WriteOutcome {
  const text = stripSemicolon(sql);
  const masked = maskQuoted(text);
  const head = new RegExp(`^DELETE\\s+FROM\\s+"?(${NAME})"?(?![A-Za-z0-9_])`, "i").exec(masked);
  if (!head) return NONE;
  const { body, where } = splitWhere(text.slice(head[0].length));
  if (body.trim() !== "") return NONE;
  const table = head[1] as string;
  const rows = tableFor(table);
  const condition = where === null ? null : parseCondition(where);
  const kept = rows.filter((row) => condition !== null && !matches(condition, row));
  const removed = rows.length - kept.length;
  rows.splice(0, rows.length, ...kept);
  return { table, changed: removed };
}
