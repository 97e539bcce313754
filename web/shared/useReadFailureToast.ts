// A page whose read failed still shows its empty or zero display; in the
// desktop host it also says so, so a failure never passes for a quiet day.

import { useEffect } from "react";
import { isDesktopShell } from "@/data/desktopShell";
import { toast } from "@/ui/toast-store";
import { errorMessage } from "./errorMessage";

/** Raises one destructive toast per failure of a query (desktop host only). */
export function useReadFailureToast(error: unknown, title: string): void {
  useEffect(() => {
    if (!error || !isDesktopShell()) return;
    toast({
      title,
      description: errorMessage(error, "The data could not be read."),
      variant: "destructive",
    });
  }, [error, title]);
}
