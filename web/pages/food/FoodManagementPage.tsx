// "Food Management": the café's menu as cards, with add, edit and delete.
// Writes go through the local API, which records their activity entries.

import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { Calendar, Package, Pencil, Plus, Trash2, UtensilsCrossed } from "lucide-react";
import { useCallback, useMemo, useState } from "react";
import { tourTarget } from "@/app/tourTarget";
import { apiRequest } from "@/data/apiRequest";
import { queryKeys } from "@/data/queryKeys";
import type { FoodItem } from "@/data/records";
import { markStale, staleAfter } from "@/data/staleAfterWrite";
import { errorMessage } from "@/shared/errorMessage";
import { formatExpiryDay } from "@/shared/expiryDay";
import { Button } from "@/ui/button";
import { Card, CardContent } from "@/ui/card";
import { ConfirmDialog } from "@/ui/confirm-dialog";
import { FormDialog } from "@/ui/form-dialog";
import { gridRows, useGridColumns } from "@/ui/grid-columns";
import { listItemPlace } from "@/ui/row-places";
import { toast } from "@/ui/toast-store";
import { useVirtualRows } from "@/ui/virtual-rows";
import { VirtualStack } from "@/ui/virtual-stack";
import {
  emptyFoodForm,
  foodFormError,
  foodItemFields,
  formFromItem,
  newFoodItemBody,
  type FoodForm,
} from "./foodForm";
import { addFormTestIds, editFormTestIds, FoodItemFormFields } from "./FoodItemFormFields";

const EMPTY_ITEMS: FoodItem[] = [];

// The menu's grid is drawn a row of cards at a time, so that a long menu has
// only the rows near the screen in the document; a row is about this high
// with the gap below it.
const GRID_CLASSES = "grid gap-4 sm:grid-cols-2 lg:grid-cols-3 xl:grid-cols-4";
const foodRowHeight = () => 150;

function showError(error: unknown): void {
  toast({
    title: "Error",
    description: errorMessage(error, String(error)),
    variant: "destructive",
  });
}

function FoodCard({
  item,
  place,
  count,
  onEdit,
  onDelete,
}: {
  item: FoodItem;
  /** Where the card stands in the menu (0 the first) of `count` cards. */
  place: number;
  count: number;
  onEdit: (item: FoodItem) => void;
  onDelete: (item: FoodItem) => void;
}) {
  const hasCost = item.costPrice !== null && item.costPrice !== "";
  return (
    <Card data-testid={`card-food-${item.id}`} {...listItemPlace(place, count)}>
      <CardContent className="space-y-3 p-4">
        <div className="flex items-start justify-between gap-2">
          <div className="flex min-w-0 items-start gap-3">
            <UtensilsCrossed className="mt-1 h-5 w-5 shrink-0 text-primary" aria-hidden />
            <div className="min-w-0">
              <h3 className="truncate font-semibold" data-testid={`text-food-name-${item.id}`}>
                {item.name}
              </h3>
              <p className="text-lg font-bold" data-testid={`text-food-price-${item.id}`}>
                ₹{item.price}
              </p>
              {hasCost && (
                <p
                  className="text-xs text-muted-foreground"
                  data-testid={`text-food-cost-${item.id}`}
                >
                  Cost: ₹{item.costPrice} | Profit: ₹
                  {(Number(item.price) - Number(item.costPrice)).toFixed(2)}
                </p>
              )}
            </div>
          </div>
          <div className="flex shrink-0 gap-1">
            <Button
              size="icon"
              variant="ghost"
              aria-label={`Edit ${item.name}`}
              onClick={() => onEdit(item)}
              data-testid={`button-edit-food-${item.id}`}
            >
              <Pencil className="h-4 w-4" />
            </Button>
            <Button
              size="icon"
              variant="ghost"
              aria-label={`Delete ${item.name}`}
              onClick={() => onDelete(item)}
              data-testid={`button-delete-food-${item.id}`}
            >
              <Trash2 className="h-4 w-4 text-destructive" />
            </Button>
          </div>
        </div>
        <div className="flex flex-wrap items-center gap-3 text-sm text-muted-foreground">
          <span className="flex items-center gap-1" data-testid={`text-food-category-${item.id}`}>
            {item.category === "trackable" ? (
              <>
                <Package className="h-4 w-4" aria-hidden />
                Trackable
              </>
            ) : (
              "Made to Order"
            )}
          </span>
          {item.expiryDate && (
            <span className="flex items-center gap-1" data-testid={`text-food-expiry-${item.id}`}>
              <Calendar className="h-4 w-4" aria-hidden />
              {formatExpiryDay(item.expiryDate)}
            </span>
          )}
        </div>
      </CardContent>
    </Card>
  );
}

