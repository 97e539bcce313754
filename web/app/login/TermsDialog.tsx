import { Dialog, DialogContent, DialogHeader, DialogTitle } from "@/ui/dialog";
import { CustomerTermsText } from "./CustomerTermsText";

export function TermsDialog({
  open,
  onOpenChange,
}: {
  open: boolean;
  onOpenChange: (open: boolean) => void;
}) {
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent className="max-h-[80vh] max-w-4xl" data-testid="dialog-terms">
        <DialogHeader>
          <DialogTitle>Terms and Conditions</DialogTitle>
        </DialogHeader>
        <div className="h-[60vh] overflow-y-auto pr-4">
          <CustomerTermsText />
        </div>
      </DialogContent>
    </Dialog>
  );
}
