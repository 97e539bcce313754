import { Download, X } from "lucide-react";
import { useEffect, useState } from "react";
import { Button } from "@/ui/button";
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from "@/ui/dialog";
import { usePwaInstall } from "./usePwaInstall";

export const INSTALL_PROMPT_DELAY_MS = 2000;
export const INSTALL_DISMISSED_KEY = "installPromptDismissed";

function wasDismissed(): boolean {
  try {
    return window.sessionStorage.getItem(INSTALL_DISMISSED_KEY) !== null;
  } catch {
    return false;
  }
}

const POINTS: Array<[title: string, text: string]> = [
  ["Launch from home screen", "Access instantly without opening your browser"],
  ["Works offline", "Continue managing bookings even without internet"],
  ["Full-screen experience", "App-like interface for better productivity"],
];

/** Offers to install the page as an application where the web view supports it. */
export function InstallPrompt({ onClose }: { onClose?: () => void }) {
  const { isInstalled, canInstall, promptToInstall } = usePwaInstall();
  const [dismissed, setDismissed] = useState(wasDismissed);
  const [open, setOpen] = useState(false);

  useEffect(() => {
    if (!canInstall || dismissed) return;
    const timer = setTimeout(() => setOpen(true), INSTALL_PROMPT_DELAY_MS);
    return () => clearTimeout(timer);
  }, [canInstall, dismissed]);

  if (isInstalled || dismissed || !canInstall) return null;

  const dismiss = () => {
    setOpen(false);
    setDismissed(true);
    try {
      window.sessionStorage.setItem(INSTALL_DISMISSED_KEY, "true");
    } catch {
      // Session storage unavailable: the prompt simply returns next time.
    }
    onClose?.();
  };

  const install = async () => {
    if (await promptToInstall()) {
      setOpen(false);
      onClose?.();
    }
  };

  return (
    <Dialog open={open} onOpenChange={(next) => (next ? setOpen(true) : dismiss())}>
      <DialogContent className="max-w-md" data-testid="dialog-install-prompt">
        <DialogHeader>
          <DialogTitle className="flex items-center gap-2">
            <Download className="h-5 w-5" />
            Add to Home Screen
          </DialogTitle>
          <DialogDescription>
            Install Korvinel Gaming Admin Panel on your device for quick and easy access. Works
            offline and feels like a native app!
          </DialogDescription>
        </DialogHeader>
        <ol className="space-y-3">
          {POINTS.map(([title, text], index) => (
            <li key={title} className="flex gap-3">
              <span className="flex h-6 w-6 shrink-0 items-center justify-center rounded-full bg-primary/10 text-xs font-bold text-primary">
                {index + 1}
              </span>
              <div>
                <p className="text-sm font-medium">{title}</p>
                <p className="text-xs text-muted-foreground">{text}</p>
              </div>
            </li>
          ))}
        </ol>
        <div className="flex gap-2">
          <Button
            variant="outline"
            className="flex-1"
            data-testid="button-dismiss-install"
            onClick={dismiss}
          >
            <X />
            Not Now
          </Button>
          <Button
            className="flex-1 bg-gradient-to-r from-violet-600 to-pink-600 text-white"
            data-testid="button-install-app"
            onClick={() => void install()}
          >
            <Download />
            Install App
          </Button>
        </div>
      </DialogContent>
    </Dialog>
  );
}
