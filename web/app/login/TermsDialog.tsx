import { Dialog, DialogContent, DialogHeader, DialogTitle } from "@/ui/dialog";
import { CustomerTermsText } from "./CustomerTermsText";
import { ScrollArea } from "@/ui/scroll-area";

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
        <ScrollArea className="h-[60vh] pr-4">
          <CustomerTermsText />
        </ScrollArea>
      </DialogContent>
    </Dialog>
  );
}
