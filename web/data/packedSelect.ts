// Large reads packed into one value. SQLite packs the rows into a single
// JSON text (one array per row, values in their stored kinds), which is then
// unpacked here into the same row objects a plain select gives. The large
// readers now take the bridge's array layout instead (selectValues.ts), which
// carries as little text without a second parse; bench/data prints all three.
// Desktop connection only: the browser stub has no JSON functions.

import type { Connection, SqlRow, SqlValue } from "./database";
import { isDesktopShell } from "./desktopShell";

/**
 * Reads `columns` of `table` (fixed names from this code, never caller
 * text), optionally filtered by `where` with bound values. The row order is
 * not defined: callers sort.
 */
export async function selectAllPacked(
  db: Connection,
  table: string,
  columns: readonly string[],
  where = "",
  values: SqlValue[] = [],
): Promise<SqlRow[]> {
  const list = columns.join(", ");
  const filter = where ? ` WHERE ${where}` : "";
  if (!isDesktopShell()) return db.select(`SELECT ${list} FROM ${table}${filter}`, values);
  let arrays: unknown[][];
  try {
    const rows = await db.select(
      `SELECT json_group_array(json_array(${list})) AS packed FROM ${table}${filter}`,
      values,
    );
    const packed = rows[0]?.packed;
    arrays = JSON.parse(typeof packed === "string" ? packed : "[]") as unknown[][];
  } catch {
    // A value JSON cannot carry (a blob, text that is not UTF-8): read the
    // rows one object each, as the bridge decodes them.
    return db.select(`SELECT ${list} FROM ${table}${filter}`, values);
  }
  return arrays.map((values) => {
    const row: SqlRow = {};
    columns.forEach((column, index) => {
      row[column] = values[index] ?? null;
    });
    return row;
  });
}
