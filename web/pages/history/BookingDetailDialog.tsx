// The detail dialog of one day's bookings of a customer or group: seats and
// times, promotions, food lines, the grand total and how each was paid.

import { Gift, Percent } from "lucide-react";
import type { BookingHistoryEntry } from "@/data/records";
import { readFoodLines } from "@/data/storage/foodLines";
import { Badge } from "@/ui/badge";
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from "@/ui/dialog";
import { Table, TableBody, TableCell, TableHead, TableHeader, TableRow } from "@/ui/table";
import { clockText, dayText, entryTotal, historyDuration, rupees } from "./bookingHistoryView";

function discountSaved(entry: BookingHistoryEntry): string {
  const details = entry.promotionDetails;
  if (details && typeof details === "object" && "discountAmount" in details) {
    const amount = (details as { discountAmount?: unknown }).discountAmount;
    if (amount !== undefined && amount !== null && amount !== "") return `Saved ₹${String(amount)}`;
  }
  return "-";
}

const methodLabel = (method: string) =>
  method === "cash" ? "Cash" : method === "card" ? "Card" : "UPI/Online";

function Field({
  label,
  value,
  testId,
}: {
  label: string;
  value: React.ReactNode;
  testId?: string;
}) {
  return (
    <div>
      <p className="text-xs text-muted-foreground">{label}</p>
      <div className="font-medium" data-testid={testId}>
        {value}
      </div>
    </div>
  );
}

