// The values and results that pass through a database connection, shared by
// the connection itself (database.ts), the host's SQL bridge client and the
// value encoders, so that none of them has to import another for its types.

/** What may be bound to a placeholder. Booleans and dates are encoded first (see sqlValue.ts). */
export type SqlValue = string | number | null;

/** One result row: column name (or alias) to the value as stored. */
export type SqlRow = Record<string, unknown>;

/** Write result of the desktop connection. */
export interface WriteResult {
  rowsAffected: number;
  lastInsertId: number;
}

/** The desktop connection answers a WriteResult; the browser stub answers only the row count. */
export type ExecuteResult = WriteResult | number;

/**
 * Rows in the array layout: the column names once, in statement order, and
 * each row as the list of its values in that order.
 */
export interface SqlRowArrays {
  columns: string[];
  rows: unknown[][];
}

/** How a read in the array layout takes its values. */
export interface ArraysOptions {
  /**
   * Columns read as times: a text of theirs in the page's own time form
   * ("2024-02-29T23:59:59.999Z") then comes as the Date it stands for, a
   * new one on every row; other texts and NULLs as they are (see
   * columnLayout.ts). Every name must be a column of the answer.
   */
  times?: readonly string[];
}

/** One column of a ColumnSet. */
export interface LayoutColumn {
  /** The column's distinct values (a dictionary's, or its one value), or else every row's. */
  readonly values: readonly unknown[];
  /** For each row, the position of its value in `values`. */
  readonly index: readonly number[];
  /**
   * Whether this is a listed time column (see ArraysOptions): every number
   * in it is the milliseconds of a time text in the page's own form.
   */
  readonly listsTimes: boolean;
}

/** The rows of a select column by column, as the host's column layout sends them. */
export interface ColumnSet {
  columns: string[];
  count: number;
  values: LayoutColumn[];
}

export interface Connection {
  select(query: string, values?: SqlValue[]): Promise<SqlRow[]>;
  execute(query: string, values?: SqlValue[]): Promise<ExecuteResult>;
  /** The same rows in the array layout (the host's bridge only; see selectValues.ts). */
  selectArrays?(query: string, values?: SqlValue[], options?: ArraysOptions): Promise<SqlRowArrays>;
  /** The same rows column by column (the host's bridge only; see columnLayout.ts). */
  selectColumns?(query: string, values?: SqlValue[], options?: ArraysOptions): Promise<ColumnSet>;
}

/** Rows changed by a write, whichever connection answered it. */
export function rowsAffectedOf(result: ExecuteResult): number {
  return typeof result === "number" ? result : result.rowsAffected;
}
