import { useSyncExternalStore } from "react";
import { dismissToast, getToasts, subscribeToToasts, toast, type ToastRecord } from "./toast-store";

export { toast } from "./toast-store";

export interface UseToastValue {
  toasts: readonly ToastRecord[];
  toast: typeof toast;
  /** Dismisses the toast with this id, or every toast without one. */
  dismiss: (id?: string) => void;
}

/** The toast store's list, re-rendering on every change. */
export function useToast(): UseToastValue {
  const toasts = useSyncExternalStore(subscribeToToasts, getToasts, getToasts);
  return { toasts, toast, dismiss: dismissToast };
}
