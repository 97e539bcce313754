import { Suspense } from "react";
import { useLocation } from "wouter";
import type { AuthSession } from "../auth/session";
import { LoginPage } from "../login/LoginPage";
import { publicPages, signedInPages } from "./pageModules";
import { PublicNav } from "./PublicNav";
import { matchRoute } from "./routeMatch";
import { publicFallback, publicRoutes, signedInFallback, signedInRoutes } from "./routes";

function PageLoading() {
  return (
    <div
      className="flex min-h-[40vh] items-center justify-center text-muted-foreground"
      role="status"
    >
      Loading...
    </div>
  );
}

/** The signed-in shell's pages, by the current path. */
export function AuthenticatedRouter() {
  const [location] = useLocation();
  const target = matchRoute(location, signedInRoutes, signedInFallback);
  const Page = signedInPages[target];
  // The wrapper names the route that was chosen, whatever the page draws.
  return (
    <div data-testid={`route-${target}`}>
      <Suspense fallback={<PageLoading />}>
        <Page />
      </Suspense>
    </div>
  );
}

/** The screens shown while nobody is signed in. */
export function PublicRouter({ onLoginSuccess }: { onLoginSuccess: (user: AuthSession) => void }) {
  const [location] = useLocation();
  const target = matchRoute(location, publicRoutes, publicFallback);
  if (target === "login") return <LoginPage onLoginSuccess={onLoginSuccess} />;
  const Page = publicPages[target];
  return (
    <div data-testid={`route-${target}`}>
      <Suspense fallback={<PageLoading />}>
        {target !== "status" && <PublicNav />}
        <Page />
      </Suspense>
    </div>
  );
}
