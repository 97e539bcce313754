// "/suggestions": a visitor checks whether a seat is free right now.

import { useState } from "react";
import { AlertCircle, CheckCircle2, HelpCircle, Search } from "lucide-react";
import { queryKeys } from "@/data/queryKeys";
import { Badge } from "@/ui/badge";
import { Button } from "@/ui/button";
import { Card, CardContent, CardDescription, CardHeader, CardTitle } from "@/ui/card";
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from "@/ui/dialog";
import { Input } from "@/ui/input";
import { Label } from "@/ui/label";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/ui/select";
import {
  checkSeat,
  telLink,
  usePublicList,
  usePublicRecord,
  type PublicCenterInfo,
  type SeatAvailabilityEntry,
  type SeatCheck,
} from "./publicData";

export function ConsumerSuggestionsPage() {
  const seats = usePublicList<SeatAvailabilityEntry>(queryKeys.consumerSeatAvailability, true);
  const info = usePublicRecord<PublicCenterInfo>(queryKeys.consumerCenterInfo);
  const [type, setType] = useState("PC");
  const [text, setText] = useState("");
  const [result, setResult] = useState<SeatCheck | null>(null);
  const phone = String(info.record?.phone ?? "").trim();

  const check = () => {
    const outcome = checkSeat(seats.list, type, text);
    if (outcome) setResult(outcome);
  };

  return (
    <div className="mx-auto max-w-xl p-6">
      <Card>
        <CardHeader>
          <CardTitle className="flex items-center gap-2">
            <HelpCircle className="h-5 w-5" aria-hidden="true" />
            Suggestions
          </CardTitle>
          <CardDescription>
            Check a seat right now before contacting the café owner.
          </CardDescription>
        </CardHeader>
        <CardContent className="space-y-4">
          <div className="space-y-1">
            <Label>Type</Label>
            <Select value={type} onValueChange={setType}>
              <SelectTrigger data-testid="select-seat-type">
                <SelectValue />
              </SelectTrigger>
              <SelectContent>
                {seats.list.map((entry) => (
                  <SelectItem key={entry.category} value={String(entry.category)}>
                    {entry.category}
                  </SelectItem>
                ))}
              </SelectContent>
            </Select>
          </div>
          <div className="space-y-1">
            <Label htmlFor="seat-request">Seat number or request</Label>
            <Input
              id="seat-request"
              data-testid="input-seat-request"
              placeholder="Example: 30 or PC-30"
              value={text}
              onChange={(e) => setText(e.target.value)}
              onKeyDown={(e) => {
                if (e.key === "Enter") check();
              }}
            />
          </div>
          <Button
            data-testid="button-check-seat"
            disabled={seats.isLoading || seats.list.length === 0}
            onClick={check}
          >
            <Search className="mr-1 h-4 w-4" aria-hidden="true" />
            Check
          </Button>
          <p className="text-xs text-muted-foreground">
            Live availability counts only seats occupied right now. Future/upcoming reservations are
            not used in this card.
          </p>
        </CardContent>
      </Card>

      <Dialog open={result !== null} onOpenChange={(open) => !open && setResult(null)}>
        {result && (
          <DialogContent data-testid="dialog-seat-suggestion">
            <DialogHeader>
              <DialogTitle className="flex items-center gap-2">
                {result.available ? (
                  <CheckCircle2 className="h-5 w-5 text-green-500" aria-hidden="true" />
                ) : (
                  <AlertCircle className="h-5 w-5 text-purple-500" aria-hidden="true" />
                )}
                Seat suggestion
              </DialogTitle>
              <DialogDescription>
                {result.requested} is {result.available ? "available" : "not available"} right now.
              </DialogDescription>
            </DialogHeader>
            {!result.available && (
              <div className="rounded-md border p-3">
                <div className="mb-2 text-sm font-medium">Available alternatives</div>
                {result.alternatives.length === 0 ? (
                  <p className="text-sm text-muted-foreground">No seats are free at the moment.</p>
                ) : (
                  <div className="flex flex-wrap gap-1">
                    {result.alternatives.map((seat) => (
                      <Badge key={seat} variant="secondary">
                        {seat}
                      </Badge>
                    ))}
                  </div>
                )}
              </div>
            )}
            <p className="text-sm text-muted-foreground">
              For the most accurate availability and booking details, please contact the gaming café
              owner.
            </p>
            {phone && (
              <Button asChild className="w-full">
                <a href={telLink(phone)}>Contact café owner: {phone}</a>
              </Button>
            )}
          </DialogContent>
        )}
      </Dialog>
    </div>
  );
}
