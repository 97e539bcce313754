import { useState } from "react";
import { errorMessage } from "@/shared/errorMessage";
import { toast } from "@/ui/use-toast";

export interface ContentSave {
  /** The writes; a throw stops the save and its message is shown. */
  write: () => Promise<void>;
  /** Marks the lists the writes changed stale. */
  refresh: () => Promise<unknown>;
  /** The toast after a save; none when left out. */
  saved?: string;
  /** What the error toast says when the failure has no message. */
  fallback: string;
}

/**
 * The save of a picture, amenity or game dialog: write, refresh the lists,
 * close the dialog, and say how it went; `saving` while it runs.
 */
export function useContentSave(onOpenChange: (open: boolean) => void) {
  const [saving, setSaving] = useState(false);
  const save = async ({ write, refresh, saved, fallback }: ContentSave) => {
    setSaving(true);
    try {
      await write();
      await refresh();
      onOpenChange(false);
      if (saved !== undefined) toast({ title: "Saved", description: saved });
    } catch (error) {
      toast({
        title: "Error",
        description: errorMessage(error, fallback),
        variant: "destructive",
      });
    } finally {
      setSaving(false);
    }
  };
  return { saving, save };
}
