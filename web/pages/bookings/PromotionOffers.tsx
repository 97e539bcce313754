import { memo } from "react";
import { Checkbox } from "@/ui/checkbox";
import type { PromotionOffer } from "./addBookingQueries";

/**
 * The discount and bonus offers of the promotions check. Accepting one is
 * reported through its callback; the caller clears what it excludes.
 */
export const PromotionOffers = memo(function PromotionOffers({
  discountOffer,
  bonusOffer,
  usePromoDiscount,
  usePromoBonus,
  onPromoDiscountChange,
  onPromoBonusChange,
  hasManualDiscount,
  hasFreeTime,
}: {
  discountOffer: PromotionOffer | null;
  bonusOffer: PromotionOffer | null;
  usePromoDiscount: boolean;
  usePromoBonus: boolean;
  onPromoDiscountChange: (checked: boolean) => void;
  onPromoBonusChange: (checked: boolean) => void;
  hasManualDiscount: boolean;
  hasFreeTime: boolean;
}) {
  return (
    <>
      {discountOffer && !usePromoBonus && !hasFreeTime && (
        <div className="rounded-md border p-3">
          <p className="font-medium">Discount Promotion Available!</p>
          <label className="flex items-center gap-2 text-sm">
            <Checkbox
              data-testid="checkbox-use-promotional-discount"
              checked={usePromoDiscount}
              onCheckedChange={(checked) => onPromoDiscountChange(checked === true)}
            />
            {discountOffer.description} - Do you want to use it?
          </label>
          <p className="text-xs text-muted-foreground">
            Note: Add-ons discount cannot be used with promotional discount
          </p>
        </div>
      )}
      {bonusOffer && !usePromoDiscount && !hasManualDiscount && (
        <div className="rounded-md border p-3">
          <p className="font-medium">Bonus Hours Promotion Available!</p>
          <label className="flex items-center gap-2 text-sm">
            <Checkbox
              data-testid="checkbox-use-promotional-bonus"
              checked={usePromoBonus}
              onCheckedChange={(checked) => onPromoBonusChange(checked === true)}
            />
            {bonusOffer.description} - Do you want to use it?
          </label>
          <p className="text-xs text-muted-foreground">
            Note: Add-ons cannot be used with promotional bonus
          </p>
        </div>
      )}
    </>
  );
});
