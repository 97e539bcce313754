// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { priceSummary } from "./priceCalculation";
import { PriceSummarySection } from "./PriceSummarySection";

afterEach(cleanup);

function show(tierPrice: number, discountText: string, seats: number) {
  render(
    <PriceSummarySection
      label="1 hour"
      noPricing={false}
      summary={priceSummary(tierPrice, discountText, seats)}
      discount={Number(discountText) || 0}
      freeLabel=""
      happyHours={false}
      upcomingPrice={null}
    />,
  );
}

describe("price summary card", () => {
  it.each<[label: string, tier: number, discount: string, seats: number, line: string | null]>([
    ["a discount that rounds away on every seat", 100, "0.4", 2, "-₹0"],
    ["a discount that changes the price", 100, "15", 1, "-₹15"],
    ["no discount", 100, "", 1, null],
  ])("shows the manual-discount line for %s", (_label, tier, discount, seats, amount) => {
    show(tier, discount, seats);
    if (amount === null) {
      expect(screen.queryByText(/Manual Discount/)).toBeNull();
    } else {
      expect(screen.getByText(`${discount}% Manual Discount`)).toBeTruthy();
      expect(screen.getByTestId("text-discount-amount").textContent).toBe(amount);
    }
  });
});
