import { useMemo, useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { AlertTriangle, Minus, Plus } from "lucide-react";
import { queryKeys } from "@/data/queryKeys";
import { useAfterFirstPaint } from "@/shared/useAfterFirstPaint";
import type { FoodItem, FoodOrderLine } from "@/data/records";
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
import { mergeClassNames } from "@/ui/merge-class-names";
import {
  canIncrease,
  choiceTotal,
  chosenQuantity,
  decrease,
  increase,
  isLowStock,
  isMadeToOrder,
  isOutOfStock,
} from "./foodChoice";

export interface AddFoodToBookingDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  bookingId: string;
  seatName: string;
  customerName: string;
  /** Adds the lines; a rejection keeps the dialog open with its choice. */
  onConfirm: (bookingId: string, lines: FoodOrderLine[]) => Promise<unknown>;
}

const rupees = (n: number) => `₹${Math.round(n)}`;

function StockLine({ item }: { item: FoodItem }) {
  if (isMadeToOrder(item)) return <span className="text-green-600">Available - Made to Order</span>;
  if (isOutOfStock(item)) {
    return (
      <span className="inline-flex items-center gap-1 text-destructive">
        <AlertTriangle className="h-3 w-3" /> Unavailable - Out of Stock
      </span>
    );
  }
  return (
    <span>
      {item.currentStock}/{item.currentStock + (item.inInventory ? 1 : 0)}{" "}
      {isLowStock(item) ? (
        <span className="text-orange-500">Low Stock</span>
      ) : (
        <span className="text-green-600">Available</span>
      )}
    </span>
  );
}

/**
 * The items matching the search, each with its stock and its count in the
 * choice. Drawn only while the dialog's content is, so the closed dialog on
 * the dashboard builds nothing for the catalogue.
 */
function FoodChoices({
  items,
  search,
  lines,
  onChange,
}: {
  items: FoodItem[] | undefined;
  search: string;
  lines: FoodOrderLine[];
  onChange: (update: (current: FoodOrderLine[]) => FoodOrderLine[]) => void;
}) {
  const shown = useMemo(
    () =>
      (Array.isArray(items) ? items : []).filter((item) =>
        item.name.toLowerCase().includes(search.toLowerCase()),
      ),
    [items, search],
  );
  return (
    <div className="max-h-72 space-y-2 overflow-y-auto">
      {shown.map((item) => {
        const quantity = chosenQuantity(lines, item.id);
        const out = isOutOfStock(item);
        return (
          <div
            key={item.id}
            data-testid={`food-item-${item.id}`}
            className={mergeClassNames(
              "flex items-center gap-3 rounded-lg border p-2",
              out && "border-destructive/40 bg-destructive/10",
            )}
          >
            <div className="flex-1">
              <div className="font-medium">{item.name}</div>
              <div className="text-sm">₹{item.price}</div>
              <div className="text-xs" data-testid={`stock-status-${item.id}`}>
                <StockLine item={item} />
              </div>
            </div>
            <Button
              size="icon"
              variant="outline"
              aria-label={`Fewer ${item.name}`}
              data-testid={`button-decrease-${item.id}`}
              disabled={out || quantity === 0}
              onClick={() => onChange((current) => decrease(current, item.id))}
            >
              <Minus />
            </Button>
            <span className="w-6 text-center" data-testid={`quantity-${item.id}`}>
              {quantity}
            </span>
            <Button
              size="icon"
              variant="outline"
              aria-label={`More ${item.name}`}
              data-testid={`button-increase-${item.id}`}
              disabled={out || !canIncrease(lines, item)}
              onClick={() => onChange((current) => increase(current, item))}
            >
              <Plus />
            </Button>
          </div>
        );
      })}
    </div>
  );
}

export function AddFoodToBookingDialog({
  open,
  onOpenChange,
  bookingId,
  seatName,
  customerName,
  onConfirm,
}: AddFoodToBookingDialogProps) {
  // Read once the page around the closed dialog has been drawn, or when it opens.
  const readItems = useAfterFirstPaint() || open;
  const { data: items } = useQuery<FoodItem[]>({
    queryKey: queryKeys.foodItems,
    enabled: readItems,
  });
  const [search, setSearch] = useState("");
  const [lines, setLines] = useState<FoodOrderLine[]>([]);
  const [saving, setSaving] = useState(false);
  const total = choiceTotal(lines);

  const close = () => {
    setLines([]);
    setSearch("");
    onOpenChange(false);
  };

  const confirm = async () => {
    setSaving(true);
    try {
      await onConfirm(bookingId, lines);
      close();
    } catch {
      // The caller has shown why; the choice stays for another try.
    } finally {
      setSaving(false);
    }
  };

  return (
    <Dialog open={open} onOpenChange={(next) => (next ? onOpenChange(true) : close())}>
      <DialogContent data-testid="dialog-add-food-to-booking" className="max-w-2xl">
        <DialogHeader>
          <DialogTitle>Add Food to Booking</DialogTitle>
          <DialogDescription>
            {seatName} - {customerName}
          </DialogDescription>
        </DialogHeader>
        <div className="space-y-1">
          <Label htmlFor="search-food">Search Food Items</Label>
          <Input
            id="search-food"
            data-testid="input-search-food"
            placeholder="Search for food items..."
            value={search}
            onChange={(e) => setSearch(e.target.value)}
          />
        </div>
        <FoodChoices items={items} search={search} lines={lines} onChange={setLines} />
        {lines.length > 0 && (
          <div className="space-y-1 rounded-lg border p-3">
            <div className="font-semibold">Selected Items</div>
            {lines.map((line, index) => (
              <div
                key={line.foodId}
                className="flex justify-between text-sm"
                data-testid={`selected-item-${index}`}
              >
                <span>
                  {line.foodName} × {line.quantity ?? 1}
                </span>
                <span>{rupees((Number(line.price) || 0) * (line.quantity ?? 1))}</span>
              </div>
            ))}
            <div className="flex justify-between border-t pt-1 font-semibold">
              <span>Total:</span>
              <span data-testid="text-total-amount">{rupees(total)}</span>
            </div>
          </div>
        )}
        <DialogFooter>
          <Button variant="outline" data-testid="button-cancel-add-food-booking" onClick={close}>
            Cancel
          </Button>
          <Button
            data-testid="button-confirm-add-food-booking"
            disabled={lines.length === 0 || saving}
            onClick={() => void confirm()}
          >
            Add Food ({rupees(total)})
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
