// The fields of the item form, as the add and the edit dialog show them;
// only their test ids differ.

import type { FoodCategory } from "@/data/records";
import { EARLIEST_EXPIRY, LATEST_EXPIRY } from "@/shared/expiryRange";
import { fieldTextProps } from "@/shared/fieldText";
import { Input } from "@/ui/input";
import { Label } from "@/ui/label";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/ui/select";
import type { FoodForm } from "./foodForm";

export interface FoodFormTestIds {
  name: string;
  category: string;
  price: string;
  costPrice: string;
  supplier: string;
  minStock: string;
  expiryDate: string;
}

export const addFormTestIds: FoodFormTestIds = {
  name: "input-food-name",
  category: "select-category",
  price: "input-food-price",
  costPrice: "input-cost-price",
  supplier: "input-supplier",
  minStock: "input-min-stock",
  expiryDate: "input-expiry-date",
};

export const editFormTestIds: FoodFormTestIds = {
  name: "input-edit-food-name",
  category: "select-edit-category",
  price: "input-edit-food-price",
  costPrice: "input-edit-cost-price",
  supplier: "input-edit-supplier",
  minStock: "input-edit-min-stock",
  expiryDate: "input-edit-expiry-date",
};

export function FoodItemFormFields({
  form,
  onChange,
  testIds,
}: {
  form: FoodForm;
  onChange: (changes: Partial<FoodForm>) => void;
  testIds: FoodFormTestIds;
}) {
  const field = (id: string) => `${testIds.name}-${id}`;
  return (
    <div className="grid gap-4">
      <div className="space-y-2">
        <Label htmlFor={field("name")}>Food Name *</Label>
        <Input
          id={field("name")}
          placeholder="e.g., Cold Drink, Chips"
          value={form.name}
          onChange={(e) => onChange({ name: e.target.value })}
          data-testid={testIds.name}
        />
      </div>
      <div className="space-y-2">
        <Label>Category *</Label>
        <Select
          value={form.category}
          onValueChange={(value) => onChange({ category: value as FoodCategory })}
        >
          <SelectTrigger data-testid={testIds.category}>
            <SelectValue placeholder="Select category" />
          </SelectTrigger>
          <SelectContent>
            <SelectItem value="trackable">Trackable (Chips, Drinks)</SelectItem>
            <SelectItem value="made-to-order">Made to Order (Burger, Pizza)</SelectItem>
          </SelectContent>
        </Select>
      </div>
      <div className="grid grid-cols-2 gap-4">
        <div className="space-y-2">
          <Label htmlFor={field("price")}>Selling Price (₹) *</Label>
          <Input
            id={field("price")}
            type="number"
            placeholder="Price customers pay"
            {...fieldTextProps(form.price, (price) => onChange({ price }))}
            data-testid={testIds.price}
          />
        </div>
        <div className="space-y-2">
          <Label htmlFor={field("cost")}>Cost Price (₹)</Label>
          <Input
            id={field("cost")}
            type="number"
            placeholder="What you paid"
            {...fieldTextProps(form.costPrice, (costPrice) => onChange({ costPrice }))}
            data-testid={testIds.costPrice}
          />
        </div>
      </div>
      <div className="space-y-2">
        <Label htmlFor={field("supplier")}>Supplier</Label>
        <Input
          id={field("supplier")}
          placeholder="Supplier name"
          value={form.supplier}
          onChange={(e) => onChange({ supplier: e.target.value })}
          data-testid={testIds.supplier}
        />
      </div>
      <div className="grid grid-cols-2 gap-4">
        <div className="space-y-2">
          <Label htmlFor={field("min")}>Min Stock Level *</Label>
          <Input
            id={field("min")}
            type="number"
            placeholder="Reorder threshold"
            {...fieldTextProps(form.minStockLevel, (minStockLevel) => onChange({ minStockLevel }))}
            data-testid={testIds.minStock}
          />
        </div>
        <div className="space-y-2">
          <Label htmlFor={field("expiry")}>Expiry Date (Optional)</Label>
          <Input
            id={field("expiry")}
            type="date"
            min={EARLIEST_EXPIRY}
            max={LATEST_EXPIRY}
            {...fieldTextProps(form.expiryDate, (expiryDate) => onChange({ expiryDate }))}
            data-testid={testIds.expiryDate}
          />
        </div>
      </div>
    </div>
  );
}
