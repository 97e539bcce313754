// The SQL bridge's column layout, rebuilt into the array layout the page's
// mappers read. The host writes a large read column by column: each column
// is the list of its values, one per row, or, when it holds few distinct
// values, {dict, index}: the distinct values once and, for each row, the
// position of its value among them, or, when every row holds one value,
// {same}: that value. A value repeated on every row (a status, a category)
// then crosses the bridge once and is built once.

import type { SqlRowArrays } from "./sqlTypes";

interface DictionaryColumn {
  dict: unknown[];
  index: unknown[];
}

interface SameValueColumn {
  same: unknown;
}

function isSameValueColumn(value: unknown): value is SameValueColumn {
  return typeof value === "object" && value !== null && !Array.isArray(value) && "same" in value;
}

function isDictionaryColumn(value: unknown): value is DictionaryColumn {
  return (
    typeof value === "object" &&
    value !== null &&
    Array.isArray((value as { dict?: unknown }).dict) &&
    Array.isArray((value as { index?: unknown }).index)
  );
}

/**
 * The rows of a column-layout answer, or null when the answer does not hold
 * together (a column of the wrong length, a position outside its dictionary).
 */
export function rowsFromColumnLayout(answer: unknown): SqlRowArrays | null {
  if (typeof answer !== "object" || answer === null) return null;
  const { columns, count, values } = answer as {
    columns?: unknown;
    count?: unknown;
    values?: unknown;
  };
  if (
    !Array.isArray(columns) ||
    !Array.isArray(values) ||
    typeof count !== "number" ||
    !Number.isInteger(count) ||
    count < 0 ||
    values.length !== columns.length
  ) {
    return null;
  }
  const width = values.length;
  const rows: unknown[][] = new Array<unknown[]>(count);
  for (let r = 0; r < count; r += 1) rows[r] = new Array<unknown>(width);
  for (let c = 0; c < width; c += 1) {
    const column: unknown = values[c];
    if (Array.isArray(column)) {
      if (column.length !== count) return null;
      for (let r = 0; r < count; r += 1) rows[r]![c] = column[r];
    } else if (isSameValueColumn(column)) {
      const { same } = column;
      for (let r = 0; r < count; r += 1) rows[r]![c] = same;
    } else if (isDictionaryColumn(column)) {
      const { dict, index } = column;
      if (index.length !== count) return null;
      for (let r = 0; r < count; r += 1) {
        const position = index[r];
        if (typeof position !== "number" || !(position in dict)) return null;
        rows[r]![c] = dict[position];
      }
    } else {
      return null;
    }
  }
  return { columns: columns as string[], rows };
}
