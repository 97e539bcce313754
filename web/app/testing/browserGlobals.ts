// Test support for the node environment: a window with browser storage and
// events, enough for the session record and its "auth-user-updated" event.

class MemoryStorage implements Storage {
  private readonly items = new Map<string, string>();
  get length(): number {
    return this.items.size;
  }
  clear(): void {
    this.items.clear();
  }
  getItem(key: string): string | null {
    return this.items.get(key) ?? null;
  }
  key(index: number): string | null {
    return [...this.items.keys()][index] ?? null;
  }
  removeItem(key: string): void {
    this.items.delete(key);
  }
  setItem(key: string, value: string): void {
    this.items.set(key, String(value));
  }
}

/** Installs window, localStorage and sessionStorage on the global scope (once). */
export function installBrowserGlobals(): void {
  const scope = globalThis as unknown as Record<string, unknown>;
  if (!scope.localStorage) scope.localStorage = new MemoryStorage();
  if (!scope.sessionStorage) scope.sessionStorage = new MemoryStorage();
  if (!scope.window) scope.window = new EventTarget();
  const win = scope.window as Record<string, unknown>;
  win.localStorage ??= scope.localStorage;
  win.sessionStorage ??= scope.sessionStorage;
}
