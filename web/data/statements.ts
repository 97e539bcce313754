// Small builders for parameterised statements. Table and column names come
// only from this code's own constants; values are always bound.

import type { SqlValue } from "./database";

export interface Statement {
  sql: string;
  values: SqlValue[];
}

/** "$1, $2, ..., $count" starting at `first`. */
export function placeholders(count: number, first = 1): string {
  return Array.from({ length: count }, (_, i) => `$${first + i}`).join(", ");
}

/** INSERT INTO table (columns...) VALUES ($1...), from an ordered column-to-value list. */
export function buildInsert(
  table: string,
  row: ReadonlyArray<readonly [string, SqlValue]>,
): Statement {
  const columns = row.map(([column]) => column).join(", ");
  return {
    sql: `INSERT INTO ${table} (${columns}) VALUES (${placeholders(row.length)})`,
    values: row.map(([, value]) => value),
  };
}
