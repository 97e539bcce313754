// A dropdown menu whose menu parts mount the first time it is opened. Until
// then only its trigger is drawn, with the attributes the menu's trigger has
// while closed: a list with a menu on every row (the dashboard's bookings)
// draws a button per row, not a menu root, anchor and trigger per row with
// their hooks and document listeners.

import {
  cloneElement,
  useState,
  type KeyboardEvent,
  type PointerEvent,
  type ReactElement,
  type ReactNode,
} from "react";
import { DropdownMenu, DropdownMenuTrigger } from "./dropdown-menu";

// The keys that open the menu from its trigger, as the menu's own trigger has them.
const OPENING_KEYS = new Set(["Enter", " ", "ArrowDown"]);

interface TriggerProps {
  disabled?: boolean;
  onPointerDown?: (event: PointerEvent<HTMLElement>) => void;
  onKeyDown?: (event: KeyboardEvent<HTMLElement>) => void;
}

export function DeferredDropdownMenu({
  trigger,
  children,
}: {
  /** The trigger element (a button); its own handlers still run. */
  trigger: ReactElement<TriggerProps>;
  /** The menu's content (a DropdownMenuContent). */
  children: ReactNode;
}) {
  const [mounted, setMounted] = useState(false);
  const [open, setOpen] = useState(false);

  if (mounted) {
    return (
      <DropdownMenu open={open} onOpenChange={setOpen}>
        <DropdownMenuTrigger asChild>{trigger}</DropdownMenuTrigger>
        {children}
      </DropdownMenu>
    );
  }

  const disabled = trigger.props.disabled === true;
  const openNow = () => {
    setMounted(true);
    setOpen(true);
  };
  return cloneElement(trigger, {
    type: "button",
    "aria-haspopup": "menu",
    "aria-expanded": false,
    "data-state": "closed",
    onPointerDown: (event: PointerEvent<HTMLElement>) => {
      trigger.props.onPointerDown?.(event);
      // As the menu's trigger: the main button without Ctrl opens it, and
      // the press does not move the focus (the open menu takes it).
      if (disabled || event.defaultPrevented || event.button !== 0 || event.ctrlKey) return;
      event.preventDefault();
      openNow();
    },
    onKeyDown: (event: KeyboardEvent<HTMLElement>) => {
      trigger.props.onKeyDown?.(event);
      if (disabled || event.defaultPrevented || !OPENING_KEYS.has(event.key)) return;
      event.preventDefault();
      openNow();
    },
  } as Partial<TriggerProps>);
}
