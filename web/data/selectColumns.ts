// Large reads column by column, for readers that build each record straight
// from the columns of the host's column layout (see columnLayout.ts): no
// list per row in between, and each distinct value decoded once. Only the
// host's bridge answers so; elsewhere the reader takes selectValues' lists.

import type { ArraysOptions, Connection, LayoutColumn, SqlValue } from "./sqlTypes";

/** The values of `columns`, in that order, and the number of rows. */
export interface SelectedColumns {
  count: number;
  columns: LayoutColumn[];
}

/**
 * Runs `query` (which should select exactly `columns`, in that order) and
 * gives the column of each name of `columns`: should the answer name its
 * columns otherwise, each is taken by name (the last of a repeated name, as
 * in a row object; one it lacks holds undefined on every row). Null when
 * the connection has no column layout.
 */
export async function selectColumns(
  db: Connection,
  query: string,
  values: SqlValue[],
  columns: readonly string[],
  options: ArraysOptions = {},
): Promise<SelectedColumns | null> {
  if (!db.selectColumns) return null;
  const answer = await db.selectColumns(query, values, options);
  const lastIndex = new Map<string, number>();
  answer.columns.forEach((name, index) => lastIndex.set(name, index));
  let missing: LayoutColumn | null = null;
  const picked = columns.map((name) => {
    const at = lastIndex.get(name);
    if (at !== undefined) return answer.values[at]!;
    missing ??= {
      values: [undefined],
      index: new Array<number>(answer.count).fill(0),
      listsTimes: false,
    };
    return missing;
  });
  return { count: answer.count, columns: picked };
}
