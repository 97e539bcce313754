// SELECT statements of the browser SQL stub: one table, optional WHERE,
// GROUP BY (first column), ORDER BY, LIMIT/OFFSET, plain columns and the
// aggregates COUNT, SUM, AVG, MAX and MIN. No joins or sub-queries.

import { matches, parseCondition } from "./condition";
import {
  asNumber,
  maskQuoted,
  splitList,
  unquoteName,
  type StubRow,
  type StubValue,
} from "./sqlText";

export interface SelectPlan {
  table: string;
  items: string[];
  where: string | null;
  groupBy: string | null;
  orderBy: string | null;
  skip: number;
  count: number | null;
}

const SELECT_HEAD =
  /^SELECT\s+(?:DISTINCT\s+)?([\s\S]+?)\s+FROM\s+"?([A-Za-z_][A-Za-z0-9_]*)"?(?:\s+AS\s+[A-Za-z_][A-Za-z0-9_]*)?(?![A-Za-z0-9_])/di;

const CLAUSES: Array<{ key: "where" | "groupBy" | "orderBy" | "limit"; pattern: RegExp }> = [
  { key: "where", pattern: /\bWHERE\b/i },
  { key: "groupBy", pattern: /\bGROUP\s+BY\b/i },
  { key: "orderBy", pattern: /\bORDER\s+BY\b/i },
  { key: "limit", pattern: /\bLIMIT\b/i },
];

function parseLimit(text: string): { skip: number; count: number | null } {
  const withOffset = /^(-?\d+)(?:\s+OFFSET\s+(-?\d+))?$/i.exec(text);
  if (withOffset) {
    return { count: Number(withOffset[1]), skip: withOffset[2] ? Number(withOffset[2]) : 0 };
  }
  const withComma = /^(-?\d+)\s*,\s*(-?\d+)$/.exec(text);
  if (withComma) return { skip: Number(withComma[1]), count: Number(withComma[2]) };
  return { skip: 0, count: null };
}

/** Reads a SELECT statement (values already inlined); null when it does not match. */
export function parseSelect(sql: string): SelectPlan | null {
  const text = sql.trim().replace(/;\s*$/, "");
  const masked = maskQuoted(text);
  const head = SELECT_HEAD.exec(masked);
  if (!head) return null;
  const [listStart, listEnd] = head.indices?.[1] ?? [0, 0];
  const items = splitList(text.slice(listStart, listEnd));
  const restStart = head[0].length;
  const rest = text.slice(restStart);
  const maskedRest = masked.slice(restStart);

  const found: Array<{ key: string; start: number; bodyStart: number }> = [];
  let searchFrom = 0;
  for (const clause of CLAUSES) {
    const re = new RegExp(clause.pattern.source, "gi");
    re.lastIndex = searchFrom;
    const m = re.exec(maskedRest);
    if (m) {
      found.push({ key: clause.key, start: m.index, bodyStart: m.index + m[0].length });
      searchFrom = m.index + m[0].length;
    }
  }
  const body = (key: string): string | null => {
    const index = found.findIndex((f) => f.key === key);
    if (index < 0) return null;
    const entry = found[index] as { bodyStart: number };
    const end =
      index + 1 < found.length ? (found[index + 1] as { start: number }).start : rest.length;
    return rest.slice(entry.bodyStart, end).trim();
  };
  const limit = body("limit");
  const { skip, count } = limit === null ? { skip: 0, count: null } : parseLimit(limit);
  return {
    table: head[2] as string,
    items,
    where: body("where"),
    groupBy: body("groupBy"),
    orderBy: body("orderBy"),
    skip,
    count,
  };
}

function compareForOrder(a: unknown, b: unknown): number | null {
  const aMissing = a === null || a === undefined;
  const bMissing = b === null || b === undefined;
  if (aMissing && bMissing) return null;
  if (aMissing) return -1;
  if (bMissing) return 1;
  const na = asNumber(a);
  const nb = asNumber(b);
  if (na !== null && nb !== null) return na === nb ? 0 : na < nb ? -1 : 1;
  return String(a).localeCompare(String(b));
}

