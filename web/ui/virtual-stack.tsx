import type { ComponentProps, ReactNode } from "react";
import { mergeClassNames } from "./merge-class-names";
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
  children: (index: number) => ReactNode;
}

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
  children,
  ...props
}: VirtualStackProps) {
  return (
    <div ref={drawn.listRef} {...props}>
      {drawn.paddingTop > 0 && <div aria-hidden="true" style={{ height: drawn.paddingTop }} />}
      {drawn.rows.map((row) => (
        <div
          key={row.key}
          ref={drawn.measureRow}
          data-index={row.index}
          className={mergeClassNames(rowClass, row.index < count - 1 && gapClass) || undefined}
        >
          {children(row.index)}
        </div>
      ))}
      {drawn.paddingBottom > 0 && (
        <div aria-hidden="true" style={{ height: drawn.paddingBottom }} />
      )}
    </div>
  );
}
