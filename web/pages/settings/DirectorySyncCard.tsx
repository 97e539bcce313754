// The "Korvinel Sync" card of the settings page: keeps the listing switched
// on with this build's directory and shows how fresh the last push is. The
// listing client (web/sync) does the pushing; this card only reads its
// outcome. Desktop host only; in a browser it renders nothing.

import { useEffect, useState } from "react";
import { Globe } from "lucide-react";
import { isDesktopShell } from "@/data/desktopShell";
import type { DirectorySyncSettings } from "@/data/records";
import { storage } from "@/data/storage";
import { errorMessage } from "@/shared/errorMessage";
import {
  DIRECTORY_NOT_CONFIGURED_MESSAGE,
  getDirectoryConfig,
  type DirectoryConfig,
} from "@/sync/directoryConfig";
import { Badge } from "@/ui/badge";
import { Card, CardContent, CardHeader, CardTitle } from "@/ui/card";
import { toast } from "@/ui/use-toast";
import { directoryFreshness } from "./directoryFreshness";

export const DIRECTORY_CARD_PERIOD_MS = 30_000;
export const LIVE_NOTE = "Live availability is sent automatically while the app is open.";

type SyncStorage = Pick<typeof storage, "getDirectorySyncSettings" | "updateDirectorySyncSettings">;

export interface DirectorySyncCardProps {
  /** For tests: the directory settings, storage, clock and host check. */
  config?: DirectoryConfig | null;
  syncStorage?: SyncStorage;
  now?: () => number;
  isDesktop?: () => boolean;
}

function viewOf(stored: DirectorySyncSettings, config: DirectoryConfig): DirectorySyncSettings {
  return { ...stored, enabled: true, serverUrl: config.serverUrl, apiKey: config.secret };
}

export function DirectorySyncCard(props: DirectorySyncCardProps) {
  const desktop = (props.isDesktop ?? isDesktopShell)();
  if (!desktop) return null;
  return <DirectorySyncCardBody {...props} />;
}

function DirectorySyncCardBody({ config: given, syncStorage, now }: DirectorySyncCardProps) {
  const config = given === undefined ? getDirectoryConfig() : given;
  const store = syncStorage ?? storage;
  const clock = now ?? Date.now;
  const [view, setView] = useState<DirectorySyncSettings | null>(null);
  const [passed, setPassed] = useState(false);

  useEffect(() => {
    if (!config) return;
    let live = true;
    const pass = async () => {
      try {
        const stored = await store.getDirectorySyncSettings();
        if (live) setView(viewOf(stored, config));
        await store.updateDirectorySyncSettings({
          enabled: true,
          serverUrl: config.serverUrl,
          apiKey: config.secret,
        });
      } catch (error) {
        if (live) {
          toast({
            title: "Sync unavailable",
            description: errorMessage(error, String(error)),
            variant: "destructive",
          });
        }
      } finally {
        if (live) setPassed(true);
      }
    };
    void pass();
    const timer = setInterval(() => void pass(), DIRECTORY_CARD_PERIOD_MS);
    return () => {
      live = false;
      clearInterval(timer);
    };
  }, [config, store]);

  const freshness = !config
    ? { label: "Not connected", live: false }
    : passed
      ? directoryFreshness(view?.lastSuccessAt ?? null, clock())
      : { label: "Connecting…", live: false };
  const error = config ? view?.lastError : DIRECTORY_NOT_CONFIGURED_MESSAGE;
  const showError = !!error && !freshness.live && (passed || !config);

  return (
    <Card data-testid="card-directory-listing">
      <CardHeader className="flex flex-row items-center justify-between gap-2 space-y-0">
        <CardTitle className="flex items-center gap-2 text-base">
          <Globe className="h-4 w-4" aria-hidden="true" />
          Korvinel Sync
        </CardTitle>
        <Badge
          data-testid="badge-listing-freshness"
          variant={freshness.live ? "default" : "secondary"}
          className="gap-1.5"
        >
          <span aria-hidden="true" className="h-2 w-2 rounded-full bg-current" />
          {freshness.label}
        </Badge>
      </CardHeader>
      <CardContent>
        {showError ? (
          <p data-testid="text-listing-error" className="text-sm text-destructive">
            {error}
          </p>
        ) : (
          <p className="text-sm text-muted-foreground">{LIVE_NOTE}</p>
        )}
      </CardContent>
    </Card>
  );
}
