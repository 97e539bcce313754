import { Suspense, useEffect, useState, useSyncExternalStore } from "react";
import { lazyScreen } from "./merge-class-names";
import { getToasts, subscribeToToasts } from "./toast-store";

// The toaster's code (the toast primitives) loads with the first toast to
// show, or ahead a second after the first screen has drawn; toasts raised before it is there
// wait in the store and show once it mounts. Loaded ahead, the toaster is
// mounted (empty) at once, so that the first toast shows in the same frame
// as whatever raised it.
let markLoaded: () => void = () => {};
const toasterLoaded = new Promise<void>((resolve) => {
  markLoaded = resolve;
});
const loadToaster = () =>
  import("./toaster").then((module) => {
    markLoaded();
    return module;
  });
const Toaster = lazyScreen(async () => (await loadToaster()).Toaster);

/** Loads the toaster's code now. */
export function preloadToaster(): Promise<void> {
  return loadToaster().then(() => undefined);
}

const hasToasts = () => getToasts().length > 0;

/** The toaster, mounted from the first toast or once its code is there, and kept. */
export function ToasterOnDemand() {
  const toastsWaiting = useSyncExternalStore(subscribeToToasts, hasToasts, hasToasts);
  const [mounted, setMounted] = useState(toastsWaiting);
  if (toastsWaiting && !mounted) setMounted(true);
  useEffect(() => {
    if (mounted) return;
    let live = true;
    void toasterLoaded.then(() => {
      if (live) setMounted(true);
    });
    return () => {
      live = false;
    };
  }, [mounted]);
  if (!mounted) return null;
  return (
    <Suspense fallback={null}>
      <Toaster />
    </Suspense>
  );
}
