import type { ComponentProps, MouseEvent } from "react";
import { navigate } from "wouter/use-browser-location";

const EXTERNAL_HREF = /^(https?:\/\/|mailto:|tel:|#)/i;

/** Whether a click on a link should stay a normal browser navigation. */
export function keepsDefaultNavigation(
  event: Pick<
    MouseEvent,
    "defaultPrevented" | "button" | "metaKey" | "ctrlKey" | "shiftKey" | "altKey"
  >,
  href: string | undefined,
  target: string | undefined,
): boolean {
  return (
    event.defaultPrevented ||
    event.button !== 0 ||
    event.metaKey ||
    event.ctrlKey ||
    event.shiftKey ||
    event.altKey ||
    (target !== undefined && target !== "" && target !== "_self") ||
    href === undefined ||
    EXTERNAL_HREF.test(href)
  );
}

/** An anchor that moves within the page without reloading it. */
export function Link({ href, onClick, target, ...props }: ComponentProps<"a"> & { href: string }) {
  return (
    <a
      href={href}
      target={target}
      onClick={(event) => {
        onClick?.(event);
        if (keepsDefaultNavigation(event, href, target)) return;
        event.preventDefault();
        navigate(href);
      }}
      {...props}
    />
  );
}
Link.displayName = "Link";