export function BookingDetailDialog({
  entries,
  onClose,
}: {
  entries: BookingHistoryEntry[] | null;
  onClose: () => void;
}) {
  const list = entries ?? [];
  const first = list[0];
  const withPhone = list.find((e) => Boolean(e.whatsappNumber));
  const promoted = list.filter((e) => e.discountApplied || e.bonusHoursApplied);
  const withFood = list
    .map((entry, index) => ({ entry, index, lines: readFoodLines(entry.foodOrders) }))
    .filter((item) => item.lines.length > 0);
  const grandTotal = list.reduce((sum, e) => sum + entryTotal(e), 0);
  const split = list.some((e) => e.paymentMethod === "split");

  return (
    <Dialog open={entries !== null} onOpenChange={(open) => !open && onClose()}>
      <DialogContent
        className="max-h-[90vh] max-w-4xl overflow-y-auto"
        data-testid="dialog-booking-detail"
      >
        <DialogHeader>
          <DialogTitle>Booking Details</DialogTitle>
          <DialogDescription>Complete information for all bookings on this date</DialogDescription>
        </DialogHeader>
        {first && (
          <div className="space-y-6">
            <div className="grid grid-cols-2 gap-4 md:grid-cols-5">
              <Field
                label="Customer Name"
                value={(withPhone ?? first).customerName}
                testId="detail-customer-name"
              />
              <Field label="WhatsApp Number" value={withPhone?.whatsappNumber ?? "Not provided"} />
              <Field label="Date" value={dayText(first.startTime)} testId="detail-date" />
              <Field label="Total PCs" value={list.length} />
              <Field
                label="Status"
                value={<Badge className="bg-green-600 text-white">Completed</Badge>}
              />
            </div>

            <section>
              <h3 className="mb-2 font-semibold">Booking Information</h3>
              <Table>
                <TableHeader>
                  <TableRow>
                    <TableHead>Seat</TableHead>
                    <TableHead>Category</TableHead>
                    <TableHead>Start Time</TableHead>
                    <TableHead>End Time</TableHead>
                    <TableHead>Duration</TableHead>
                    <TableHead className="text-right">Price</TableHead>
                  </TableRow>
                </TableHeader>
                <TableBody>
                  {list.map((entry, i) => (
                    <TableRow key={entry.id}>
                      <TableCell data-testid={`detail-seat-${i}`}>{entry.seatName}</TableCell>
                      <TableCell>
                        <Badge variant="secondary">{entry.category}</Badge>
                      </TableCell>
                      <TableCell data-testid={`detail-start-${i}`}>
                        {clockText(entry.startTime)}
                      </TableCell>
                      <TableCell data-testid={`detail-end-${i}`}>
                        {clockText(entry.endTime)}
                      </TableCell>
                      <TableCell data-testid={`detail-duration-${i}`}>
                        {historyDuration(entry.startTime, entry.endTime)}
                      </TableCell>
                      <TableCell className="text-right" data-testid={`detail-price-${i}`}>
                        ₹{entry.price}
                      </TableCell>
                    </TableRow>
                  ))}
                </TableBody>
              </Table>
            </section>

            {promoted.length > 0 && (
              <section>
                <h3 className="mb-2 font-semibold">Promotions Applied</h3>
                <Table>
                  <TableHeader>
                    <TableRow>
                      <TableHead>Seat</TableHead>
                      <TableHead>Type</TableHead>
                      <TableHead>Details</TableHead>
                      <TableHead>Benefit</TableHead>
                    </TableRow>
                  </TableHeader>
                  <TableBody>
                    {promoted.flatMap((entry) => [
                      entry.discountApplied && (
                        <TableRow key={`${entry.id}-discount`}>
                          <TableCell>{entry.seatName}</TableCell>
                          <TableCell>
                            <Badge className="bg-green-600 text-white">
                              <Percent className="mr-1 h-3 w-3" /> Discount
                            </Badge>
                          </TableCell>
                          <TableCell>
                            {entry.manualDiscountPercentage !== null
                              ? `${entry.manualDiscountPercentage}% off`
                              : "Applied"}
                          </TableCell>
                          <TableCell>{discountSaved(entry)}</TableCell>
                        </TableRow>
                      ),
                      entry.bonusHoursApplied && (
                        <TableRow key={`${entry.id}-bonus`}>
                          <TableCell>{entry.seatName}</TableCell>
                          <TableCell>
                            <Badge className="bg-yellow-500 text-white">
                              <Gift className="mr-1 h-3 w-3" /> Free Hours
                            </Badge>
                          </TableCell>
                          <TableCell>
                            {entry.manualFreeHours ? `+${entry.manualFreeHours}` : "Applied"}
                          </TableCell>
                          <TableCell>Extra Time</TableCell>
                        </TableRow>
                      ),
                    ])}
                  </TableBody>
                </Table>
              </section>
            )}

            {withFood.length > 0 && (
              <section>
                <h3 className="mb-2 font-semibold">Food Orders</h3>
                <Table>
                  <TableHeader>
                    <TableRow>
                      <TableHead>Seat</TableHead>
                      <TableHead>Item</TableHead>
                      <TableHead className="text-center">Quantity</TableHead>
                      <TableHead>Price</TableHead>
                      <TableHead>Total</TableHead>
                    </TableRow>
                  </TableHeader>
                  <TableBody>
                    {withFood.flatMap(({ entry, index, lines }) =>
                      lines.map((line, j) => (
                        <TableRow key={`${entry.id}-${j}`}>
                          <TableCell>{entry.seatName}</TableCell>
                          <TableCell data-testid={`detail-food-name-${index}-${j}`}>
                            {line.foodName ?? ""}
                          </TableCell>
                          <TableCell
                            className="text-center"
                            data-testid={`detail-food-quantity-${index}-${j}`}
                          >
                            {line.quantity}
                          </TableCell>
                          <TableCell>₹{line.price}</TableCell>
                          <TableCell data-testid={`detail-food-total-${index}-${j}`}>
                            ₹{(line.price * line.quantity).toFixed(2)}
                          </TableCell>
                        </TableRow>
                      )),
                    )}
                  </TableBody>
                </Table>
              </section>
            )}

            <div className="flex items-center justify-between rounded-lg bg-muted p-4">
              <span className="font-semibold">Grand Total</span>
              <span className="text-xl font-bold" data-testid="detail-grand-total">
                {rupees(grandTotal)}
              </span>
            </div>

            <section>
              <h3 className="mb-2 font-semibold">Payment Methods</h3>
              <div className="flex flex-wrap items-center gap-2">
                {split && <Badge className="bg-purple-600 text-white">Split Payment</Badge>}
                {list
                  .filter((e) => e.paymentMethod && e.paymentMethod !== "split")
                  .map((e) => (
                    <span key={e.id} className="flex items-center gap-1 text-sm">
                      {e.seatName}: <Badge variant="outline">{methodLabel(e.paymentMethod!)}</Badge>
                    </span>
                  ))}
              </div>
            </section>
          </div>
        )}
      </DialogContent>
    </Dialog>
  );
}
