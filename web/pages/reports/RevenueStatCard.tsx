// One figure of the reports page: title and icon over a large amount.

import type { ReactNode } from "react";
import { Card, CardContent, CardHeader, CardTitle } from "@/ui/card";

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
  const shown = (Number.isFinite(amount) ? amount : 0).toLocaleString(undefined, {
    maximumFractionDigits: 3,
  });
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
