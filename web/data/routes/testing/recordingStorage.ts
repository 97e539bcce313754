// Test support: a stand-in for the storage object that records which
// operation each request reached, with its arguments. Operations answer with
// a tag naming themselves unless a test gives them an answer of their own.

import { replaceRouteStorage, restoreRouteStorage, type RouteStorage } from "../routeStorage";

export interface RecordedCall {
  op: string;
  args: unknown[];
}

export interface RecordingStorage {
  calls: RecordedCall[];
  /** Gives one operation its own implementation. */
  answer<K extends keyof RouteStorage>(
    name: K,
    implementation: (...args: Parameters<RouteStorage[K]>) => unknown,
  ): void;
  restore(): void;
}

export function installRecordingStorage(): RecordingStorage {
  const calls: RecordedCall[] = [];
  const answers = new Map<string, (...args: never[]) => unknown>();
  const standIn = new Proxy(
    {},
    {
      get(_target, property) {
        if (typeof property !== "string") return undefined;
        return async (...args: unknown[]) => {
          calls.push({ op: property, args });
          const own = answers.get(property);
          return own ? (own as (...a: unknown[]) => unknown)(...args) : { servedBy: property };
        };
      },
    },
  ) as Partial<RouteStorage>;
  replaceRouteStorage(standIn);
  return {
    calls,
    answer(name, implementation) {
      answers.set(name, implementation as (...args: never[]) => unknown);
    },
    restore: restoreRouteStorage,
  };
}
