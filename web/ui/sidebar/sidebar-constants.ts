/** A window narrower than this counts as mobile. */
export const MOBILE_BREAKPOINT_PX = 768;

export const SIDEBAR_WIDTH = "16rem";
export const SIDEBAR_WIDTH_MOBILE = "18rem";
export const SIDEBAR_WIDTH_ICON = "3rem";

/** Written on every change of the desktop open state; never read back. */
export const SIDEBAR_COOKIE_NAME = "sidebar_state";
export const SIDEBAR_COOKIE_MAX_AGE_S = 60 * 60 * 24 * 7;

/** Ctrl (or Cmd) plus this key toggles the sidebar. */
export const SIDEBAR_KEYBOARD_SHORTCUT = "b";
