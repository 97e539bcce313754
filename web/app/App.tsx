import { Suspense, useCallback, useEffect, useMemo, useState } from "react";
import { navigate } from "wouter/use-browser-location";
import { preloadStorage } from "@/data/storage";
import { ThemeProvider } from "@/theme/theme-provider";
import { lazyScreen, loadClassMerging } from "@/ui/merge-class-names";
import { preloadToaster, ToasterOnDemand } from "@/ui/toaster-on-demand";
import { toast } from "@/ui/use-toast";
import { AUTH_USER_UPDATED_EVENT, logout } from "./auth/auth";
import type { AuthSession } from "./auth/session";
import { PublicRouter } from "./navigation/PublicRouter";
import { useNetworkMonitor } from "./network/useNetworkMonitor";
import { buildGlobalShortcuts } from "./shortcuts/globalShortcuts";
import { useKeyboardShortcuts } from "./shortcuts/useKeyboardShortcuts";
import { SplashScreen } from "./SplashScreen";
import { startDependencies } from "./startDependencies";
import { runStartSequence, type StartOutcome } from "./startSequence";

export const SAFETY_TIMEOUT_MS = 12_000;

const SetupWizard = lazyScreen(async () => (await import("@/onboarding/SetupWizard")).SetupWizard);
const SetupCompleteScreen = lazyScreen(
  async () => (await import("@/onboarding/SetupCompleteScreen")).SetupCompleteScreen,
);

// The signed-in shell, the toaster and the data layer's domains load apart
// from the sign-in page: as soon as the start restores a session, or once the
// sign-in page (or setup) has been drawn, on a timer a second later, so that
// signing in, and the first toast, find them there.
const loadSignedInShell = () => import("./SignedInShell");
const SignedInShell = lazyScreen(async () => (await loadSignedInShell()).SignedInShell);
export const SIGNED_IN_PRELOAD_DELAY_MS = 1000;
const loadedAhead: [string, () => Promise<unknown>][] = [
  ["the class merging", loadClassMerging],
  ["the toaster", preloadToaster],
  ["the signed-in shell", loadSignedInShell],
  ["the data layer", preloadStorage],
];
function preloadSignedIn(): void {
  for (const [what, load] of loadedAhead) {
    void load().catch((error: unknown) => console.warn(`Could not load ${what} ahead:`, error));
  }
}

// The start sequence runs once per page load, however often the root mounts.
let startOnce: Promise<StartOutcome> | null = null;
function startPage(): Promise<StartOutcome> {
  startOnce ??= runStartSequence(startDependencies);
  return startOnce;
}

interface SetupAdmin {
  username?: string;
}

/** The page's root: runs the start sequence and picks the screen. */
export function App() {
  const [showSplash, setShowSplash] = useState(true);
  const [showSetupWizard, setShowSetupWizard] = useState(false);
  const [setupCompleteUser, setSetupCompleteUser] = useState<SetupAdmin | null>(null);
  const [isAuthenticated, setIsAuthenticated] = useState(false);
  const [user, setUser] = useState<AuthSession | null>(null);
  const [shortcutsDialogOpen, setShortcutsDialogOpen] = useState(false);
  const network = useNetworkMonitor();

  useEffect(() => {
    let finished = false;
    let live = true;
    const safety = setTimeout(() => {
      if (!finished) console.warn("Safety timeout: showing login page");
    }, SAFETY_TIMEOUT_MS);
    startPage()
      .then((outcome) => {
        if (!live) return;
        if (outcome.kind === "setup-wizard") {
          setShowSetupWizard(true);
        } else if (outcome.session) {
          preloadSignedIn();
          setUser(outcome.session);
          setIsAuthenticated(true);
        }
      })
      .catch((error: unknown) => console.error("Auth check error:", error))
      .finally(() => {
        finished = true;
      });
    return () => {
      live = false;
      clearTimeout(safety);
    };
  }, []);

  useEffect(() => {
    const onUserUpdated = (event: Event) => {
      const detail = (event as CustomEvent<AuthSession | null>).detail;
      if (detail && detail.id) setUser(detail);
    };
    window.addEventListener(AUTH_USER_UPDATED_EVENT, onUserUpdated);
    return () => window.removeEventListener(AUTH_USER_UPDATED_EVENT, onUserUpdated);
  }, []);

  const onLoginSuccess = useCallback((signedIn: AuthSession) => {
    // Signed in before the sign-in page's loading ahead began: it starts now.
    preloadSignedIn();
    setUser(signedIn);
    setIsAuthenticated(true);
  }, []);

  const lock = useCallback(async () => {
    try {
      await logout();
      setUser(null);
      setIsAuthenticated(false);
      toast({ title: "Locked", description: "Please login again to continue" });
    } catch (error) {
      console.error("Sign-out failed:", error);
      toast({ title: "Error", description: "Failed to logout", variant: "destructive" });
    }
  }, []);
  const onLock = useCallback(() => void lock(), [lock]);

  const globalShortcuts = useMemo(
    () =>
      buildGlobalShortcuts({
        openShortcutsDialog: () => setShortcutsDialogOpen(true),
        lock: onLock,
        navigate: (path) => navigate(path),
      }),
    [onLock],
  );
  useKeyboardShortcuts(globalShortcuts);

  // Once a screen before signing in (a public one, or setup) has been
  // drawn, the toaster and the signed-in code load a second later.
  const showsScreenBeforeSignIn = !showSplash && !(isAuthenticated && user);
  useEffect(() => {
    if (!showsScreenBeforeSignIn) return;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const frame = requestAnimationFrame(() => {
      timer = setTimeout(preloadSignedIn, SIGNED_IN_PRELOAD_DELAY_MS);
    });
    return () => {
      cancelAnimationFrame(frame);
      clearTimeout(timer);
    };
  }, [showsScreenBeforeSignIn]);

  let screen;
  if (showSplash) {
    screen = <SplashScreen onComplete={() => setShowSplash(false)} />;
  } else if (showSetupWizard) {
    screen = (
      <Suspense fallback={null}>
        <SetupWizard
          onComplete={(admin) => {
            setShowSetupWizard(false);
            setSetupCompleteUser(admin ?? {});
          }}
        />
      </Suspense>
    );
  } else if (setupCompleteUser) {
    screen = (
      <Suspense fallback={null}>
        <SetupCompleteScreen
          username={setupCompleteUser.username || "admin"}
          onContinue={() => setSetupCompleteUser(null)}
        />
      </Suspense>
    );
  } else if (isAuthenticated && user) {
    screen = (
      <Suspense fallback={null}>
        <SignedInShell
          user={user}
          globalShortcuts={globalShortcuts}
          shortcutsDialogOpen={shortcutsDialogOpen}
          setShortcutsDialogOpen={setShortcutsDialogOpen}
          onLock={onLock}
          network={network}
        />
      </Suspense>
    );
  } else {
    screen = <PublicRouter onLoginSuccess={onLoginSuccess} />;
  }

  // One toaster for every screen after the splash, kept beside the screen: a
  // toaster inside each screen was mounted afresh by the next one, and a
  // screen still loading its code hid and re-attached its toaster, so a toast
  // open across the change was drawn again, entrance and all.
  return (
    <ThemeProvider>
      {screen}
      {showSplash ? null : <ToasterOnDemand />}
    </ThemeProvider>
  );
}
