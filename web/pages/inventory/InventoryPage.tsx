// "Inventory": the stocked catalogue items with their stock, warnings for low
// stock and near expiry, the reorder list, stock changes and the printed
// stock report. Reads and writes call the storage object directly.

import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import {
  AlertTriangle,
  Calendar,
  Download,
  Package,
  Plus,
  Trash2,
  TrendingDown,
  TrendingUp,
} from "lucide-react";
import { Fragment, useCallback, useMemo, useState } from "react";
import { useAuth } from "@/app/auth/AuthProvider";
import { getTime } from "@/app/clock/serverClock";
import { tourTarget } from "@/app/tourTarget";
import { queryKeys } from "@/data/queryKeys";
import type { FoodItem } from "@/data/records";
import { markStale, staleAfter } from "@/data/staleAfterWrite";
import { storage } from "@/data/storage";
import { formatExpiryDay } from "@/shared/expiryDay";
import { Alert, AlertDescription } from "@/ui/alert";
import { Button } from "@/ui/button";
import { Card, CardContent, CardHeader, CardTitle } from "@/ui/card";
import { ConfirmDialog } from "@/ui/confirm-dialog";
import { HEADER_ROW_PLACE, tableRowCount, tableRowPlace } from "@/ui/row-places";
import { Table, TableBody, TableCell, TableHead, TableHeader, TableRow } from "@/ui/table";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "@/ui/tabs";
import { toast } from "@/ui/toast-store";
import { useVirtualRows } from "@/ui/virtual-rows";
import { AddFromFoodDialog } from "./AddFromFoodDialog";
import {
  addableItems,
  formatProfitMargin,
  isLowStock,
  itemCountLabel,
  profitMargin,
  shownItems,
  showsExpiryMark,
  readStockQuantity,
  type InventoryTab,
} from "./inventoryRules";
import { buildInventoryReport, printInHiddenFrame } from "./inventoryReport";
import {
  applyStockChange,
  batchDetailsError,
  emptyStockForm,
  stockFormFor,
  type StockForm,
} from "./stockAdjustment";
import { StockDialog, type StockTarget } from "./StockDialog";

const EMPTY_ITEMS: FoodItem[] = [];

// Only the rows near the screen are drawn; a row is about this high.
const inventoryRowHeight = () => 61;

const loadCatalogue = () => storage.getAllFoodItems();
const loadInventory = () => storage.getInventoryItems();
const loadExpiring = async () =>
  (await storage.getExpiringItems(7)).filter((item) => item.category === "trackable");

const TABS: { value: InventoryTab; label: string }[] = [
  { value: "all", label: "All Items" },
  { value: "trackable", label: "Trackable Only" },
  { value: "made-to-order", label: "Made to Order" },
];

function failure(description: string): void {
  toast({ title: "Error", description, variant: "destructive" });
}

