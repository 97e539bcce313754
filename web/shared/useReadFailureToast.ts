// A page whose read failed still shows its empty or zero display; in the
// desktop host it also says so, so a failure never passes for a quiet day.

import { useEffect } from "react";
import { isDesktopShell } from "@/data/desktopShell";
import { toast } from "@/ui/toast-store";

function messageOf(error: unknown): string {
  if (error instanceof Error && error.message) return error.message;
  if (typeof error === "string" && error) return error;
  return "The data could not be read.";
}

/** Raises one destructive toast per failure of a query (desktop host only). */
export function useReadFailureToast(error: unknown, title: string): void {
  useEffect(() => {
    if (!error || !isDesktopShell()) return;
    toast({ title, description: messageOf(error), variant: "destructive" });
  }, [error, title]);
}
