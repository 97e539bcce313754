// The dialog that puts trackable catalogue items into inventory. It stays
// open so that several items can be added one after another.

import type { FoodItem } from "@/data/records";
import { Button } from "@/ui/button";
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from "@/ui/dialog";

export function AddFromFoodDialog({
  open,
  onOpenChange,
  addable,
  onAdd,
  adding,
}: {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  addable: readonly FoodItem[];
  onAdd: (item: FoodItem) => void;
  adding: boolean;
}) {
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent data-testid="dialog-add-from-food" className="max-h-[90vh] overflow-y-auto">
        <DialogHeader>
          <DialogTitle>Add Items to Inventory</DialogTitle>
          <DialogDescription>
            Select items from the Food catalog to add to your inventory
          </DialogDescription>
        </DialogHeader>
        {addable.length === 0 ? (
          <div className="py-6 text-center text-muted-foreground">
            <p>All food items are already in inventory!</p>
            <p className="text-sm">Create new items in the Food page first.</p>
          </div>
        ) : (
          <ul className="space-y-2">
            {addable.map((item) => (
              <li
                key={item.id}
                className="flex items-center justify-between gap-3 rounded-md border p-3"
                data-testid={`item-available-${item.id}`}
              >
                <div className="min-w-0">
                  <p
                    className="truncate font-medium"
                    data-testid={`text-available-name-${item.id}`}
                  >
                    {item.name}
                  </p>
                  <p className="text-sm text-muted-foreground">
                    <span data-testid={`text-available-price-${item.id}`}>₹{item.price}</span>
                    {" · "}Trackable
                  </p>
                </div>
                <Button
                  size="sm"
                  disabled={adding}
                  onClick={() => onAdd(item)}
                  data-testid={`button-add-to-inventory-${item.id}`}
                >
                  Add
                </Button>
              </li>
            ))}
          </ul>
        )}
        <DialogFooter>
          <Button
            variant="outline"
            onClick={() => onOpenChange(false)}
            data-testid="button-close-add-dialog"
          >
            Close
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
