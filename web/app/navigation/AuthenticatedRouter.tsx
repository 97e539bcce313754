import { useQueryClient } from "@tanstack/react-query";
import { Suspense, useRef } from "react";
import { useLocation } from "wouter";
import { PageLoading } from "./PageLoading";
import { readPageAhead, signedInPages } from "./pageModules";
import { matchRoute } from "./routeMatch";
import { signedInFallback, signedInRoutes } from "./routes";

/** The signed-in shell's pages, by the current path. */
export function AuthenticatedRouter() {
  const [location] = useLocation();
  const target = matchRoute(location, signedInRoutes, signedInFallback);
  const client = useQueryClient();
  // The reads of a page opened otherwise than from the sidebar (a shortcut,
  // the address) start as it is drawn, not once it has been.
  const readsAheadFor = useRef<string | null>(null);
  if (readsAheadFor.current !== location) {
    readsAheadFor.current = location;
    readPageAhead(location, client);
  }
  const Page = signedInPages[target].component();
  // The wrapper names the route that was chosen, whatever the page draws.
  return (
    <div data-testid={`route-${target}`}>
      <Suspense fallback={<PageLoading />}>
        <Page />
      </Suspense>
    </div>
  );
}
