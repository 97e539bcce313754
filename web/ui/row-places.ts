// A windowed list or table holds only the rows near the screen: these
// attributes tell a screen reader how many rows there are in all and where
// each drawn one stands among them.

/** On a table of `rows` rows below its header row: its rows in all, the header's counted. */
export const tableRowCount = (rows: number) => ({ "aria-rowcount": rows + 1 });

/** On a table's header row: the first of its rows. */
export const HEADER_ROW_PLACE = { "aria-rowindex": 1 } as const;

/** On the table row of `index` (0 the first below the header): its place, the header's being 1. */
export const tableRowPlace = (index: number) => ({ "aria-rowindex": index + 2 });

/** On the item of `index` in a list of `count` items: a list item at its place in the whole list. */
export const listItemPlace = (index: number, count: number) =>
  ({ role: "listitem", "aria-setsize": count, "aria-posinset": index + 1 }) as const;
