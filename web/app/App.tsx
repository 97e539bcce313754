import { QueryClientProvider } from "@tanstack/react-query";
import {
  lazy,
  Suspense,
  useCallback,
  useEffect,
  useMemo,
  useState,
  type CSSProperties,
} from "react";
import { navigate } from "wouter/use-browser-location";
import { queryClient } from "@/data/queryClient";
import { TourProvider } from "@/onboarding/TourProvider";
import { ThemeProvider } from "@/theme/theme-provider";
import { SidebarProvider } from "@/ui/sidebar";
import { Toaster } from "@/ui/toaster";
import { TooltipProvider } from "@/ui/tooltip";
import { toast } from "@/ui/use-toast";
import { AppHeader } from "./AppHeader";
import { AUTH_USER_UPDATED_EVENT, logout } from "./auth/auth";
import { AuthProvider } from "./auth/AuthProvider";
import type { AuthSession } from "./auth/session";
import { InactivityDialog } from "./InactivityDialog";
import { AppSidebar } from "./navigation/AppSidebar";
import { AuthenticatedRouter, PublicRouter } from "./navigation/Routers";
import { NetworkAlertDialog } from "./network/NetworkAlertDialog";
import { useNetworkMonitor, type NetworkMonitor } from "./network/useNetworkMonitor";
import { KeyboardShortcutsDialog } from "./shortcuts/KeyboardShortcutsDialog";
import { buildGlobalShortcuts } from "./shortcuts/globalShortcuts";
import { ShortcutsProvider } from "./shortcuts/ShortcutsProvider";
import { useKeyboardShortcuts } from "./shortcuts/useKeyboardShortcuts";
import { SplashScreen } from "./SplashScreen";
import { startDependencies } from "./startDependencies";
import { runStartSequence, type StartOutcome } from "./startSequence";

export const SAFETY_TIMEOUT_MS = 12_000;

const SetupWizard = lazy(async () => ({
  default: (await import("@/onboarding/SetupWizard")).SetupWizard,
}));
const SetupCompleteScreen = lazy(async () => ({
  default: (await import("@/onboarding/SetupCompleteScreen")).SetupCompleteScreen,
}));

// The start sequence runs once per page load, however often the root mounts.
let startOnce: Promise<StartOutcome> | null = null;
function startPage(): Promise<StartOutcome> {
  startOnce ??= runStartSequence(startDependencies);
  return startOnce;
}

interface SetupAdmin {
  username?: string;
}

function SignedInShell({
  user,
  globalShortcuts,
  shortcutsDialogOpen,
  setShortcutsDialogOpen,
  onLock,
  network,
}: {
  user: AuthSession;
  globalShortcuts: ReturnType<typeof buildGlobalShortcuts>;
  shortcutsDialogOpen: boolean;
  setShortcutsDialogOpen: (open: boolean) => void;
  onLock: () => void;
  network: NetworkMonitor;
}) {
  return (
    <QueryClientProvider client={queryClient}>
      <ShortcutsProvider globalShortcuts={globalShortcuts}>
        <AuthProvider user={user}>
          <TourProvider>
            <TooltipProvider>
              <SidebarProvider style={{ "--sidebar-width": "16rem" } as CSSProperties}>
                <div className="flex h-screen w-full">
                  <AppSidebar onLogout={onLock} />
                  <div className="flex min-w-0 flex-1 flex-col">
                    <AppHeader
                      user={user}
                      onOpenShortcuts={() => setShortcutsDialogOpen(true)}
                      onLock={onLock}
                    />
                    <main className="flex-1 overflow-auto p-3 sm:p-4 md:p-6">
                      <AuthenticatedRouter />
                    </main>
                  </div>
                </div>
              </SidebarProvider>
              <KeyboardShortcutsDialog
                open={shortcutsDialogOpen}
                onOpenChange={setShortcutsDialogOpen}
              />
              <NetworkAlertDialog
                open={network.showAlert}
                onRefresh={network.handleRefresh}
                onDismiss={network.handleDismiss}
              />
              <InactivityDialog />
            </TooltipProvider>
          </TourProvider>
        </AuthProvider>
      </ShortcutsProvider>
    </QueryClientProvider>
  );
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
      <SignedInShell
        user={user}
        globalShortcuts={globalShortcuts}
        shortcutsDialogOpen={shortcutsDialogOpen}
        setShortcutsDialogOpen={setShortcutsDialogOpen}
        onLock={onLock}
        network={network}
      />
    );
  } else {
    screen = (
      <QueryClientProvider client={queryClient}>
        <TooltipProvider>
          <PublicRouter onLoginSuccess={onLoginSuccess} />
        </TooltipProvider>
      </QueryClientProvider>
    );
  }

  // One toaster for every screen after the splash, kept beside the screen: a
  // toaster inside each screen was mounted afresh by the next one, and a
  // screen still loading its code hid and re-attached its toaster, so a toast
  // open across the change was drawn again, entrance and all.
  return (
    <ThemeProvider>
      {screen}
      {showSplash ? null : <Toaster />}
    </ThemeProvider>
  );
}
