import { Suspense } from "react";
import { useLocation } from "wouter";
import { PageLoading } from "./PageLoading";
import { signedInPages } from "./pageModules";
import { matchRoute } from "./routeMatch";
import { signedInFallback, signedInRoutes } from "./routes";

/** The signed-in shell's pages, by the current path. */
export function AuthenticatedRouter() {
  const [location] = useLocation();
  const target = matchRoute(location, signedInRoutes, signedInFallback);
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
