import { createContext, useCallback, useContext, useEffect, useMemo, useState } from "react";
import type { ReactNode } from "react";
import { sameBinding, type Shortcut } from "./shortcut";

export interface ShortcutsContextValue {
  /** The global list followed by every registered entry. */
  shortcuts: Shortcut[];
  registerShortcuts: (list: readonly Shortcut[]) => void;
  unregisterShortcuts: (list: readonly Shortcut[]) => void;
}

const ShortcutsContext = createContext<ShortcutsContextValue | null>(null);

export function ShortcutsProvider({
  globalShortcuts,
  children,
}: {
  globalShortcuts: readonly Shortcut[];
  children: ReactNode;
}) {
  const [registered, setRegistered] = useState<Shortcut[]>([]);

  const registerShortcuts = useCallback((list: readonly Shortcut[]) => {
    setRegistered((current) => [...current, ...list]);
  }, []);

  const unregisterShortcuts = useCallback((list: readonly Shortcut[]) => {
    setRegistered((current) =>
      current.filter((entry) => !list.some((gone) => sameBinding(entry, gone))),
    );
  }, []);

  const value = useMemo<ShortcutsContextValue>(
    () => ({
      shortcuts: [...globalShortcuts, ...registered],
      registerShortcuts,
      unregisterShortcuts,
    }),
    [globalShortcuts, registered, registerShortcuts, unregisterShortcuts],
  );

  return <ShortcutsContext.Provider value={value}>{children}</ShortcutsContext.Provider>;
}

export function useShortcutsContext(): ShortcutsContextValue {
  const value = useContext(ShortcutsContext);
  if (!value) throw new Error("useShortcutsContext must be used within ShortcutsProvider");
  return value;
}

/** Lists the given shortcuts in the help dialog while the caller is mounted. */
export function useRegisterShortcuts(list: readonly Shortcut[]): void {
  const { registerShortcuts, unregisterShortcuts } = useShortcutsContext();
  useEffect(() => {
    registerShortcuts(list);
    return () => unregisterShortcuts(list);
  }, [list, registerShortcuts, unregisterShortcuts]);
}
