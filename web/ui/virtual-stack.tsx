import { Fragment, type ComponentProps, type ReactNode } from "react";
import { mergeClassNames } from "./merge-class-names";
import { listItemPlace } from "./row-places";
import type { VirtualRows } from "./virtual-rows";

export interface VirtualStackProps extends Omit<ComponentProps<"div">, "children"> {
  /** What `useVirtualRows` chose to draw. */
  drawn: VirtualRows<HTMLDivElement>;
  /** How many rows the whole list has. */
  count: number;
  /** Classes of every row's box; `gapClass` is added below all but the last. */
  rowClass?: string;
  /** A bottom padding that stands for the gap between rows, so it is measured with the row. */
  gapClass?: string;
  /**
   * Whether each row's box is an item of the list: the stack is then a list
   * whose items tell their place in the whole list (`count` of them), drawn
   * or not. Without it the rows hold the items (a grid's cards), which say so.
   */
  rowsAreItems?: boolean;
  children: (index: number) => ReactNode;
}

const spacer = (height: number) => height > 0 && <div aria-hidden="true" style={{ height }} />;

/**
 * The rows `useVirtualRows` chose, one under another, each in a measured box,
 * between the spacers that hold the height of the rows not drawn. Other
 * properties go to the list's own box.
 */
export function VirtualStack({
  drawn,
  count,
  rowClass,
  gapClass,
  rowsAreItems = false,
  children,
  ...props
}: VirtualStackProps) {
  return (
    <div ref={drawn.listRef} role={rowsAreItems ? "list" : undefined} {...props}>
      {spacer(drawn.paddingTop)}
      {drawn.rows.map((row) => (
        <Fragment key={row.key}>
          {spacer(row.gapBefore)}
          <div
            ref={drawn.measureRow}
            data-index={row.index}
            className={mergeClassNames(rowClass, row.index < count - 1 && gapClass) || undefined}
            {...(rowsAreItems && listItemPlace(row.index, count))}
          >
            {children(row.index)}
          </div>
        </Fragment>
      ))}
      {spacer(drawn.paddingBottom)}
    </div>
  );
}
