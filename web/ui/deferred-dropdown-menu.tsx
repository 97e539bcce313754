// A dropdown menu whose menu parts mount the first time it is opened. Until
// then only its trigger is drawn, with the attributes the menu's trigger has
// while closed: a list with a menu on every row (the dashboard's bookings)
// draws a button per row, not a menu root, anchor and trigger per row with
// their hooks and document listeners.
//
// The menu's root learns that the keyboard is in use from the keys pressed
// while it is mounted, and only then moves the focus on from the opened menu
// to its first item. The key that opens a menu not mounted yet comes before
// its root: that first opening puts the focus on the first item itself, as
// every later opening by a key does.

import {
  cloneElement,
  useRef,
  useState,
  type KeyboardEvent,
  type PointerEvent,
  type ReactElement,
} from "react";
import { DropdownMenu, DropdownMenuTrigger } from "./dropdown-menu";

// The keys that open the menu from its trigger, as the menu's own trigger has them.
const OPENING_KEYS = new Set(["Enter", " ", "ArrowDown"]);

interface ContentProps {
  onEntryFocus?: (event: Event) => void;
}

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
  children: ReactElement<ContentProps>;
}) {
  const [mounted, setMounted] = useState(false);
  const [open, setOpen] = useState(false);
  const openedByKey = useRef(false);

  if (mounted) {
    // The opened menu takes the focus first; on the opening by a key that
    // mounted it, the focus goes on to its first item.
    const onEntryFocus = (event: Event) => {
      children.props.onEntryFocus?.(event);
      if (!openedByKey.current || event.defaultPrevented) return;
      openedByKey.current = false;
      const menu = event.currentTarget;
      const first =
        menu instanceof Element &&
        menu.querySelector<HTMLElement>('[role^="menuitem"]:not([data-disabled])');
      if (!first) return;
      event.preventDefault();
      first.focus({ preventScroll: true });
    };
    return (
      <DropdownMenu open={open} onOpenChange={setOpen}>
        <DropdownMenuTrigger asChild>{trigger}</DropdownMenuTrigger>
        {cloneElement(children, { onEntryFocus })}
      </DropdownMenu>
    );
  }

  const disabled = trigger.props.disabled === true;
  const openNow = (byKey: boolean) => {
    openedByKey.current = byKey;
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
      openNow(false);
    },
    onKeyDown: (event: KeyboardEvent<HTMLElement>) => {
      trigger.props.onKeyDown?.(event);
      if (disabled || event.defaultPrevented || !OPENING_KEYS.has(event.key)) return;
      event.preventDefault();
      openNow(true);
    },
  } as Partial<TriggerProps>);
}
