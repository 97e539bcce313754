// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { RevenueStatCard } from "./RevenueStatCard";

afterEach(cleanup);

describe("a report figure", () => {
  it.each([0, 7, 1234.5, 98765.4321, 12_345_678, -250.125, 0.0004])(
    "shows %s with the locale's grouping and at most three decimals",
    (amount) => {
      render(<RevenueStatCard title="Cash Revenue" amount={amount} icon={null} suffix=" mins" />);
      expect(screen.getByTestId("text-amount-cash revenue").textContent).toBe(
        `₹${amount.toLocaleString(undefined, { maximumFractionDigits: 3 })} mins`,
      );
    },
  );

  it("shows an amount that is not a number as 0, without the sign when asked", () => {
    render(
      <RevenueStatCard
        title="Total Sessions"
        amount={Number.NaN}
        icon={null}
        showCurrency={false}
      />,
    );
    expect(screen.getByTestId("text-amount-total sessions").textContent).toBe("0");
    expect(screen.getByTestId("card-revenue-total-sessions")).toBeTruthy();
  });
});