function InventoryRow({
  index,
  measure,
  item,
  now,
  onStock,
  onTakeOut,
}: {
  index: number;
  measure: (element: Element | null) => void;
  item: FoodItem;
  now: Date;
  onStock: (target: StockTarget) => void;
  onTakeOut: (item: FoodItem) => void;
}) {
  const trackable = item.category === "trackable";
  const low = isLowStock(item);
  const profit = profitMargin(item);
  return (
    <TableRow
      ref={measure}
      data-index={index}
      data-testid={`row-inventory-${item.id}`}
      {...tableRowPlace(index)}
    >
      <TableCell data-testid={`text-food-name-${item.id}`}>
        <div className="font-medium">{item.name}</div>
        <div className="text-sm text-muted-foreground">₹{item.price}</div>
        {item.expiryDate && showsExpiryMark(item, now) && (
          <div
            className="mt-1 flex items-center gap-1 text-xs text-orange-600 dark:text-orange-400"
            data-testid={`text-expiry-${item.id}`}
          >
            <Calendar className="h-3 w-3" aria-hidden />
            Expires: {formatExpiryDay(item.expiryDate)}
          </div>
        )}
      </TableCell>
      <TableCell>{trackable ? "Trackable" : "Made to Order"}</TableCell>
      <TableCell data-testid={`text-min-quantity-${item.id}`}>
        {trackable ? item.minStockLevel : "-"}
      </TableCell>
      <TableCell
        className={low ? "font-semibold text-destructive" : undefined}
        data-testid={`text-available-quantity-${item.id}`}
      >
        {trackable ? item.currentStock : "-"}
      </TableCell>
      <TableCell data-testid={`text-profit-${item.id}`}>
        {profit ? (
          <span className="flex items-center gap-1">
            {profit.profit < 0 ? (
              <TrendingDown className="h-4 w-4 text-destructive" aria-hidden />
            ) : (
              <TrendingUp className="h-4 w-4 text-green-600" aria-hidden />
            )}
            {formatProfitMargin(profit)}
          </span>
        ) : (
          "-"
        )}
      </TableCell>
      <TableCell data-testid={`text-status-${item.id}`}>
        {!trackable ? (
          <span className="text-muted-foreground">Not Tracked</span>
        ) : low ? (
          <span className="flex items-center gap-1 text-destructive">
            <AlertTriangle className="h-4 w-4" aria-hidden />
            Low Stock
          </span>
        ) : (
          <span className="text-green-600 dark:text-green-400">In Stock</span>
        )}
      </TableCell>
      <TableCell>
        <div className="flex gap-1">
          {trackable && (
            <>
              <Button
                size="sm"
                variant="outline"
                onClick={() => onStock({ item, kind: "add" })}
                data-testid={`button-add-stock-${item.id}`}
              >
                Add
              </Button>
              <Button
                size="sm"
                variant="outline"
                onClick={() => onStock({ item, kind: "remove" })}
                data-testid={`button-remove-stock-${item.id}`}
              >
                Remove
              </Button>
            </>
          )}
          <Button
            size="icon"
            variant="ghost"
            aria-label={`Remove ${item.name} from inventory`}
            onClick={() => onTakeOut(item)}
            data-testid={`button-delete-${item.id}`}
          >
            <Trash2 className="h-4 w-4 text-destructive" />
          </Button>
        </div>
      </TableCell>
    </TableRow>
  );
}

