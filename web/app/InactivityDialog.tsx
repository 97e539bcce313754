import { AlertTriangle, RefreshCw } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import {
  AlertDialog,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogHeader,
  AlertDialogTitle,
} from "@/ui/alert-dialog";
import { Button } from "@/ui/button";
import { toastKeepClear } from "@/ui/toast-placement";

export const INACTIVITY_LIMIT_MS = 900_000;
export const INACTIVITY_CHECK_MS = 60_000;
const ACTIVITY_EVENTS = ["mousedown", "mousemove", "keypress", "scroll", "touchstart", "click"];

/**
 * Asks for a reload after 15 minutes without input. Once shown it stays armed
 * off until the page reloads. Exists only while the signed-in shell is shown.
 */
export function InactivityDialog() {
  const [lastActivity, setLastActivity] = useState(() => Date.now());
  const [open, setOpen] = useState(false);
  const shown = useRef(false);
  const last = useRef(lastActivity);

  useEffect(() => {
    const onActivity = () => {
      if (shown.current) return;
      const now = Date.now();
      if (now - last.current > INACTIVITY_LIMIT_MS) {
        shown.current = true;
        setOpen(true);
      } else {
        last.current = now;
        setLastActivity(now);
      }
    };
    for (const name of ACTIVITY_EVENTS) {
      window.addEventListener(name, onActivity, { passive: true });
    }
    return () => {
      for (const name of ACTIVITY_EVENTS) window.removeEventListener(name, onActivity);
    };
  }, []);

  useEffect(() => {
    const timer = setInterval(() => {
      if (!shown.current && Date.now() - last.current > INACTIVITY_LIMIT_MS) {
        shown.current = true;
        setOpen(true);
      }
    }, INACTIVITY_CHECK_MS);
    return () => clearInterval(timer);
  }, [lastActivity]);

  return (
    <AlertDialog open={open}>
      <AlertDialogContent data-testid="dialog-inactivity-refresh" className="max-w-md">
        <AlertDialogHeader>
          <div className="mx-auto flex h-14 w-14 items-center justify-center rounded-full bg-amber-100 dark:bg-amber-900/40">
            <AlertTriangle className="h-7 w-7 text-amber-600" />
          </div>
          <AlertDialogTitle>Session Inactive</AlertDialogTitle>
          <AlertDialogDescription>
            Your session has been inactive for more than 15 minutes. The server may have gone to
            sleep.
            <br />
            <br />
            <strong>Please refresh the page</strong> to ensure everything works properly and to
            reconnect to the server.
          </AlertDialogDescription>
        </AlertDialogHeader>
        <Button
          size="lg"
          className="w-full"
          data-testid="button-refresh-page"
          {...toastKeepClear}
          onClick={() => window.location.reload()}
        >
          <RefreshCw />
          Refresh Page Now
        </Button>
      </AlertDialogContent>
    </AlertDialog>
  );
}
