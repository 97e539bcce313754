// The chart library is most of the analytics page's code, and evaluating it
// in one go held the page's thread far longer than a key may wait. So the
// load-ahead evaluates it a part at a time, each part in a task of its own,
// before the page's own chunk: each part is a handful of the library's
// exports with the code under them that no earlier part brought (the library
// marks its modules free of side effects, so a part is only what it needs).

export const chartLibraryParts: readonly (() => Promise<unknown>)[] = [
  () => import("./shapes"),
  () => import("./layout"),
  () => import("./labels"),
  () => import("./selectors"),
  () => import("./axes"),
  () => import("./tooltip"),
  () => import("./bars"),
];
