// The settings page's full save: on its own, 800 ms after the last change,
// and by "Save Changes". The baseline is the change snapshot last stored (at
// first, the one first loaded); a state that differs from it holds changes
// not yet saved. Every save runs through the page's write queue.

import { useCallback, useEffect, useMemo, useRef } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/data/apiRequest";
import { readCurrentSession } from "@/data/currentSession";
import type { QueryKey } from "@/data/queryKeys";
import { markStale, staleAfter } from "@/data/staleAfterWrite";
import { errorMessage } from "@/shared/errorMessage";
import { toast } from "@/ui/use-toast";
import { changeSnapshot, fullSaveDetails, type SettingsState } from "./settingsModel";
import { sendFullSave } from "./settingsWrites";
import {
  settingsWriteQueue as queue,
  type AutoSaveClient,
  type FullSaveOptions,
  type FullSaveResult,
} from "./settingsWriteQueue";

export interface SettingsSave {
  /** "Save Changes": stores everything the page holds, with its messages and activity entry. */
  saveChanges: () => void;
  /** Whether a state differs from the baseline (never before the first load). */
  holdsChanges: (state: SettingsState) => boolean;
}

/** The page's saves of `state`, which it starts to watch once `ready` (loaded). */
export function useSettingsSave(state: SettingsState, ready: boolean): SettingsSave {
  const queryClient = useQueryClient();
  // The latest state, for saves that start later (even after the page has gone).
  const stateRef = useRef(state);
  const baselineRef = useRef<string | null>(null);
  stateRef.current = state;
  const snapshot = useMemo(() => changeSnapshot(state), [state]);

  const invalidate = useCallback(
    (keys: readonly QueryKey[]) => markStale(queryClient, keys),
    [queryClient],
  );

  const runFullSave = useCallback(
    async ({ withMessages }: FullSaveOptions): Promise<FullSaveResult> => {
      const current = stateRef.current;
      const saved = changeSnapshot(current);
      try {
        await sendFullSave(current);
        const session = readCurrentSession();
        if (session && withMessages) {
          await apiRequest("POST", "/api/activity-logs", {
            userId: session.id,
            username: session.username,
            userRole: session.role,
            action: "update",
            entityType: "config",
            entityId: "device-pricing-settings",
            details: fullSaveDetails(current),
          });
          void invalidate(staleAfter.activityEntry);
        }
        if (withMessages) {
          toast({
            title: "Settings Saved",
            description: "All configurations have been saved successfully!",
          });
        }
        return { snapshot: saved };
      } catch (error) {
        console.error("Save error:", error);
        if (withMessages) {
          toast({
            title: "Error",
            description: errorMessage(error, "Failed to save some settings. Please try again."),
            variant: "destructive",
          });
        }
        throw error;
      } finally {
        void invalidate(staleAfter.settingsSave);
      }
    },
    [invalidate],
  );

  const autoSaveClient = useMemo<AutoSaveClient>(
    () => ({
      run: runFullSave,
      onSaved: (result) => {
        baselineRef.current = result.snapshot;
      },
      onFailed: (error) => {
        toast({
          title: "Error",
          description: errorMessage(error, "Failed to save some settings. Please try again."),
          variant: "destructive",
        });
      },
    }),
    [runFullSave],
  );

  // The automatic save: the first snapshot once loaded is the baseline; any
  // other starts (or restarts) the 800 ms timer.
  useEffect(() => {
    if (!ready) return;
    if (baselineRef.current === null) {
      baselineRef.current = snapshot;
      return;
    }
    if (snapshot !== baselineRef.current) queue.scheduleAutoSave(autoSaveClient);
  }, [snapshot, ready, autoSaveClient]);

  // Leaving the page writes a waiting change at once instead of dropping it.
  useEffect(() => () => void queue.flush(), []);

  // "Save Changes" stores everything the page holds, so the baseline moves to
  // what it stored: the status line then says so truly, and a later change
  // back to the old baseline is a change again.
  const saveChanges = useCallback(() => {
    void queue.fullSave(runFullSave, { withMessages: true }).then(
      (result) => {
        baselineRef.current = result.snapshot;
      },
      () => undefined,
    );
  }, [runFullSave]);

  const holdsChanges = useCallback(
    (held: SettingsState) =>
      baselineRef.current !== null && changeSnapshot(held) !== baselineRef.current,
    [],
  );

  return { saveChanges, holdsChanges };
}
