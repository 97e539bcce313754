// The item form shared by the catalogue's add and edit dialogs: its fields
// as typed, the check before saving, and the request bodies built from it.

import type { FoodCategory, FoodItem } from "@/data/records";
import { expiryDateError } from "@/shared/expiryRange";
import { UNREADABLE_FIELD } from "@/shared/fieldText";
import { checkMoneyAmount } from "@/shared/moneyAmount";

export interface FoodForm {
  name: string;
  price: string;
  costPrice: string;
  category: FoodCategory;
  supplier: string;
  /** The date field's value, year-month-day, or empty. */
  expiryDate: string;
  minStockLevel: string;
}

export const emptyFoodForm: Readonly<FoodForm> = {
  name: "",
  price: "",
  costPrice: "",
  category: "trackable",
  supplier: "",
  expiryDate: "",
  minStockLevel: "10",
};

export const FILL_NAME_AND_PRICE = "Please fill in name and price";
export const NO_NEGATIVE_AMOUNTS = "Price, cost and minimum stock cannot be negative";
export const MIN_STOCK_NOT_A_NUMBER = "Min stock level: Please enter a whole number, such as 10";

/** The fields that the add and the edit request both carry. */
export interface FoodItemFields {
  name: string;
  price: string;
  costPrice: string | null;
  category: FoodCategory;
  supplier: string | null;
  expiryDate: string | null;
  minStockLevel: number;
}

export interface NewFoodItemBody extends FoodItemFields {
  currentStock: 0;
  inInventory: 0;
}

/** The form of an existing item; its expiry is the UTC date part of the stored date. */
export function formFromItem(item: FoodItem): FoodForm {
  return {
    name: item.name,
    price: item.price,
    costPrice: item.costPrice ?? "",
    category: item.category ?? "trackable",
    supplier: item.supplier ?? "",
    expiryDate: item.expiryDate ? item.expiryDate.toISOString().slice(0, 10) : "",
    minStockLevel: String(item.minStockLevel),
  };
}

const isNegative = (text: string) => text.trim() !== "" && Number(text) < 0;

/** The message that refuses the form, or null when it may be saved. */
export function foodFormError(form: FoodForm): string | null {
  if (form.name.trim() === "" || form.price.trim() === "") return FILL_NAME_AND_PRICE;
  const amounts = [{ label: "Selling price", check: checkMoneyAmount(form.price) }];
  if (form.costPrice.trim() !== "") {
    amounts.push({ label: "Cost price", check: checkMoneyAmount(form.costPrice) });
  }
  for (const { label, check } of amounts) {
    if (!check.ok) return `${label}: ${check.message}`;
  }
  if (!minStockLevelReadable(form.minStockLevel)) return MIN_STOCK_NOT_A_NUMBER;
  const negative = amounts.some(({ check }) => check.ok && check.value < 0);
  if (negative || isNegative(form.minStockLevel)) return NO_NEGATIVE_AMOUNTS;
  return expiryDateError(form.expiryDate);
}

/**
 * Whether the level can be stored as typed: empty (the default 10) or a whole
 * number in digits. An entry the number field could not read, a fraction such
 * as 7.9 and a number too large to be a whole number are refused rather than
 * saved as the default 10, cut down to 7 or stored as a rounded float.
 */
function minStockLevelReadable(text: string): boolean {
  if (text === UNREADABLE_FIELD) return false;
  const typed = text.trim();
  return typed === "" || (/^-?\d+$/.test(typed) && Number.isSafeInteger(Number(typed)));
}

/** The whole number at the start of the field; 10 when there is none or it is 0. */
export function minStockLevelOf(text: string): number {
  const value = Number.parseInt(text, 10);
  return Number.isNaN(value) || value === 0 ? 10 : value;
}

const emptyToNull = (text: string): string | null => (text === "" ? null : text);

/** What an edit writes: empty optional fields as null, so the edit clears them. */
export function foodItemFields(form: FoodForm): FoodItemFields {
  return {
    name: form.name,
    price: form.price,
    costPrice: emptyToNull(form.costPrice),
    category: form.category,
    supplier: emptyToNull(form.supplier),
    expiryDate: emptyToNull(form.expiryDate),
    minStockLevel: minStockLevelOf(form.minStockLevel),
  };
}

/** What an add writes: the same fields, never in inventory, no stock. */
export function newFoodItemBody(form: FoodForm): NewFoodItemBody {
  return { ...foodItemFields(form), currentStock: 0, inInventory: 0 };
}
