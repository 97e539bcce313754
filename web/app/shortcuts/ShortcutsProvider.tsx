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

type ShortcutsRegistry = Pick<ShortcutsContextValue, "registerShortcuts" | "unregisterShortcuts">;

// The registering functions alone, which never change: a page that lists its
// shortcuts does not render again because the list it added to changed.
const ShortcutsRegistryContext = createContext<ShortcutsRegistry | null>(null);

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

  const registry = useMemo<ShortcutsRegistry>(
    () => ({ registerShortcuts, unregisterShortcuts }),
    [registerShortcuts, unregisterShortcuts],
  );

  return (
    <ShortcutsRegistryContext.Provider value={registry}>
      <ShortcutsContext.Provider value={value}>{children}</ShortcutsContext.Provider>
    </ShortcutsRegistryContext.Provider>
  );
}

export function useShortcutsContext(): ShortcutsContextValue {
  const value = useContext(ShortcutsContext);
  if (!value) throw new Error("useShortcutsContext must be used within ShortcutsProvider");
  return value;
}

/** Lists the given shortcuts in the help dialog while the caller is mounted. */
export function useRegisterShortcuts(list: readonly Shortcut[]): void {
  const registry = useContext(ShortcutsRegistryContext);
  if (!registry) throw new Error("useRegisterShortcuts must be used within ShortcutsProvider");
  const { registerShortcuts, unregisterShortcuts } = registry;
  useEffect(() => {
    registerShortcuts(list);
    return () => unregisterShortcuts(list);
  }, [list, registerShortcuts, unregisterShortcuts]);
}
