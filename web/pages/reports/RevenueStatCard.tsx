// One figure of the reports page: title and icon over a large amount.

import type { ReactNode } from "react";
import { Card, CardContent, CardHeader, CardTitle } from "@/ui/card";

// One formatter for every card and drawing: toLocaleString with options
// builds a formatter of its own at each call, which the web view pays for
// every card each time the page is drawn.
const amountFormat = new Intl.NumberFormat(undefined, { maximumFractionDigits: 3 });

export function RevenueStatCard({
  title,
  amount,
  icon,
  showCurrency = true,
  suffix = "",
}: {
  title: string;
  amount: number;
  icon: ReactNode;
  showCurrency?: boolean;
  suffix?: string;
}) {
  const lower = title.toLowerCase();
  const shown = amountFormat.format(Number.isFinite(amount) ? amount : 0);
  return (
    <Card data-testid={`card-revenue-${lower.replace(/\s/g, "-")}`}>
      <CardHeader className="flex flex-row items-center justify-between pb-2">
        <CardTitle className="text-sm font-medium">{title}</CardTitle>
        {icon}
      </CardHeader>
      <CardContent>
        <div className="text-2xl font-bold" data-testid={`text-amount-${lower}`}>
          {showCurrency && "₹"}
          {shown}
          {suffix}
        </div>
      </CardContent>
    </Card>
  );
}
