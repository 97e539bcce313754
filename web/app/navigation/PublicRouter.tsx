import { Suspense } from "react";
import { useLocation } from "wouter";
import { lazyScreen } from "@/ui/merge-class-names";
import type { AuthSession } from "../auth/session";
import { LoginPage } from "../login/LoginPage";
import { PageLoading } from "./PageLoading";
import { matchRoute } from "./routeMatch";
import { publicFallback, publicRoutes } from "./routes";

const PublicScreen = lazyScreen(async () => (await import("./PublicScreen")).PublicScreen);

/**
 * The screens shown while nobody is signed in. The sign-in page needs neither
 * queries nor tooltips; the other public pages come with both.
 */
export function PublicRouter({ onLoginSuccess }: { onLoginSuccess: (user: AuthSession) => void }) {
  const [location] = useLocation();
  const target = matchRoute(location, publicRoutes, publicFallback);
  if (target === "login") return <LoginPage onLoginSuccess={onLoginSuccess} />;
  return (
    <Suspense fallback={<PageLoading />}>
      <PublicScreen target={target} />
    </Suspense>
  );
}
