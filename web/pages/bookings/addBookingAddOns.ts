// The add-booking form's extras, apart from React: a manual discount, free
// time, or one of the category's promotions. Giving one clears the others,
// so a booking carries one kind of reduction at the most.

import { clampedDiscountText } from "./priceCalculation";

export interface AddOns {
  /** The manual discount in percent, as typed. */
  discountText: string;
  freeHours: string;
  freeMinutes: string;
  usePromoDiscount: boolean;
  usePromoBonus: boolean;
}

export const noAddOns: AddOns = {
  discountText: "",
  freeHours: "",
  freeMinutes: "",
  usePromoDiscount: false,
  usePromoBonus: false,
};

export type AddOnChange =
  | { kind: "discount"; text: string }
  /** The discount brought within 0 to 100, as the field is left. */
  | { kind: "clamp-discount" }
  | { kind: "free"; which: "h" | "m"; text: string }
  | { kind: "promo-discount"; on: boolean }
  | { kind: "promo-bonus"; on: boolean }
  | { kind: "reset" };

export function changeAddOns(current: AddOns, change: AddOnChange): AddOns {
  switch (change.kind) {
    case "discount":
      if (change.text === "") return { ...current, discountText: "" };
      return { ...noAddOns, discountText: change.text };
    case "clamp-discount": {
      const clamped = clampedDiscountText(current.discountText);
      return clamped === null ? current : { ...current, discountText: clamped };
    }
    case "free": {
      const next =
        change.which === "h"
          ? { ...current, freeHours: change.text }
          : { ...current, freeMinutes: change.text };
      if (change.text === "") return next;
      return { ...next, discountText: "", usePromoDiscount: false, usePromoBonus: false };
    }
    case "promo-discount":
      return change.on
        ? { ...noAddOns, usePromoDiscount: true }
        : { ...current, usePromoDiscount: false };
    case "promo-bonus":
      return change.on
        ? { ...noAddOns, usePromoBonus: true }
        : { ...current, usePromoBonus: false };
    case "reset":
      return noAddOns;
  }
}
