// The SQL bridge's column layout, rebuilt into the array layout the page's
// mappers read. The host writes a large read column by column: each column
// is the list of its values, one per row, or, when it holds few distinct
// values, {dict, index}: the distinct values once and, for each row, the
// position of its value among them, or, when every row holds one value,
// {same}: that value. A value repeated on every row (a status, a category)
// then crosses the bridge once and is built once.
//
// A select may name time columns ("times" in the request): the host then
// sends each text of those columns in the page's own time form
// ("2024-02-29T23:59:59.999Z") as its milliseconds, and lists in the
// answer's "times" the positions of the columns it sent so. Only columns
// that hold nothing but text and NULL are listed, so every number in a
// listed column is such a time; it becomes a Date here, one per row, equal
// to what the text reads as. Other texts and NULLs stay as they are.
//
// Asked for with "steps", an answer that says "steps": true gives the
// numbers of a listed time column sent as a list each as its difference
// from the number above it in the column (the first from 0), passing over
// its other texts and NULLs; they are summed back into milliseconds here.
// Times of one read lie close together: a step is about half the digits.
// A dictionary's or a one-value column's times are whole milliseconds.

import type { ColumnSet, LayoutColumn, SqlRowArrays } from "./sqlTypes";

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

/** A listed time column's value: its milliseconds as a Date, anything else as it is. */
function timeOf(value: unknown): unknown {
  return typeof value === "number" ? new Date(value) : value;
}

/** The listed time columns by position, or null when the list is not one of positions. */
function timeColumnsOf(times: unknown, width: number): boolean[] | null {
  const listed = new Array<boolean>(width).fill(false);
  if (times === undefined) return listed;
  if (!Array.isArray(times)) return null;
  for (const at of times) {
    if (typeof at !== "number" || !Number.isInteger(at) || at < 0 || at >= width) return null;
    listed[at] = true;
  }
  return listed;
}

/** A column-layout answer's parts once their outline holds together. */
interface LayoutParts {
  columns: string[];
  count: number;
  values: unknown[];
  timeColumns: boolean[];
  /** Whether a listed time column sent as a list gives its times as steps. */
  steps: boolean;
}

/**
 * A listed time column's list with its steps summed back into
 * milliseconds, or null when a sum is not a whole number of milliseconds
 * (the steps do not hold together).
 */
function wholeTimes(column: readonly unknown[]): unknown[] | null {
  const times = new Array<unknown>(column.length);
  let time = 0;
  for (let r = 0; r < column.length; r += 1) {
    const value = column[r];
    if (typeof value === "number") {
      time += value;
      if (!Number.isSafeInteger(time)) return null;
      times[r] = time;
    } else {
      times[r] = value;
    }
  }
  return times;
}

/**
 * The names, row count, columns and listed time columns of a column-layout
 * answer, or null when they do not fit together (the columns themselves are
 * checked by the reader that walks them).
 */
function layoutParts(answer: unknown): LayoutParts | null {
  if (typeof answer !== "object" || answer === null) return null;
  const { columns, count, values, times, steps } = answer as {
    columns?: unknown;
    count?: unknown;
    values?: unknown;
    times?: unknown;
    steps?: unknown;
  };
  if (
    !Array.isArray(columns) ||
    !Array.isArray(values) ||
    typeof count !== "number" ||
    !Number.isInteger(count) ||
    count < 0 ||
    values.length !== columns.length ||
    (steps !== undefined && typeof steps !== "boolean")
  ) {
    return null;
  }
  const timeColumns = timeColumnsOf(times, values.length);
  if (!timeColumns) return null;
  return {
    columns: columns as string[],
    count,
    values: values as unknown[],
    timeColumns,
    steps: steps === true,
  };
}

/**
 * The rows of a column-layout answer, or null when the answer does not hold
 * together (a column of the wrong length, a position outside its dictionary
 * or outside the columns).
 */
export function rowsFromColumnLayout(answer: unknown): SqlRowArrays | null {
  const parts = layoutParts(answer);
  if (!parts) return null;
  const { columns, count, values, timeColumns, steps } = parts;
  const width = values.length;
  const rows: unknown[][] = new Array<unknown[]>(count);
  for (let r = 0; r < count; r += 1) rows[r] = new Array<unknown>(width);
  for (let c = 0; c < width; c += 1) {
    const column: unknown = values[c];
    const time = timeColumns[c];
    if (Array.isArray(column)) {
      if (column.length !== count) return null;
      const listed = time && steps ? wholeTimes(column) : column;
      if (!listed) return null;
      if (time) for (let r = 0; r < count; r += 1) rows[r]![c] = timeOf(listed[r]);
      else for (let r = 0; r < count; r += 1) rows[r]![c] = column[r];
    } else if (isSameValueColumn(column)) {
      const { same } = column;
      // A Date of its own on every row: a Date can be changed in place.
      if (time) for (let r = 0; r < count; r += 1) rows[r]![c] = timeOf(same);
      else for (let r = 0; r < count; r += 1) rows[r]![c] = same;
    } else if (isDictionaryColumn(column)) {
      const { dict, index } = column;
      if (index.length !== count) return null;
      for (let r = 0; r < count; r += 1) {
        const position = index[r];
        if (typeof position !== "number" || !(position in dict)) return null;
        rows[r]![c] = time ? timeOf(dict[position]) : dict[position];
      }
    } else {
      return null;
    }
  }
  return { columns, rows };
}

/** A list of `count` times `value`. */
function filled<T>(count: number, value: T): T[] {
  return new Array<T>(count).fill(value);
}

/**
 * The columns of a column-layout answer as they came, each as its values
 * with the position of every row's value among them, for a reader that
 * builds its records straight from the columns: no list per row, and each
 * value of a dictionary decoded once. Null when the answer does not hold
 * together, as for rowsFromColumnLayout. A listed time column keeps its
 * milliseconds as numbers (the reader makes each row's Date).
 */
export function columnSetFromLayout(answer: unknown): ColumnSet | null {
  const parts = layoutParts(answer);
  if (!parts) return null;
  const { columns, count, values, timeColumns, steps } = parts;
  let zeros: number[] | null = null;
  let rowOrder: number[] | null = null;
  const set: LayoutColumn[] = [];
  for (let c = 0; c < values.length; c += 1) {
    const column: unknown = values[c];
    const listsTimes = timeColumns[c] === true;
    if (Array.isArray(column)) {
      if (column.length !== count) return null;
      const listed = listsTimes && steps ? wholeTimes(column) : column;
      if (!listed) return null;
      rowOrder ??= Array.from({ length: count }, (_, r) => r);
      set.push({ values: listed, index: rowOrder, listsTimes });
    } else if (isSameValueColumn(column)) {
      zeros ??= filled(count, 0);
      set.push({ values: [column.same], index: zeros, listsTimes });
    } else if (isDictionaryColumn(column)) {
      const { dict, index } = column;
      if (index.length !== count) return null;
      for (let r = 0; r < count; r += 1) {
        const position = index[r];
        if (typeof position !== "number" || !(position in dict)) return null;
      }
      set.push({ values: dict, index: index as number[], listsTimes });
    } else {
      return null;
    }
  }
  return { columns, count, values: set };
}
