// One storage domain whose code loads on the first call of any of its
// operations. Until then the domain is only its list of operation names; once
// loaded, a call goes straight to the domain's own function, looked up at
// call time. A failed load fails that call and is tried again on the next.

type Operations<T> = { [K in keyof T]: (...args: never[]) => Promise<unknown> };

export interface LazyDomain<T> {
  /** The domain's operations, each loading the domain's code on its first call. */
  readonly operations: T;
  /** Loads the domain's code once; resolves when it is there. */
  load(): Promise<void>;
}

/**
 * `lazyDomain<typeof someStorage>()(load, names)`: `names` must list every
 * operation of the domain (the type check names the missing ones).
 */
export function lazyDomain<T extends Operations<T>>() {
  return <const N extends readonly (keyof T & string)[]>(
    load: () => Promise<T>,
    names: N &
      ([Exclude<keyof T, N[number]>] extends [never]
        ? unknown
        : { missingOperations: Exclude<keyof T, N[number]> }),
  ): LazyDomain<T> => {
    let loaded: T | null = null;
    let loading: Promise<T> | null = null;
    const domain = (): T | Promise<T> => {
      if (loaded) return loaded;
      loading ??= load().then(
        (code) => (loaded = code),
        (error: unknown) => {
          loading = null;
          throw error;
        },
      );
      return loading;
    };
    const operations: Record<string, (...args: unknown[]) => Promise<unknown>> = {};
    for (const name of names) {
      const call = (code: T, args: unknown[]) =>
        (code[name] as unknown as (...args: unknown[]) => Promise<unknown>)(...args);
      operations[name] = (...args) => {
        const code = domain();
        return code instanceof Promise ? code.then((ready) => call(ready, args)) : call(code, args);
      };
    }
    return {
      operations: operations as unknown as T,
      load: async () => {
        await domain();
      },
    };
  };
}
