import type { LucideIcon } from "lucide-react";
import { Card, CardContent } from "@/ui/card";

export interface CategoryCardProps {
  title: string;
  icon: LucideIcon;
  available: number;
  total: number;
  color: string;
  onViewDetails: () => void;
}

/** Occupied share of a category's seats in percent; 0 for a category without seats. */
export function occupancyPercent(available: number, total: number): number {
  return total > 0 ? ((total - available) / total) * 100 : 0;
}

export function CategoryCard({
  title,
  icon: Icon,
  available,
  total,
  color,
  onViewDetails,
}: CategoryCardProps) {
  const key = title.toLowerCase();
  const percentage = occupancyPercent(available, total);
  return (
    <Card
      data-testid={`card-category-${key}`}
      className="cursor-pointer transition-shadow hover:shadow-lg"
      onClick={onViewDetails}
    >
      <CardContent className="space-y-3 p-5">
        <div className="flex items-center justify-between">
          <span className="font-semibold">{title}</span>
          <Icon className={`h-6 w-6 ${color}`} />
        </div>
        <div className="flex items-baseline gap-1">
          <span className="text-3xl font-bold" data-testid={`text-availability-${key}`}>
            {available}
          </span>
          <span className="text-muted-foreground">/{total}</span>
        </div>
        <div className="space-y-1">
          <div className="flex justify-between text-xs text-muted-foreground">
            <span>Seat occupancy</span>
            <span>{Math.round(percentage)}%</span>
          </div>
          <div className="h-2 overflow-hidden rounded-full bg-muted">
            <div className={`h-full bg-current ${color}`} style={{ width: `${percentage}%` }} />
          </div>
        </div>
      </CardContent>
    </Card>
  );
}