function sortRows(rows: StubRow[], orderBy: string): StubRow[] {
  const keys = splitList(orderBy).map((piece) => {
    const [name = "", direction = ""] = piece.split(/\s+/);
    return { column: unquoteName(name), descending: direction.toUpperCase() === "DESC" };
  });
  return [...rows].sort((left, right) => {
    for (const key of keys) {
      const order = compareForOrder(left[key.column], right[key.column]);
      if (order === null || order === 0) continue;
      return key.descending ? -order : order;
    }
    return 0;
  });
}

const AGGREGATE =
  /^(COUNT|SUM|AVG|MAX|MIN)\s*\(\s*(\*|[A-Za-z_][A-Za-z0-9_]*|"[^"]+")\s*\)(?:\s+AS\s+([A-Za-z_][A-Za-z0-9_]*))?$/i;
const PLAIN_COLUMN = /^("[^"]+"|[A-Za-z_][A-Za-z0-9_]*)(?:\s+AS\s+([A-Za-z_][A-Za-z0-9_]*))?$/i;

function aggregate(fn: string, column: string, rows: StubRow[]): StubValue {
  if (fn === "COUNT") {
    if (column === "*") return rows.length;
    return rows.filter((r) => r[column] !== null && r[column] !== undefined).length;
  }
  const numbers = rows.map((r) => asNumber(r[column])).filter((n): n is number => n !== null);
  if (fn === "SUM") return numbers.reduce((sum, n) => sum + n, 0);
  if (fn === "AVG")
    return numbers.length === 0 ? 0 : numbers.reduce((s, n) => s + n, 0) / numbers.length;
  if (numbers.length === 0) return null;
  return fn === "MAX" ? Math.max(...numbers) : Math.min(...numbers);
}

/** Runs a parsed select over a table's rows (already deep copies). */
export function runSelect(plan: SelectPlan, tableRows: StubRow[]): StubRow[] {
  let rows = tableRows;
  if (plan.where !== null) {
    const condition = parseCondition(plan.where);
    rows = rows.filter((row) => matches(condition, row));
  }
  if (plan.groupBy !== null) {
    const first = splitList(plan.groupBy)[0];
    if (first !== undefined) {
      const column = unquoteName(first);
      const seen = new Set<unknown>();
      rows = rows.filter((row) => {
        const value = row[column] ?? null;
        if (seen.has(value)) return false;
        seen.add(value);
        return true;
      });
    }
  }
  if (plan.orderBy !== null) rows = sortRows(rows, plan.orderBy);
  if (plan.skip > 0) rows = rows.slice(plan.skip);
  if (plan.count !== null && plan.count >= 0) rows = rows.slice(0, plan.count);

  if (plan.items.length === 1 && plan.items[0] === "*") return rows;

  const hasAggregate = plan.items.some((item) => AGGREGATE.test(item));
  if (hasAggregate) {
    const result: StubRow = {};
    for (const item of plan.items) {
      const agg = AGGREGATE.exec(item);
      if (agg) {
        const fn = (agg[1] as string).toUpperCase();
        const column = agg[2] === "*" ? "*" : unquoteName(agg[2] as string);
        result[agg[3] ?? item.trim()] = aggregate(fn, column, rows);
        continue;
      }
      const plain = PLAIN_COLUMN.exec(item);
      if (plain) {
        const column = unquoteName(plain[1] as string);
        result[plain[2] ?? column] = rows[0]?.[column] ?? null;
      }
    }
    return [result];
  }

  return rows.map((row) => {
    const projected: StubRow = {};
    for (const item of plan.items) {
      if (item === "*") {
        Object.assign(projected, row);
        continue;
      }
      const plain = PLAIN_COLUMN.exec(item);
      if (!plain) continue;
      const column = unquoteName(plain[1] as string);
      const value = row[column];
      projected[plain[2] ?? column] = value === undefined ? null : value;
    }
    return projected;
  });
}
