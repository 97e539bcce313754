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

/**
 * INSERT INTO table (columns...) SELECT $1... WHERE condition: the row goes
 * in only while `condition` holds, checked inside the statement itself (so
 * inside the write it belongs to). The condition names the row's values by
 * their placeholders, "$2" for the second column's value.
 */
export function buildInsertWhere(
  table: string,
  row: ReadonlyArray<readonly [string, SqlValue]>,
  condition: string,
): Statement {
  const columns = row.map(([column]) => column).join(", ");
  return {
    sql: `INSERT INTO ${table} (${columns}) SELECT ${placeholders(row.length)} WHERE ${condition}`,
    values: row.map(([, value]) => value),
  };
}
