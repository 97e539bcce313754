// A set of asynchronous operations of which some are here now and the rest
// load on the first call of any of them, offered as one object without a
// list of names. Until the later code has loaded, any name the object is
// asked for becomes a call that waits for that code and then calls its
// operation of that name, looked up at call time; once loaded, the object
// has exactly the operations of both parts. A failed load fails the calls
// that waited for it and is tried again on the next call. Page script thread
// only.

type Code = Record<string, unknown>;

export interface LoadOnFirstCall<T> {
  /** Every operation of both parts; listing them (keys, spread) needs the later part loaded. */
  readonly operations: T;
  /** Loads the later part once; resolves when it is there. */
  load(): Promise<void>;
}

export function loadOnFirstCall<Now extends object, Later extends object>(
  now: Now,
  loadLater: () => Promise<Later>,
): LoadOnFirstCall<Now & Later> {
  const target: Code = {};
  Object.assign(target, now);
  let loaded: Code | null = null;
  let loading: Promise<Code> | null = null;

  function call(code: Code, name: string, args: unknown[]): unknown {
    const operation = code[name];
    if (typeof operation !== "function") {
      return Promise.reject(new TypeError(`There is no operation named ${name}.`));
    }
    return (operation as (...args: unknown[]) => unknown).apply(code, args);
  }

  // A name already there (one of now's, one offered before, or one every
  // object inherits, such as toString) stays as it is.
  function offer(name: string): void {
    if (name in target) return;
    target[name] = (...args: unknown[]) => {
      const code = later();
      return code instanceof Promise
        ? code.then((ready) => call(ready, name, args))
        : call(code, name, args);
    };
  }

  function later(): Code | Promise<Code> {
    if (loaded) return loaded;
    loading ??= loadLater().then(
      (code) => {
        const ready = code as Code;
        for (const name of Object.keys(ready)) {
          if (typeof ready[name] === "function") offer(name);
        }
        loaded = ready;
        return ready;
      },
      (error: unknown) => {
        loading = null;
        throw error;
      },
    );
    return loading;
  }

  // Before the later part is there any name may be one of its operations,
  // except "then": an await must not take the object for a promise.
  const offerUnknown = (key: string | symbol) => {
    if (loaded === null && typeof key === "string" && key !== "then") offer(key);
  };
  const operations = new Proxy(target, {
    get(object, key) {
      offerUnknown(key);
      return Reflect.get(object, key);
    },
    has(object, key) {
      offerUnknown(key);
      return Reflect.has(object, key);
    },
    getOwnPropertyDescriptor(object, key) {
      offerUnknown(key);
      return Reflect.getOwnPropertyDescriptor(object, key);
    },
  });

  return {
    operations: operations as unknown as Now & Later,
    load: async () => {
      await later();
    },
  };
}
