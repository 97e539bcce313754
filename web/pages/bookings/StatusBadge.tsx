import { Badge } from "@/ui/badge";
import { mergeClassNames } from "@/ui/merge-class-names";

const STATUS_LOOKS: Record<string, { label: string; badge: string; dot: string }> = {
  available: {
    label: "Available",
    badge: "bg-chart-4/20 text-chart-4 border-chart-4/30",
    dot: "bg-chart-4",
  },
  running: {
    label: "Running",
    badge: "bg-chart-5/20 text-chart-5 border-chart-5/30",
    dot: "bg-chart-5",
  },
  paused: {
    label: "Paused",
    badge: "bg-yellow-500/20 text-yellow-600 border-yellow-500/30",
    dot: "bg-yellow-600",
  },
  expired: {
    label: "Expired",
    badge: "bg-destructive/20 text-destructive border-destructive/30",
    dot: "bg-destructive",
  },
  upcoming: {
    label: "Upcoming",
    badge: "bg-chart-2/20 text-chart-2 border-chart-2/30",
    dot: "bg-chart-2",
  },
  completed: {
    label: "Completed",
    badge: "bg-green-500/20 text-green-600 border-green-500/30",
    dot: "bg-green-600",
  },
};

export function StatusBadge({ status, className }: { status: string; className?: string }) {
  const look = STATUS_LOOKS[status] ?? { label: status, badge: "", dot: "bg-muted-foreground" };
  return (
    <Badge
      variant="outline"
      data-testid={`badge-${status}`}
      className={mergeClassNames("gap-1.5", look.badge, className)}
    >
      <span className={mergeClassNames("h-2 w-2 rounded-full", look.dot)} />
      {look.label}
    </Badge>
  );
}
