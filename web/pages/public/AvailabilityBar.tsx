// The availability line of the home and games pages: badge, bar and share.

import { Gamepad2, Monitor } from "lucide-react";
import { Badge } from "@/ui/badge";
import { availabilityTone, TONE_CLASSES, type AvailabilityRow } from "./publicData";

export function AvailabilityLine({ row }: { row: AvailabilityRow }) {
  const key = String(row.category).toLowerCase();
  const percentage = Number(row.percentage) || 0;
  const Icon = row.category === "PC" ? Monitor : Gamepad2;
  return (
    <div className="space-y-2" data-testid={`availability-${key}`}>
      <div className="flex items-center justify-between">
        <div className="flex items-center gap-2 font-medium">
          <Icon
            className={`h-4 w-4 ${row.category === "PC" ? "text-blue-500" : "text-purple-500"}`}
            aria-hidden="true"
          />
          {row.category}
        </div>
        <Badge
          variant={row.available > 0 ? "default" : "destructive"}
          data-testid={`badge-${key}-status`}
        >
          {row.available}/{row.total} Available
        </Badge>
      </div>
      <div className="h-2 rounded-full bg-secondary">
        <div
          className={`h-2 rounded-full ${TONE_CLASSES[availabilityTone(percentage)]}`}
          data-testid={`progress-${key}`}
          style={{ width: `${Math.max(0, Math.min(100, percentage))}%` }}
        />
      </div>
      <p className="text-xs text-muted-foreground" data-testid={`text-${key}-percentage`}>
        {percentage}% capacity available
      </p>
    </div>
  );
}
