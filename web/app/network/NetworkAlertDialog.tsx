import { AlertCircle, RefreshCw, WifiOff } from "lucide-react";
import { Button } from "@/ui/button";
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from "@/ui/dialog";
import { toastKeepClear } from "@/ui/toast-placement";

export function NetworkAlertDialog({
  open,
  onRefresh,
  onDismiss,
}: {
  open: boolean;
  onRefresh: () => void;
  onDismiss: () => void;
}) {
  return (
    <Dialog
      open={open}
      onOpenChange={(next) => {
        if (!next) onDismiss();
      }}
    >
      <DialogContent
        data-testid="dialog-network-alert"
        className="max-w-md border-red-500/50 bg-gradient-to-br from-red-50 to-orange-50 dark:from-red-950/20 dark:to-orange-950/20"
        onPointerDownOutside={(event) => event.preventDefault()}
        onInteractOutside={(event) => event.preventDefault()}
      >
        <div className="mx-auto flex h-16 w-16 items-center justify-center rounded-full bg-red-100 dark:bg-red-900/40">
          <WifiOff className="h-8 w-8 text-red-600" />
        </div>
        <DialogHeader>
          <DialogTitle className="flex items-center gap-2 text-red-600">
            <AlertCircle className="h-5 w-5" />
            Internet Required
          </DialogTitle>
          <DialogDescription>
            This POS needs an internet connection to continue. Please connect this computer to the
            internet, then try again.
          </DialogDescription>
        </DialogHeader>
        <ul className="list-disc space-y-1 pl-6 text-sm text-muted-foreground">
          <li>Check Wi-Fi or Ethernet on this computer</li>
          <li>Confirm that your internet connection is working</li>
          <li>Press Try Again after reconnecting</li>
        </ul>
        <Button
          data-testid="button-refresh-page"
          {...toastKeepClear}
          onClick={onRefresh}
          className="w-full bg-red-600 text-white hover:bg-red-700"
        >
          <RefreshCw />
          Try Again
        </Button>
      </DialogContent>
    </Dialog>
  );
}
