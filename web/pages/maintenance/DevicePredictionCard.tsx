// One seat's maintenance prediction with its figures and the three actions.

import { AlertCircle, AlertTriangle, Bug, CheckCircle, Clock, Wrench } from "lucide-react";
import { memo } from "react";
import type { MaintenancePrediction } from "@/data/storage/predictions";
import { Badge } from "@/ui/badge";
import { Button } from "@/ui/button";
import { Card, CardContent, CardHeader, CardTitle } from "@/ui/card";
import { mergeClassNames } from "@/ui/merge-class-names";
import { lastServiceText } from "./maintenanceView";

export function RiskBadge({ level }: { level: string }) {
  switch (level) {
    case "high":
      return (
        <Badge variant="destructive">
          <AlertTriangle className="mr-1 h-3 w-3" /> High Risk
        </Badge>
      );
    case "medium":
      return (
        <Badge className="border-transparent bg-yellow-600 text-white">
          <Clock className="mr-1 h-3 w-3" /> Medium Risk
        </Badge>
      );
    case "low":
      return (
        <Badge variant="secondary">
          <CheckCircle className="mr-1 h-3 w-3" /> Low Risk
        </Badge>
      );
    default:
      return <Badge variant="outline">{level}</Badge>;
  }
}

const CARD_COLOURS: Record<string, string> = {
  high: "border-2 border-red-500 bg-red-50 dark:border-red-700 dark:bg-red-950/40",
  medium: "border-2 border-yellow-500 bg-yellow-50 dark:border-yellow-700 dark:bg-yellow-950/40",
  low: "border-2 border-green-500 bg-green-50 dark:border-green-700 dark:bg-green-950/40",
};

export interface DevicePredictionCardProps {
  prediction: MaintenancePrediction;
  reporting: boolean;
  onMaintained: (category: string, seatName: string) => void;
  onReport: (category: string, seatName: string, issueType: "repair" | "glitch") => void;
}

function Figure({ label, value }: { label: string; value: string | number }) {
  return (
    <div>
      <p className="text-xs text-muted-foreground">{label}</p>
      <p className="font-semibold">{value}</p>
    </div>
  );
}

export const DevicePredictionCard = memo(function DevicePredictionCard({
  prediction,
  reporting,
  onMaintained,
  onReport,
}: DevicePredictionCardProps) {
  const { category, seatName, metrics } = prediction;
  const id = `${category}-${seatName}`;
  return (
    <Card
      className={mergeClassNames(CARD_COLOURS[prediction.riskLevel])}
      data-testid={`card-device-${id}`}
    >
      <CardHeader className="pb-3">
        <div className="flex items-start justify-between">
          <div className="space-y-2">
            <CardTitle className="text-lg">
              {category} - {seatName}
            </CardTitle>
            <RiskBadge level={prediction.riskLevel} />
          </div>
          {prediction.riskLevel === "high" && (
            // Pulses a few times to draw the eye, then rests.
            <AlertTriangle className="h-6 w-6 animate-pulse text-red-600 [animation-iteration-count:3]" />
          )}
        </div>
      </CardHeader>
      <CardContent className="space-y-4">
        <div className="grid grid-cols-2 gap-3 md:grid-cols-4">
          <Figure label="Usage Hours" value={`${metrics.usageHours.toFixed(1)}h`} />
          <Figure label="Sessions" value={metrics.totalSessions} />
          <Figure label="Issues" value={metrics.issuesReported} />
          <Figure label="Last Service" value={lastServiceText(metrics.daysSinceLastMaintenance)} />
        </div>
        <div className="rounded-md bg-muted/60 p-3 text-sm">
          <span className="font-semibold">Analysis:</span> {prediction.reasoning}
        </div>
        <div className="text-sm">
          <p className="font-medium">{prediction.recommendedAction}</p>
          <p className="text-muted-foreground">
            Est. {prediction.estimatedDaysUntilMaintenance} days until next service
          </p>
        </div>
        <div className="flex flex-wrap gap-2">
          <Button
            variant="outline"
            className="min-w-[140px]"
            data-testid={`button-mark-maintained-${id}`}
            onClick={() => onMaintained(category, seatName)}
          >
            <Wrench className="mr-2 h-4 w-4" /> Mark Maintained
          </Button>
          <Button
            variant="outline"
            className="min-w-[140px] border-orange-400 text-orange-600"
            disabled={reporting}
            data-testid={`button-report-repair-${id}`}
            onClick={() => onReport(category, seatName, "repair")}
          >
            <AlertCircle className="mr-2 h-4 w-4" /> Needs Repair
          </Button>
          <Button
            variant="outline"
            className="min-w-[140px] border-purple-400 text-purple-600"
            disabled={reporting}
            data-testid={`button-report-glitch-${id}`}
            onClick={() => onReport(category, seatName, "glitch")}
          >
            <Bug className="mr-2 h-4 w-4" /> Has Glitch
          </Button>
        </div>
      </CardContent>
    </Card>
  );
});
