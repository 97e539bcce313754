import { Card, CardContent } from "@/ui/card";
import type { PriceSummary } from "./priceCalculation";

/** The missing-price line, the summary card and the upcoming booking's price line. */
export function PriceSummarySection({
  label,
  noPricing,
  summary,
  discount,
  freeLabel,
  happyHours,
  upcomingPrice,
}: {
  label: string;
  /** Shows "No pricing configured for <label>". */
  noPricing: boolean;
  summary: PriceSummary | null;
  discount: number;
  freeLabel: string;
  happyHours: boolean;
  /** The upcoming booking's "Price:" line, or null when it is not shown. */
  upcomingPrice: number | null;
}) {
  return (
    <>
      {noPricing && (
        <p className="text-sm text-destructive" data-testid="text-no-pricing">
          No pricing configured for {label}
        </p>
      )}

      {summary && (
        <Card data-testid="card-price-summary">
          <CardContent className="space-y-1 p-4 text-sm">
            <div className="flex justify-between">
              <span>Original Price:</span>
              <span data-testid="text-original-price">₹{summary.gross}</span>
            </div>
            {discount > 0 && (
              <div className="flex justify-between text-chart-2">
                <span>{discount}% Manual Discount</span>
                <span data-testid="text-discount-amount">-₹{summary.discountAmount}</span>
              </div>
            )}
            <div className="flex justify-between font-semibold">
              <span>Total Amount:</span>
              <span data-testid="text-total-amount">₹{summary.total}</span>
            </div>
            <p className="text-xs text-muted-foreground" data-testid="text-summary-duration">
              for {label}
              {freeLabel ? ` + ${freeLabel} free` : ""}
              {happyHours ? " (Happy Hours)" : ""}
            </p>
          </CardContent>
        </Card>
      )}

      {upcomingPrice !== null && (
        <p className="font-medium" data-testid="text-price">
          Price: ₹{upcomingPrice} for {label}
          {happyHours ? " (Happy Hours)" : ""}
        </p>
      )}
    </>
  );
}
