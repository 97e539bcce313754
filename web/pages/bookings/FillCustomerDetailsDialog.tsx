import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/data/apiRequest";
import { markStale, staleAfter } from "@/data/staleAfterWrite";
import { errorMessage } from "@/shared/errorMessage";
import { Button } from "@/ui/button";
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from "@/ui/dialog";
import { Input } from "@/ui/input";
import { Label } from "@/ui/label";
import { toast } from "@/ui/toast-store";
import { isAcceptedWhatsapp, whatsappDigits, whatsappHint } from "./whatsappDigits";

/** Names a booking that was made for "Pending customer". */
export function FillCustomerDetailsDialog({
  bookingId,
  onClose,
}: {
  /** The booking to name; the dialog is open while it is set. */
  bookingId: string | null;
  onClose: () => void;
}) {
  const queryClient = useQueryClient();
  const [name, setName] = useState("");
  const [phone, setPhone] = useState("");
  const [saving, setSaving] = useState(false);
  const hint = whatsappHint(phone);

  const close = () => {
    setName("");
    setPhone("");
    onClose();
  };

  const save = async () => {
    if (!bookingId || name.trim() === "" || !isAcceptedWhatsapp(phone)) return;
    setSaving(true);
    try {
      await apiRequest("PATCH", `/api/bookings/${bookingId}`, {
        customerName: name.trim(),
        whatsappNumber: phone.trim() === "" ? null : phone.trim(),
      });
      close();
      await markStale(queryClient, staleAfter.bookingWrite);
      toast({ title: "Customer details saved", description: "The booking details were updated." });
    } catch (error) {
      toast({
        title: "Update failed",
        description: errorMessage(error, "Could not save customer details"),
        variant: "destructive",
      });
    } finally {
      setSaving(false);
    }
  };

  return (
    <Dialog open={bookingId !== null} onOpenChange={(open) => !open && close()}>
      <DialogContent data-testid="dialog-fill-customer-details">
        <DialogHeader>
          <DialogTitle>Fill customer details</DialogTitle>
          <DialogDescription>
            Add the name and optional WhatsApp number for this upcoming booking.
          </DialogDescription>
        </DialogHeader>
        <div className="space-y-3">
          <div className="space-y-1">
            <Label htmlFor="fill-customer-name">Customer name</Label>
            <Input
              id="fill-customer-name"
              data-testid="input-fill-customer-name"
              placeholder="Enter customer name"
              value={name}
              onChange={(e) => setName(e.target.value)}
            />
          </div>
          <div className="space-y-1">
            <Label htmlFor="fill-customer-phone">WhatsApp number</Label>
            <Input
              id="fill-customer-phone"
              data-testid="input-fill-customer-whatsapp"
              inputMode="numeric"
              placeholder="xxxxx xxxxx"
              value={phone}
              onChange={(e) => setPhone(whatsappDigits(e.target.value))}
            />
            <div className="flex justify-between text-xs text-muted-foreground">
              <span data-testid="text-fill-customer-hint">{hint ?? ""}</span>
              <span>{phone.length}/10</span>
            </div>
          </div>
        </div>
        <DialogFooter>
          <Button variant="outline" onClick={close} data-testid="button-cancel-fill-details">
            Cancel
          </Button>
          <Button
            data-testid="button-save-fill-details"
            disabled={name.trim() === "" || !isAcceptedWhatsapp(phone) || saving}
            onClick={() => void save()}
          >
            Save details
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
