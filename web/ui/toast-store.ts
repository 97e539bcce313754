import type { ReactNode } from "react";
import type { ToastActionElement } from "./toast";

/**
 * The page-wide toast store. It lives outside React so any code may raise a
 * toast without rendering anything; mounted `Toaster`s listen to it. Toasts
 * added while no `Toaster` is mounted wait here and show once one mounts.
 * Everything here runs on the page's single script thread.
 */

export const MAX_TOASTS = 3;
/** How long a dismissed toast stays in the store (for its closing animation). */
export const TOAST_REMOVE_DELAY_MS = 5000;
/** How long a toast is shown before it dismisses itself, hover or not. */
export const TOAST_AUTO_DISMISS_MS = 5000;

export type ToastVariant = "default" | "destructive" | "destructive-purple";

export interface ToastFields {
  title?: ReactNode;
  description?: ReactNode;
  variant?: ToastVariant;
  action?: ToastActionElement;
}

export interface ToastRecord extends ToastFields {
  id: string;
  open: boolean;
  onOpenChange: (open: boolean) => void;
}

export interface ToastHandle {
  id: string;
  dismiss: () => void;
  update: (fields: ToastFields) => void;
}

type ToastListener = (toasts: readonly ToastRecord[]) => void;

let toasts: readonly ToastRecord[] = [];
const listeners = new Set<ToastListener>();
const removalTimers = new Map<string, ReturnType<typeof setTimeout>>();
let idCounter = 0;

/** Next value of the id counter; wraps to 0 after the largest exact integer. */
export function nextToastCounter(counter: number): number {
  return (counter + 1) % Number.MAX_SAFE_INTEGER;
}

function publish(next: readonly ToastRecord[]): void {
  toasts = next;
  for (const listener of listeners) listener(toasts);
}

function clearRemovalTimer(id: string): void {
  const timer = removalTimers.get(id);
  if (timer !== undefined) {
    clearTimeout(timer);
    removalTimers.delete(id);
  }
}

function removeToast(id?: string): void {
  if (id === undefined) {
    for (const pending of [...removalTimers.keys()]) clearRemovalTimer(pending);
    publish([]);
    return;
  }
  clearRemovalTimer(id);
  publish(toasts.filter((t) => t.id !== id));
}

/** Closes one toast (or all with no id); each leaves the store 5 s later. */
export function dismissToast(id?: string): void {
  const affected = toasts.filter((t) => id === undefined || t.id === id);
  if (affected.length === 0) return;
  for (const t of affected) {
    if (removalTimers.has(t.id)) continue;
    removalTimers.set(
      t.id,
      setTimeout(() => {
        removalTimers.delete(t.id);
        removeToast(t.id);
      }, TOAST_REMOVE_DELAY_MS),
    );
  }
  const closing = new Set(affected.filter((t) => t.open).map((t) => t.id));
  if (closing.size === 0) return;
  publish(toasts.map((t) => (closing.has(t.id) ? { ...t, open: false } : t)));
}

function updateToast(id: string, fields: ToastFields): void {
  if (!toasts.some((t) => t.id === id)) return;
  publish(toasts.map((t) => (t.id === id ? { ...t, ...fields } : t)));
}

/** A failure message: the destructive kinds. */
export function isProblemToast(t: Pick<ToastFields, "variant">): boolean {
  return t.variant === "destructive" || t.variant === "destructive-purple";
}

/** The same message again: same title and kind (a text title only). */
function sameMessage(a: ToastFields, b: ToastFields): boolean {
  return (
    typeof a.title === "string" &&
    a.title === b.title &&
    (a.variant ?? "default") === (b.variant ?? "default")
  );
}

function addToast(record: ToastRecord): void {
  // A new problem takes the place of the one still shown: refusals in a
  // row leave one message, not a stack over the button pressed again.
  // Another message of the same title replaces the open one too (three
  // seats booked at once leave one "Booking Added", the last seat's).
  const replaced = toasts.filter(
    (t) => t.open && (isProblemToast(record) ? isProblemToast(t) : sameMessage(t, record)),
  );
  const gone = new Set(replaced.map((t) => t.id));
  for (const id of gone) clearRemovalTimer(id);
  const next = [record, ...toasts.filter((t) => !gone.has(t.id))];
  // Toasts pushed out by the limit vanish at once; forget their timers.
  for (const dropped of next.slice(MAX_TOASTS)) clearRemovalTimer(dropped.id);
  publish(next.slice(0, MAX_TOASTS));
}

/**
 * Shows a toast for 5 s. Returns its id and handles to close or change it.
 * A problem toast (destructive) replaces the problem toast still open: only
 * one screen shows toasts at a time, so that is the same screen's. Any
 * other toast with the title and kind of one still open replaces it too.
 */
export function toast(fields: ToastFields): ToastHandle {
  idCounter = nextToastCounter(idCounter);
  const id = String(idCounter);
  const dismiss = () => dismissToast(id);
  addToast({
    ...fields,
    id,
    open: true,
    onOpenChange: (open) => {
      if (!open) dismiss();
    },
  });
  setTimeout(dismiss, TOAST_AUTO_DISMISS_MS);
  return { id, dismiss, update: (changes) => updateToast(id, changes) };
}

export function getToasts(): readonly ToastRecord[] {
  return toasts;
}

/** Attaches a listener; returns the function that detaches it. */
export function subscribeToToasts(listener: ToastListener): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}
