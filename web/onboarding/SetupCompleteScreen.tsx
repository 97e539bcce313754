// The confirmation after a successful setup: the administrator's user name
// to sign in with, then the sign-in page after 5.5 s or on the button.

import { CheckCircle2 } from "lucide-react";
import { useCallback, useEffect, useRef } from "react";
import { Button } from "@/ui/button";
import { toastKeepClear } from "@/ui/toast-placement";

export const SETUP_COMPLETE_DELAY_MS = 5500;

export interface SetupCompleteScreenProps {
  username: string;
  onContinue: () => void;
}

export function SetupCompleteScreen({ username, onContinue }: SetupCompleteScreenProps) {
  const latest = useRef(onContinue);
  useEffect(() => {
    latest.current = onContinue;
  });
  const continued = useRef(false);
  const go = useCallback(() => {
    if (continued.current) return;
    continued.current = true;
    latest.current();
  }, []);

  useEffect(() => {
    const timer = setTimeout(go, SETUP_COMPLETE_DELAY_MS);
    return () => clearTimeout(timer);
  }, [go]);

  return (
    <div className="flex min-h-screen items-center justify-center bg-background p-4 text-foreground">
      <div
        data-testid="screen-setup-complete"
        className="w-full max-w-[28rem] space-y-6 rounded-2xl border bg-card p-8 text-center shadow-xl animate-in fade-in-0 zoom-in-95 duration-500"
      >
        <div className="mx-auto flex size-20 items-center justify-center rounded-full bg-emerald-100 animate-in zoom-in-50 duration-700 dark:bg-emerald-900/40">
          <CheckCircle2 className="size-11 text-emerald-600" aria-hidden />
        </div>
        <div className="space-y-2">
          <h1 className="text-2xl font-semibold">Setup completed successfully</h1>
          <p className="text-sm text-muted-foreground">
            Thank you for setting up Korvinel Gaming. Your local POS is ready to use.
          </p>
        </div>
        <div className="space-y-3 rounded-lg border p-4 text-left text-sm">
          <p className="font-medium">Your admin login details</p>
          <div className="flex justify-between gap-4">
            <span className="text-muted-foreground">Username</span>
            <span className="font-semibold" data-testid="text-setup-username">
              {username}
            </span>
          </div>
          <div className="flex justify-between gap-4">
            <span className="text-muted-foreground">Password</span>
            <span className="font-semibold">The password you created</span>
          </div>
        </div>
        <p className="text-xs text-muted-foreground">
          You will be taken to the login page automatically.
        </p>
        <Button
          className="w-full"
          data-testid="button-continue-to-login"
          {...toastKeepClear}
          onClick={go}
        >
          Continue to Login
        </Button>
      </div>
    </div>
  );
}
