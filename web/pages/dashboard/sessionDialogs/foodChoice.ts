// The food dialog's choice: one line per item, capped by the item's stock
// unless it is made to order.

import type { FoodItem, FoodOrderLine } from "@/data/records";

type Item = Pick<FoodItem, "id" | "name" | "price" | "currentStock" | "minStockLevel" | "category">;

export const isMadeToOrder = (item: Pick<FoodItem, "category">) =>
  item.category === "made-to-order";

export function isOutOfStock(item: Item): boolean {
  return !isMadeToOrder(item) && item.currentStock <= 0;
}

export function isLowStock(item: Item): boolean {
  return !isMadeToOrder(item) && item.currentStock > 0 && item.currentStock <= item.minStockLevel;
}

export function chosenQuantity(lines: readonly FoodOrderLine[], id: string): number {
  return lines.find((l) => l.foodId === id)?.quantity ?? 0;
}

export function canIncrease(lines: readonly FoodOrderLine[], item: Item): boolean {
  if (isMadeToOrder(item)) return true;
  return chosenQuantity(lines, item.id) + 1 <= item.currentStock;
}

export function increase(lines: readonly FoodOrderLine[], item: Item): FoodOrderLine[] {
  if (!canIncrease(lines, item)) return [...lines];
  if (!lines.some((l) => l.foodId === item.id)) {
    return [...lines, { foodId: item.id, foodName: item.name, price: item.price, quantity: 1 }];
  }
  return lines.map((l) => (l.foodId === item.id ? { ...l, quantity: (l.quantity ?? 1) + 1 } : l));
}

export function decrease(lines: readonly FoodOrderLine[], id: string): FoodOrderLine[] {
  return lines.flatMap((l) => {
    if (l.foodId !== id) return [l];
    const quantity = (l.quantity ?? 1) - 1;
    return quantity > 0 ? [{ ...l, quantity }] : [];
  });
}

export function choiceTotal(lines: readonly FoodOrderLine[]): number {
  return lines.reduce((sum, l) => sum + (Number(l.price) || 0) * (l.quantity ?? 1), 0);
}
