// "Columns": a popover of check boxes choosing the table's visible columns,
// kept in browser storage under the caller's key.

import { Settings2 } from "lucide-react";
import { useEffect, useState } from "react";
import { Button } from "@/ui/button";
import { Checkbox } from "@/ui/checkbox";
import { Label } from "@/ui/label";
import { Popover, PopoverContent, PopoverTrigger } from "@/ui/popover";
import { loadVisibleColumns, toggleColumn, type ColumnOption } from "./reportColumns";

function readStored(key: string): string | null {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

/** The visible columns as the menu first shows them: the stored choice, else the defaults. */
export function readStoredVisibleColumns(
  storageKey: string,
  columns: readonly ColumnOption[],
): string[] {
  return loadVisibleColumns(readStored(storageKey), columns);
}

function writeStored(key: string, visible: readonly string[]): void {
  try {
    window.localStorage.setItem(key, JSON.stringify(visible));
  } catch {
    // A full or blocked storage keeps the choice for this visit only.
  }
}

export function ColumnVisibilityMenu({
  columns,
  storageKey,
  onVisibilityChange,
}: {
  columns: readonly ColumnOption[];
  storageKey: string;
  onVisibilityChange: (visible: string[]) => void;
}) {
  const [visible, setVisible] = useState<string[]>(() =>
    readStoredVisibleColumns(storageKey, columns),
  );

  // The page learns the loaded choice once, then every change.
  useEffect(() => {
    onVisibilityChange(visible);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [visible]);

  const change = (next: string[]) => {
    writeStored(storageKey, next);
    setVisible(next);
  };

  return (
    <Popover>
      <PopoverTrigger asChild>
        <Button variant="outline" size="sm" data-testid="button-column-visibility">
          <Settings2 className="mr-2 h-4 w-4" /> Columns
        </Button>
      </PopoverTrigger>
      <PopoverContent align="end" className="w-64">
        <div className="space-y-3">
          <p className="font-semibold">Toggle Columns</p>
          <div className="flex gap-2">
            <Button
              size="sm"
              variant="outline"
              data-testid="button-show-all-columns"
              onClick={() => change(columns.map((c) => c.id))}
            >
              Show All
            </Button>
            <Button
              size="sm"
              variant="outline"
              data-testid="button-hide-all-columns"
              onClick={() => change([])}
            >
              Hide All
            </Button>
          </div>
          <div className="max-h-[20rem] space-y-2 overflow-y-auto">
            {columns.map((column) => (
              <div
                key={column.id}
                className="flex items-center gap-2"
                data-testid={`checkbox-column-${column.id}`}
              >
                <Checkbox
                  id={`column-${column.id}`}
                  checked={visible.includes(column.id)}
                  onCheckedChange={() => change(toggleColumn(visible, column.id))}
                />
                <Label htmlFor={`column-${column.id}`}>{column.label}</Label>
              </div>
            ))}
          </div>
        </div>
      </PopoverContent>
    </Popover>
  );
}
