// A chart card with its title, description and "Save as Image" button.

import { Download } from "lucide-react";
import type { ReactNode } from "react";
import { Button } from "@/ui/button";
import { Card, CardContent, CardDescription, CardHeader, CardTitle } from "@/ui/card";
import { saveChartAsImage } from "./saveChartAsImage";

export function ChartCard({
  id,
  title,
  description,
  saveTestId,
  stem,
  className,
  children,
}: {
  id: string;
  title: ReactNode;
  description: string;
  saveTestId: string;
  stem: string;
  className?: string;
  children: ReactNode;
}) {
  return (
    <Card id={id} className={className}>
      <CardHeader className="flex flex-row items-start justify-between gap-2">
        <div className="space-y-1.5">
          <CardTitle>{title}</CardTitle>
          <CardDescription>{description}</CardDescription>
        </div>
        <Button
          variant="outline"
          size="sm"
          data-testid={saveTestId}
          onClick={() => void saveChartAsImage(id, stem)}
        >
          <Download className="mr-2 h-4 w-4" /> Save as Image
        </Button>
      </CardHeader>
      <CardContent>{children}</CardContent>
    </Card>
  );
}

export function EmptyChart({ title, hint }: { title?: string; hint: string }) {
  return (
    <div className="flex h-[250px] flex-col items-center justify-center rounded-lg border-2 border-dashed text-muted-foreground">
      {title && <p className="font-medium">{title}</p>}
      <p className="text-sm">{hint}</p>
    </div>
  );
}
