import { Input } from "@/ui/input";
import { Label } from "@/ui/label";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "@/ui/tabs";
import {
  memberNumber,
  phoneDigits,
  phoneWhileTyping,
  type SeatDetails,
  type SeatSelection,
} from "./AddBookingDialogModel";
import type { BookingMode } from "./AddBookingDialogRequest";

/** One tab per chosen seat with its customer name and WhatsApp number. */
export function CustomerDetailsSection({
  category,
  selection,
  mode,
  required,
  focusedPhone,
  onFocusedPhoneChange,
  onActiveTabChange,
  onDetailsChange,
}: {
  category: string;
  selection: SeatSelection;
  mode: BookingMode;
  required: { names: number[]; phone: number | null };
  focusedPhone: number | null;
  onFocusedPhoneChange: (seat: number | null) => void;
  onActiveTabChange: (seat: number) => void;
  onDetailsChange: (seat: number, patch: Partial<SeatDetails>) => void;
}) {
  if (selection.seats.length === 0) return null;
  return (
    <div className="space-y-2">
      <Label>
        {mode === "group" ? "Group Members by Device" : "Customer Details for Each Device"}
      </Label>
      <Tabs
        value={String(selection.activeTab ?? selection.seats[0])}
        onValueChange={(value) => onActiveTabChange(Number(value))}
      >
        <TabsList className="flex-wrap">
          {selection.seats.map((seat) => (
            <TabsTrigger key={seat} value={String(seat)} data-testid={`tab-device-${seat}`}>
              {category}-{seat}
            </TabsTrigger>
          ))}
        </TabsList>
        {selection.seats.map((seat) => {
          const details = selection.details[seat] ?? { name: "", phone: "" };
          const member = mode === "group" && seat !== selection.owner;
          const nameRequired = required.names.includes(seat);
          const phoneRequired = required.phone === seat;
          const digits = details.phone;
          return (
            <TabsContent key={seat} value={String(seat)} className="space-y-3">
              <div className="space-y-1">
                <Label>Customer Name{nameRequired ? " *" : ""}</Label>
                <Input
                  data-testid={`input-customer-name-${seat}`}
                  placeholder={
                    member
                      ? details.name === ""
                        ? `Member ${memberNumber(selection, seat)}`
                        : "Auto-filled member name"
                      : "Enter customer name"
                  }
                  value={details.name}
                  onChange={(e) => onDetailsChange(seat, { name: e.target.value })}
                />
              </div>
              <div className="space-y-1">
                <Label>WhatsApp Number{phoneRequired ? " *" : ""}</Label>
                <Input
                  data-testid={`input-whatsapp-${seat}`}
                  placeholder="xxxxx xxxxx"
                  inputMode="numeric"
                  value={
                    focusedPhone === seat
                      ? phoneWhileTyping(digits)
                      : digits === ""
                        ? ""
                        : "xxxxx xxxxx"
                  }
                  onFocus={() => onFocusedPhoneChange(seat)}
                  onBlur={() => onFocusedPhoneChange(null)}
                  onChange={(e) => onDetailsChange(seat, { phone: phoneDigits(e.target.value) })}
                />
                <p className="text-xs text-muted-foreground">{digits.length}/10</p>
                {digits.length > 0 && digits.length < 10 && (
                  <p className="text-xs text-destructive">
                    Please enter all 10 digits ({10 - digits.length} more needed)
                  </p>
                )}
                {digits.length === 10 && (
                  <p className="text-xs text-chart-2">Valid Indian mobile number</p>
                )}
                {phoneRequired && digits === "" && mode === "group" && (
                  <p className="text-xs text-destructive">
                    Required for the selected group owner PC
                  </p>
                )}
              </div>
            </TabsContent>
          );
        })}
      </Tabs>
    </div>
  );
}
