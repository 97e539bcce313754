import { useState } from "react";

/**
 * The open state of an add-or-edit dialog and the row it edits (null to add
 * one); the row stays while the dialog closes.
 */
export function useEditDialog<T>() {
  const [state, setState] = useState<{ open: boolean; editing: T | null }>({
    open: false,
    editing: null,
  });
  return {
    open: state.open,
    editing: state.editing,
    show: (editing: T | null) => setState({ open: true, editing }),
    onOpenChange: (open: boolean) => setState((current) => ({ ...current, open })),
  };
}