export function InventoryPage() {
  const queryClient = useQueryClient();
  const { user } = useAuth();

  const catalogueQuery = useQuery({ queryKey: queryKeys.foodItems, queryFn: loadCatalogue });
  const inventoryQuery = useQuery({
    queryKey: queryKeys.foodItemsInventory,
    queryFn: loadInventory,
  });
  const expiringQuery = useQuery({ queryKey: queryKeys.foodItemsExpiring, queryFn: loadExpiring });

  const catalogue = catalogueQuery.data ?? EMPTY_ITEMS;
  const inventory = inventoryQuery.data ?? EMPTY_ITEMS;
  const expiring = expiringQuery.data ?? EMPTY_ITEMS;

  const [tab, setTab] = useState<InventoryTab>("all");
  const [addOpen, setAddOpen] = useState(false);
  const [stockTarget, setStockTarget] = useState<StockTarget | null>(null);
  const [stockForm, setStockForm] = useState<StockForm>(emptyStockForm);
  const [takingOut, setTakingOut] = useState<FoodItem | null>(null);

  const shown = useMemo(() => shownItems(inventory, tab), [inventory, tab]);
  const lowShown = useMemo(() => shown.filter(isLowStock), [shown]);
  const reorder = useMemo(() => inventory.filter(isLowStock), [inventory]);
  const addable = useMemo(() => addableItems(catalogue), [catalogue]);
  const getItemKey = useCallback((index: number) => shown[index]?.id ?? index, [shown]);
  const drawn = useVirtualRows<HTMLTableSectionElement>({
    count: shown.length,
    estimateSize: inventoryRowHeight,
    getItemKey,
    keepAs: "inventory",
  });
  const blank = (height: number) =>
    height > 0 && (
      <tr aria-hidden="true" style={{ height }}>
        <td colSpan={7} className="p-0" />
      </tr>
    );

  const refresh = () => markStale(queryClient, staleAfter.foodOrStock);

  const putIn = useMutation({
    mutationFn: (item: FoodItem) => storage.addToInventory(item.id),
    onSuccess: async (_result, item) => {
      toast({
        title: "Added to Inventory",
        description: `${item.name} has been added to inventory`,
      });
      await refresh();
    },
    onError: () => failure("Failed to add item to inventory"),
  });

  const takeOut = useMutation({
    mutationFn: (item: FoodItem) => storage.removeFromInventory(item.id),
    onSuccess: async (_result, item) => {
      toast({
        title: "Removed from Inventory",
        description: `${item.name} has been removed from inventory`,
      });
      setTakingOut(null);
      await refresh();
    },
    onError: () => failure("Failed to remove item from inventory"),
  });

  const adjust = useMutation({
    mutationFn: async ({ target, quantity, form }: AdjustRequest) => {
      await applyStockChange(storage, target.item.id, target.kind, quantity, form);
    },
    onSuccess: async (_result, { target, quantity }) => {
      toast({
        title: "Stock Updated",
        description: `${target.kind === "add" ? "Added" : "Removed"} ${quantity} units`,
      });
      setStockTarget(null);
      setStockForm(emptyStockForm);
      await refresh();
    },
    onError: () => failure("Failed to update stock"),
  });

  const openStock = (target: StockTarget) => {
    setStockForm(stockFormFor(target.item));
    setStockTarget(target);
  };

  const confirmStock = () => {
    if (!stockTarget) return;
    const typed = readStockQuantity(stockForm.quantity);
    if (!typed.ok) {
      toast({ title: "Invalid Quantity", description: typed.message, variant: "destructive" });
      return;
    }
    const { quantity } = typed;
    const batchError = stockTarget.kind === "add" ? batchDetailsError(stockForm) : null;
    if (batchError !== null) {
      toast({ title: "Error", description: batchError, variant: "destructive" });
      return;
    }
    adjust.mutate({ target: stockTarget, quantity, form: stockForm });
  };

  const exportReport = () => {
    if (shown.length === 0) {
      toast({
        title: "No inventory data",
        description: "There are no inventory items to export.",
        variant: "destructive",
      });
      return;
    }
    const html = buildInventoryReport(shown, user?.username, getTime());
    if (!printInHiddenFrame(html)) {
      toast({
        title: "Export failed",
        description: "Could not create the PDF print view.",
        variant: "destructive",
      });
    }
  };

  if (catalogueQuery.isPending || inventoryQuery.isPending) {
    return (
      <div className="space-y-2 p-6" data-testid="page-inventory">
        <h1 className="text-3xl font-bold">Inventory</h1>
        <p className="text-muted-foreground">Loading inventory...</p>
      </div>
    );
  }

  const now = getTime();

  return (
    <div className="space-y-6 p-6" data-testid="page-inventory">
      <div className="flex flex-wrap items-center justify-between gap-4">
        <div>
          <h1 className="text-3xl font-bold">Inventory</h1>
          <p className="text-muted-foreground">Manage your food inventory stock levels</p>
        </div>
        <div className="flex flex-wrap gap-2">
          <Button
            variant="outline"
            onClick={exportReport}
            data-testid="button-export-inventory-pdf"
          >
            <Download className="mr-2 h-4 w-4" />
            Export PDF
          </Button>
          <Button
            onClick={() => setAddOpen(true)}
            data-testid="button-add-from-food"
            {...tourTarget("add-to-inventory-button")}
          >
            <Plus className="mr-2 h-4 w-4" />
            Add from Food
          </Button>
        </div>
      </div>

      {lowShown.length > 0 && (
        <Alert
          variant="destructive"
          data-testid="alert-low-stock"
          {...tourTarget("low-stock-alert")}
        >
          <AlertTriangle className="h-4 w-4" />
          <AlertDescription>
            <strong>Low Stock Warning:</strong> {itemCountLabel(lowShown.length)} below minimum
            quantity - {lowShown.map((item) => item.name).join(", ")}
          </AlertDescription>
        </Alert>
      )}

      {expiring.length > 0 && (
        <Alert data-testid="alert-expiring">
          <Calendar className="h-4 w-4" />
          <AlertDescription>
            <strong>Expiring Soon:</strong> {itemCountLabel(expiring.length)} expiring within 7 days
            - {expiring.map((item) => item.name).join(", ")}
          </AlertDescription>
        </Alert>
      )}

      <Tabs value={tab} onValueChange={(value) => setTab(value as InventoryTab)}>
        <TabsList {...tourTarget("inventory-tabs")}>
          {TABS.map((t) => (
            <TabsTrigger key={t.value} value={t.value} data-testid={`tab-${t.value}`}>
              {t.label}
            </TabsTrigger>
          ))}
        </TabsList>
        <TabsContent value={tab} {...tourTarget("inventory-table")}>
          {shown.length === 0 ? (
            <Card>
              <CardContent className="flex flex-col items-center gap-3 py-10 text-center">
                <Package className="h-10 w-10 text-muted-foreground" aria-hidden />
                <p className="font-medium">No items in this category</p>
                <p className="text-sm text-muted-foreground">
                  Add items from the Food page to start building your inventory
                </p>
                <Button onClick={() => setAddOpen(true)} data-testid="button-add-first-item">
                  Add Items
                </Button>
              </CardContent>
            </Card>
          ) : (
            <Card>
              <Table {...tableRowCount(shown.length)}>
                <TableHeader>
                  <TableRow {...HEADER_ROW_PLACE}>
                    <TableHead>Food Name</TableHead>
                    <TableHead>Category</TableHead>
                    <TableHead>Min Qty</TableHead>
                    <TableHead>Available</TableHead>
                    <TableHead>Profit/Margin</TableHead>
                    <TableHead>Status</TableHead>
                    <TableHead>Actions</TableHead>
                  </TableRow>
                </TableHeader>
                <TableBody ref={drawn.listRef}>
                  {blank(drawn.paddingTop)}
                  {drawn.rows.map((row) => (
                    <Fragment key={row.key}>
                      {blank(row.gapBefore)}
                      <InventoryRow
                        index={row.index}
                        measure={drawn.measureRow}
                        item={shown[row.index]!}
                        now={now}
                        onStock={openStock}
                        onTakeOut={setTakingOut}
                      />
                    </Fragment>
                  ))}
                  {blank(drawn.paddingBottom)}
                </TableBody>
              </Table>
            </Card>
          )}
        </TabsContent>
      </Tabs>

      {reorder.length > 0 && (
        <Card data-testid="card-reorder-list">
          <CardHeader>
            <CardTitle>Reorder List (Trackable Items Below Min Stock)</CardTitle>
          </CardHeader>
          <CardContent className="space-y-2">
            {reorder.map((item) => (
              <div
                key={item.id}
                className="flex flex-wrap items-center justify-between gap-2 rounded-md border p-3"
                data-testid={`reorder-item-${item.id}`}
              >
                <div>
                  <span className="font-medium">{item.name}</span>{" "}
                  <span className="text-sm text-muted-foreground">
                    Need: {item.minStockLevel - item.currentStock} more units
                  </span>
                  {item.supplier && (
                    <span className="text-sm text-muted-foreground">
                      {" "}
                      (Supplier: {item.supplier})
                    </span>
                  )}
                </div>
                <Button
                  size="sm"
                  onClick={() => openStock({ item, kind: "add" })}
                  data-testid={`button-restock-${item.id}`}
                >
                  Restock
                </Button>
              </div>
            ))}
          </CardContent>
        </Card>
      )}

      <AddFromFoodDialog
        open={addOpen}
        onOpenChange={setAddOpen}
        addable={addable}
        onAdd={(item) => putIn.mutate(item)}
        adding={putIn.isPending}
      />

      <StockDialog
        target={stockTarget}
        form={stockForm}
        onChange={(changes) => setStockForm((f) => ({ ...f, ...changes }))}
        onClose={() => setStockTarget(null)}
        onConfirm={confirmStock}
        running={adjust.isPending}
      />

      <ConfirmDialog
        open={takingOut !== null}
        onOpenChange={(open) => !open && setTakingOut(null)}
        title="Remove from Inventory"
        description={
          <>
            Are you sure you want to remove &quot;{takingOut?.name}&quot; from inventory?
            <br />
            Note: This will not delete the item from the Food catalog. You can add it back anytime.
          </>
        }
        testId="dialog-remove-from-inventory"
        cancelTestId="button-cancel-remove"
        destructive
        confirmLabel="Remove"
        pendingLabel="Removing..."
        pending={takeOut.isPending}
        onConfirm={() => takingOut && takeOut.mutate(takingOut)}
        confirmTestId="button-confirm-remove"
      />
    </div>
  );
}

interface AdjustRequest {
  target: StockTarget;
  quantity: number;
  form: StockForm;
}