export function FoodManagementPage() {
  const queryClient = useQueryClient();
  const itemsQuery = useQuery<FoodItem[]>({ queryKey: queryKeys.foodItems });
  const items = itemsQuery.data ?? EMPTY_ITEMS;

  const [form, setForm] = useState<FoodForm>(emptyFoodForm);
  const [addOpen, setAddOpen] = useState(false);
  const [editing, setEditing] = useState<FoodItem | null>(null);
  const [deleting, setDeleting] = useState<FoodItem | null>(null);

  const grid = useGridColumns<HTMLDivElement>("food-menu");
  const rows = useMemo(() => gridRows(items, grid.columns), [items, grid.columns]);
  const getItemKey = useCallback((index: number) => rows[index]?.[0]?.id ?? index, [rows]);
  const drawn = useVirtualRows<HTMLDivElement>({
    count: rows.length,
    estimateSize: foodRowHeight,
    getItemKey,
    // A row holds up to four cards.
    overscan: 2,
    keepAs: "food-menu",
  });

  const refresh = () => markStale(queryClient, staleAfter.foodOrStock);

  const addMutation = useMutation({
    mutationFn: (current: FoodForm) =>
      apiRequest("POST", "/api/food-items", newFoodItemBody(current)),
    onSuccess: async () => {
      toast({ title: "Food Item Added", description: "New item has been added to the menu" });
      setAddOpen(false);
      setForm(emptyFoodForm);
      await refresh();
    },
    onError: showError,
  });

  const editMutation = useMutation({
    mutationFn: ({ id, current }: { id: string; current: FoodForm }) =>
      apiRequest("PATCH", `/api/food-items/${encodeURIComponent(id)}`, foodItemFields(current)),
    onSuccess: async () => {
      toast({ title: "Food Item Updated", description: "Item has been updated successfully" });
      setEditing(null);
      await refresh();
    },
    onError: showError,
  });

  const deleteMutation = useMutation({
    mutationFn: (id: string) => apiRequest("DELETE", `/api/food-items/${encodeURIComponent(id)}`),
    onSuccess: async () => {
      toast({
        title: "Food Item Deleted",
        description: "Item has been removed from the menu",
        variant: "destructive",
      });
      setDeleting(null);
      await refresh();
    },
    onError: showError,
  });

  const changeForm = (changes: Partial<FoodForm>) => setForm((f) => ({ ...f, ...changes }));

  /** Runs the form check; true when the form may be sent. */
  const checkForm = (): boolean => {
    const error = foodFormError(form);
    if (error) toast({ title: "Error", description: error, variant: "destructive" });
    return error === null;
  };

  if (itemsQuery.isPending) {
    return (
      <div className="space-y-2 p-6" data-testid="page-food">
        <h1 className="text-3xl font-bold">Food Management</h1>
        <p className="text-muted-foreground">Loading food items...</p>
      </div>
    );
  }

  return (
    <div className="space-y-6 p-6" data-testid="page-food">
      <div className="flex flex-wrap items-center justify-between gap-4">
        <div>
          <h1 className="text-3xl font-bold">Food Management</h1>
          <p className="text-muted-foreground">Manage food items available for customers</p>
        </div>
        <Button
          onClick={() => {
            setForm(emptyFoodForm);
            setAddOpen(true);
          }}
          data-testid="button-add-food"
          {...tourTarget("add-food-button")}
        >
          <Plus className="mr-2 h-4 w-4" />
          Add Food Item
        </Button>
      </div>

      <div {...tourTarget("food-items-grid")}>
        <div ref={grid.probeRef} aria-hidden="true" className={GRID_CLASSES} />
        <VirtualStack
          drawn={drawn}
          count={rows.length}
          rowClass={GRID_CLASSES}
          gapClass="pb-4"
          role="list"
        >
          {(index) =>
            rows[index]!.map((item, column) => (
              <FoodCard
                key={item.id}
                item={item}
                place={index * grid.columns + column}
                count={items.length}
                onEdit={(chosen) => {
                  setForm(formFromItem(chosen));
                  setEditing(chosen);
                }}
                onDelete={setDeleting}
              />
            ))
          }
        </VirtualStack>
      </div>

      <FormDialog
        open={addOpen}
        onOpenChange={setAddOpen}
        title="Add Food Item"
        description="Add a new item to the food menu"
        testId="dialog-add-food"
        className="max-h-[90vh] overflow-y-auto"
        cancelTestId="button-cancel-add-food"
        submitLabel="Add Item"
        pendingLabel="Adding..."
        pending={addMutation.isPending}
        onSubmit={() => checkForm() && addMutation.mutate(form)}
        submitTestId="button-confirm-add-food"
      >
        <FoodItemFormFields form={form} onChange={changeForm} testIds={addFormTestIds} />
      </FormDialog>

      <FormDialog
        open={editing !== null}
        onOpenChange={(open) => !open && setEditing(null)}
        title="Edit Food Item"
        description="Update the food item details"
        testId="dialog-edit-food"
        className="max-h-[90vh] overflow-y-auto"
        cancelTestId="button-cancel-edit-food"
        submitLabel="Update Item"
        pendingLabel="Updating..."
        pending={editMutation.isPending}
        onSubmit={() =>
          editing && checkForm() && editMutation.mutate({ id: editing.id, current: form })
        }
        submitTestId="button-confirm-edit-food"
      >
        <FoodItemFormFields form={form} onChange={changeForm} testIds={editFormTestIds} />
      </FormDialog>

      <ConfirmDialog
        open={deleting !== null}
        onOpenChange={(open) => !open && setDeleting(null)}
        title="Delete Food Item"
        description={
          <>
            Are you sure you want to delete &quot;{deleting?.name}&quot;? This action cannot be
            undone.
          </>
        }
        testId="dialog-delete-food"
        cancelTestId="button-cancel-delete-food"
        destructive
        confirmLabel="Delete"
        pendingLabel="Deleting..."
        pending={deleteMutation.isPending}
        onConfirm={() => deleting && deleteMutation.mutate(deleting.id)}
        confirmTestId="button-confirm-delete-food"
      />
    </div>
  );
}
