import { QueryClientProvider } from "@tanstack/react-query";
import { useEffect, useRef, type CSSProperties } from "react";
import { queryClient } from "@/data/queryClient";
import { TourProvider } from "@/onboarding/TourProvider";
import { SidebarProvider } from "@/ui/sidebar";
import { TooltipProvider } from "@/ui/tooltip";
import { AppHeader } from "./AppHeader";
import { AuthProvider } from "./auth/AuthProvider";
import type { AuthSession } from "./auth/session";
import { InactivityDialog } from "./InactivityDialog";
import { AppSidebar } from "./navigation/AppSidebar";
import { AuthenticatedRouter } from "./navigation/AuthenticatedRouter";
import { preloadSignedInPages } from "./navigation/pageModules";
import { useScrollTopOnNavigate } from "./navigation/useScrollTopOnNavigate";
import { NetworkAlertDialog } from "./network/NetworkAlertDialog";
import type { NetworkMonitor } from "./network/useNetworkMonitor";
import { KeyboardShortcutsDialog } from "./shortcuts/KeyboardShortcutsDialog";
import type { Shortcut } from "./shortcuts/shortcut";
import { ShortcutsProvider } from "./shortcuts/ShortcutsProvider";

// The signed-in shell: the providers, the sidebar, the header and the page
// of the current address. Its code loads apart from the sign-in page's.

/** After the shell has drawn its first page, the other pages' code loads ahead. */
export const PAGES_PRELOAD_DELAY_MS = 2000;

export function SignedInShell({
  user,
  globalShortcuts,
  shortcutsDialogOpen,
  setShortcutsDialogOpen,
  onLock,
  network,
}: {
  user: AuthSession;
  globalShortcuts: Shortcut[];
  shortcutsDialogOpen: boolean;
  setShortcutsDialogOpen: (open: boolean) => void;
  onLock: () => void;
  network: NetworkMonitor;
}) {
  useEffect(() => {
    // Each page's load is tried on its own and never fails the whole.
    const timer = setTimeout(() => void preloadSignedInPages(), PAGES_PRELOAD_DELAY_MS);
    return () => clearTimeout(timer);
  }, []);
  const main = useRef<HTMLElement>(null);
  useScrollTopOnNavigate(main);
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
                    <main ref={main} className="flex-1 overflow-auto p-3 sm:p-4 md:p-6">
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
