// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { PricingConfig } from "@/data/records";
import { queryKeys } from "@/data/queryKeys";
import { ExtendSessionDialog, type ExtendSessionDialogProps } from "./ExtendSessionDialog";

const rows: PricingConfig[] = [
  { id: "1", category: "PC", duration: "30 mins", price: "40", personCount: 1 },
  { id: "2", category: "PS5", duration: "1 hour", price: "90", personCount: 1 },
];

function setup() {
  const client = new QueryClient({ defaultOptions: { queries: { staleTime: Infinity } } });
  client.setQueryData(queryKeys.pricingConfig, rows);
  const onConfirm = vi.fn();
  const view = (props: Partial<ExtendSessionDialogProps>) => (
    <QueryClientProvider client={client}>
      <ExtendSessionDialog
        open
        onOpenChange={() => undefined}
        seatName="PC-1"
        category="PC"
        onConfirm={onConfirm}
        {...props}
      />
    </QueryClientProvider>
  );
  return { onConfirm, view };
}

afterEach(cleanup);

describe("ExtendSessionDialog", () => {
  it("chooses the first preset afresh when opened for another category", () => {
    const { onConfirm, view } = setup();
    const { rerender } = render(view({}));
    fireEvent.click(screen.getByText("30 mins"));
    rerender(view({ open: false }));
    rerender(view({ open: true, seatName: "PS5-1", category: "PS5" }));
    fireEvent.click(screen.getByTestId("button-confirm-extend"));
    expect(onConfirm.mock.calls).toEqual([["1 hour", "90"]]);
  });

  it("hands over a custom length with its pro-rata amount", () => {
    const { onConfirm, view } = setup();
    render(view({}));
    fireEvent.click(screen.getByText("Custom duration"));
    fireEvent.change(screen.getByTestId("input-extend-hours"), { target: { value: "2" } });
    fireEvent.change(screen.getByTestId("input-extend-minutes"), { target: { value: "30" } });
    expect((screen.getByTestId("input-extend-amount") as HTMLInputElement).value).toBe("200");
    fireEvent.click(screen.getByTestId("button-confirm-extend"));
    expect(onConfirm.mock.calls).toEqual([["2 hours 30 mins", "200"]]);
  });
});
