import { memo, Suspense, useLayoutEffect, useRef, useState } from "react";
import { useLocation } from "wouter";
import { RenderErrorBoundary } from "../RenderErrorBoundary";
import { PageLoading } from "./PageLoading";
import { signedInPages } from "./pageModules";
import { PageShown } from "./pageShown";
import { matchRoute } from "./routeMatch";
import { signedInFallback, signedInRoutes, type SignedInPage } from "./routes";

// A kept page's wrapper while another page is shown: the page's styling,
// layout and painting skip what is in it, which keeps the sizes it had, so
// no size observer of it fires (display: none would tell them 0 x 0, and
// charts would be drawn anew on the next showing), and the wrapper itself
// takes no room.
const KEPT_HIDDEN = { contentVisibility: "hidden" } as const;

/**
 * A page in its route's wrapper, which names the route whatever the page
 * draws. Drawn again only when its own props change: a page kept behind
 * another is not drawn again at each switch between other pages.
 */
const PageRoute = memo(function PageRoute({
  page,
  shown = true,
  onFailed,
}: {
  page: SignedInPage;
  shown?: boolean;
  onFailed?: (page: SignedInPage) => void;
}) {
  const Page = signedInPages[page].component();
  const wrapper = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    // The keys typed next go to the page shown, not to a field of this one.
    const focused = document.activeElement;
    if (!shown && focused instanceof HTMLElement && wrapper.current?.contains(focused)) {
      focused.blur();
    }
  }, [shown]);
  return (
    <div
      ref={wrapper}
      data-testid={`route-${page}`}
      style={shown ? undefined : KEPT_HIDDEN}
      aria-hidden={shown ? undefined : true}
    >
      <RenderErrorBoundary onError={onFailed && (() => onFailed(page))}>
        <Suspense fallback={<PageLoading />}>
          <PageShown value={shown}>
            <Page />
          </PageShown>
        </Suspense>
      </RenderErrorBoundary>
    </div>
  );
});

/**
 * The signed-in shell's pages, by the current path. A page that fails to
 * load or draw shows the error screen in its place, with the sidebar still
 * there: opening the page again tries again.
 *
 * A page kept when left (PageModule.keptWhenLeft) stays drawn once opened,
 * out of sight while another page is shown, and shows again at once as it
 * was; while hidden it reads nothing (usePageShown). One that failed is let
 * go as it is left.
 */
export function AuthenticatedRouter() {
  const [location] = useLocation();
  const target = matchRoute(location, signedInRoutes, signedInFallback);
  const [kept, setKept] = useState<readonly SignedInPage[]>([]);
  const [failed, setFailed] = useState<SignedInPage | null>(null);
  if (failed !== null && failed !== target) {
    setKept(kept.filter((page) => page !== failed));
    setFailed(null);
  } else if (signedInPages[target].keptWhenLeft && !kept.includes(target)) {
    setKept([...kept, target]);
  }
  return (
    <>
      {kept.map((page) => (
        <PageRoute key={page} page={page} shown={page === target} onFailed={setFailed} />
      ))}
      {!kept.includes(target) && <PageRoute key={target} page={target} />}
    </>
  );
}
