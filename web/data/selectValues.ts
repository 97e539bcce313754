// Large reads as lists of values. The page names the columns it wants, in
// the order its mapper reads them; the host's bridge answers in the array
// layout (names once, rows as value lists), which is far less text to carry
// and parse than an object per row, and the mapper then reads each row by
// position with no row object in between. The browser stub has no array
// layout: its row objects are turned into the same lists.

import type { ArraysOptions, Connection, SqlRow, SqlValue } from "./sqlTypes";

function sameColumns(got: readonly string[], wanted: readonly string[]): boolean {
  return got.length === wanted.length && got.every((name, index) => name === wanted[index]);
}

function valuesOfRow(row: SqlRow, columns: readonly string[]): unknown[] {
  return columns.map((column) => row[column]);
}

/**
 * Runs `query` (which should select exactly `columns`, in that order) and
 * gives each row as the list of the values of `columns`. Should the answer
 * name its columns otherwise, each wanted column is taken by name (the last
 * of a repeated name, as in a row object; one it lacks reads as undefined),
 * so the lists always match `columns`. A column of `options.times` may give
 * a Date where the stored value is a time text in the page's own form (only
 * through the host's bridge; see ArraysOptions), so its mapper must read a
 * time from either.
 */
export async function selectValues(
  db: Connection,
  query: string,
  values: SqlValue[],
  columns: readonly string[],
  options: ArraysOptions = {},
): Promise<unknown[][]> {
  if (!db.selectArrays) {
    const rows = await db.select(query, values);
    return rows.map((row) => valuesOfRow(row, columns));
  }
  const answer = await db.selectArrays(query, values, options);
  if (answer.rows.length === 0 || sameColumns(answer.columns, columns)) return answer.rows;
  const lastIndex = new Map<string, number>();
  answer.columns.forEach((name, index) => lastIndex.set(name, index));
  const from = columns.map((column) => lastIndex.get(column) ?? -1);
  return answer.rows.map((row) => from.map((index) => (index < 0 ? undefined : row[index])));
}
