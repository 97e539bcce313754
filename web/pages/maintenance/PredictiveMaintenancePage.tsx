// "Predictive Maintenance": every configured seat's maintenance risk from its
// archived usage, issues and last service, with service and issue actions.

import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import {
  AlertTriangle,
  Brain,
  CheckCircle,
  Clock,
  Info,
  Monitor,
  RefreshCw,
  Sparkles,
} from "lucide-react";
import { useCallback, useEffect, useState } from "react";
import { markStale, staleAfter } from "@/data/staleAfterWrite";
import { storage } from "@/data/storage";
import type { MaintenancePrediction } from "@/data/storage/predictions";
import { errorMessage } from "@/shared/errorMessage";
import { useReadFailureToast } from "@/shared/useReadFailureToast";
import { Badge } from "@/ui/badge";
import { Button } from "@/ui/button";
import { Card, CardContent, CardDescription, CardHeader, CardTitle } from "@/ui/card";
import { Progress } from "@/ui/progress";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "@/ui/tabs";
import { toast } from "@/ui/toast-store";
import { useVirtualRows } from "@/ui/virtual-rows";
import { VirtualStack } from "@/ui/virtual-stack";
import { DevicePredictionCard } from "./DevicePredictionCard";
import {
  MAINTAINED_NOTES,
  nextProgress,
  predictionsAt,
  PROGRESS_TICK_MS,
  type MaintenanceTab,
} from "./maintenanceView";
import { maintenanceQuery } from "./maintenanceQuery";

export { readMaintenanceAhead } from "./maintenanceQuery";

const NO_PREDICTIONS: MaintenancePrediction[] = [];

// Only the cards near the box's view are drawn; a card is about this high
// with the gap below it.
const predictionCardHeight = () => 260;
const predictionKey = (p: MaintenancePrediction) => `${p.category}\u0000${p.seatName}`;

function PredictionCards({
  list,
  reporting,
  onMaintained,
  onReport,
}: {
  list: MaintenancePrediction[];
  reporting: boolean;
  onMaintained: (category: string, seatName: string) => void;
  onReport: (category: string, seatName: string, issueType: "repair" | "glitch") => void;
}) {
  const getItemKey = useCallback(
    (index: number) => (list[index] ? predictionKey(list[index]) : index),
    [list],
  );
  const drawn = useVirtualRows<HTMLDivElement>({
    count: list.length,
    estimateSize: predictionCardHeight,
    getItemKey,
    // Two cards beyond the box's edges (some 500 px): a card with its three
    // buttons is a good part of an opening, and six were drawn past each edge.
    overscan: 2,
    keepAs: "maintenance-cards",
  });
  return (
    <div className="h-[600px] overflow-y-auto pr-2">
      <VirtualStack drawn={drawn} count={list.length} gapClass="pb-4" rowsAreItems>
        {(index) => (
          <DevicePredictionCard
            prediction={list[index]!}
            reporting={reporting}
            onMaintained={onMaintained}
            onReport={onReport}
          />
        )}
      </VirtualStack>
    </div>
  );
}

function useLoadingProgress(loading: boolean): number {
  const [progress, setProgress] = useState(0);
  useEffect(() => {
    if (!loading) {
      setProgress(100);
      return;
    }
    setProgress(0);
    const timer = window.setInterval(() => setProgress(nextProgress), PROGRESS_TICK_MS);
    return () => window.clearInterval(timer);
  }, [loading]);
  return progress;
}

function CountCard({
  title,
  value,
  icon,
  className,
}: {
  title: string;
  value: number;
  icon: React.ReactNode;
  className?: string;
}) {
  return (
    <Card>
      <CardHeader className="flex flex-row items-center justify-between pb-2">
        <CardTitle className="text-sm font-medium">{title}</CardTitle>
        {icon}
      </CardHeader>
      <CardContent>
        <div className={`text-2xl font-bold ${className ?? ""}`}>{value}</div>
      </CardContent>
    </Card>
  );
}

export function PredictiveMaintenancePage() {
  const queryClient = useQueryClient();
  const query = useQuery(maintenanceQuery);
  useReadFailureToast(query.error, "Could not load maintenance predictions");
  const progress = useLoadingProgress(query.isPending);
  const [tab, setTab] = useState<MaintenanceTab>("overview");

  const refresh = useCallback(
    () => markStale(queryClient, staleAfter.maintenanceWrite),
    [queryClient],
  );

  const statusChange = useMutation({
    mutationFn: (seat: { category: string; seatName: string }) =>
      storage.updateDeviceMaintenanceStatus(
        seat.category,
        seat.seatName,
        "healthy",
        MAINTAINED_NOTES,
      ),
    onSuccess: async () => {
      await refresh();
      toast({
        title: "Status Updated",
        description: "Device maintenance status has been updated successfully.",
      });
    },
    onError: (error) =>
      toast({
        title: "Update Failed",
        description: errorMessage(error, "Failed to update device status."),
        variant: "destructive",
      }),
  });

  const issueReport = useMutation({
    mutationFn: (issue: { category: string; seatName: string; issueType: "repair" | "glitch" }) =>
      storage.reportDeviceIssue(issue.category, issue.seatName, issue.issueType),
    onSuccess: async (result) => {
      await refresh();
      toast({
        title: "Issue Reported",
        description: result?.aiSuggestion || "Issue has been recorded for analysis.",
      });
    },
    onError: (error) =>
      toast({
        title: "Report Failed",
        description: errorMessage(error, "Failed to report issue."),
        variant: "destructive",
      }),
  });

  const { mutate: markMaintained } = statusChange;
  const { mutate: report } = issueReport;
  const onMaintained = useCallback(
    (category: string, seatName: string) => markMaintained({ category, seatName }),
    [markMaintained],
  );
  const onReport = useCallback(
    (category: string, seatName: string, issueType: "repair" | "glitch") =>
      report({ category, seatName, issueType }),
    [report],
  );

  if (query.isPending) {
    return (
      <div className="space-y-4 p-6">
        <h1 className="flex items-center gap-2 text-3xl font-bold">
          <Brain className="h-8 w-8 text-purple-600" /> Predictive Maintenance
        </h1>
        <p className="text-muted-foreground">
          Analyzing device usage and generating predictions...
        </p>
        <Progress value={progress} className="h-2" />
        <p className="text-sm text-muted-foreground">Processing {progress}%</p>
      </div>
    );
  }

  const predictions = query.data?.predictions ?? NO_PREDICTIONS;
  const summary = query.data?.summary;
  const high = predictionsAt(predictions, "high");
  const medium = predictionsAt(predictions, "medium");
  const low = predictionsAt(predictions, "low");
  const reporting = issueReport.isPending;

  const cards = (list: MaintenancePrediction[], empty?: string) =>
    list.length === 0 && empty ? (
      <p className="py-10 text-center text-muted-foreground">{empty}</p>
    ) : (
      <PredictionCards
        list={list}
        reporting={reporting}
        onMaintained={onMaintained}
        onReport={onReport}
      />
    );

  return (
    <div className="space-y-6 p-6" data-testid="page-ai-maintenance">
      <div className="flex flex-wrap items-start justify-between gap-3">
        <div>
          <h1 className="flex items-center gap-2 text-3xl font-bold" data-testid="text-page-title">
            <Brain className="h-8 w-8 text-purple-600" /> Predictive Maintenance
          </h1>
          <p className="mt-1 flex items-center gap-2 text-muted-foreground">
            <Sparkles className="h-4 w-4" /> Custom calculation-based device health analysis and
            predictions
          </p>
        </div>
        <Button
          variant="outline"
          data-testid="button-refresh-predictions"
          onClick={() => void refresh()}
        >
          <RefreshCw className="mr-2 h-4 w-4" /> Refresh Predictions
        </Button>
      </div>

      <div className="rounded-lg border border-cyan-300 bg-cyan-50 p-4 text-cyan-900 dark:border-cyan-800 dark:bg-cyan-950/40 dark:text-cyan-100">
        <div className="flex flex-wrap items-center gap-2">
          <Info className="h-4 w-4" />
          <span className="font-bold">Prediction System:</span>
          <span>Using calculations based on your real gaming center data</span>
          <Badge className="bg-green-600 text-white">
            <CheckCircle className="mr-1 h-3 w-3" /> Active
          </Badge>
        </div>
        <p className="mt-1 text-xs">
          Predictions using mathematical formulas based on usage hours, sessions, issues, and
          maintenance history
        </p>
      </div>

      <div className="grid gap-4 md:grid-cols-4">
        <CountCard
          title="Total Devices"
          value={summary?.totalDevices ?? 0}
          icon={<Monitor className="h-4 w-4 text-muted-foreground" />}
        />
        <CountCard
          title="High Risk"
          value={summary?.highRiskDevices ?? 0}
          className="text-red-600"
          icon={<AlertTriangle className="h-4 w-4 text-red-600" />}
        />
        <CountCard
          title="Medium Risk"
          value={summary?.mediumRiskDevices ?? 0}
          className="text-yellow-600"
          icon={<Clock className="h-4 w-4 text-yellow-600" />}
        />
        <CountCard
          title="Healthy"
          value={summary?.lowRiskDevices ?? 0}
          className="text-green-600"
          icon={<CheckCircle className="h-4 w-4 text-green-600" />}
        />
      </div>

      {summary && summary.recommendedActions.length > 0 && (
        <div className="rounded-lg border border-purple-300 bg-purple-50 p-4 text-purple-900 dark:border-purple-800 dark:bg-purple-950/40 dark:text-purple-100">
          <p className="font-semibold">Recommendations:</p>
          <ul className="mt-1 list-disc pl-5 text-sm">
            {summary.recommendedActions.map((action) => (
              <li key={action}>{action}</li>
            ))}
          </ul>
        </div>
      )}

      <Tabs value={tab} onValueChange={(value) => setTab(value as MaintenanceTab)}>
        <TabsList className="grid w-full grid-cols-4">
          <TabsTrigger value="overview">Overview</TabsTrigger>
          <TabsTrigger
            value="high"
            className="data-[state=active]:bg-red-600 data-[state=active]:text-white"
          >
            High Risk ({high.length})
          </TabsTrigger>
          <TabsTrigger
            value="medium"
            className="data-[state=active]:bg-yellow-600 data-[state=active]:text-white"
          >
            Medium ({medium.length})
          </TabsTrigger>
          <TabsTrigger value="low">Healthy ({low.length})</TabsTrigger>
        </TabsList>
        <TabsContent value="overview">
          <Card>
            <CardHeader>
              <CardTitle>All Devices</CardTitle>
              <CardDescription>Complete overview of all device health predictions</CardDescription>
            </CardHeader>
            <CardContent>{cards(predictions)}</CardContent>
          </Card>
        </TabsContent>
        <TabsContent value="high">{cards(high, "No high-risk devices found")}</TabsContent>
        <TabsContent value="medium">{cards(medium, "No medium-risk devices found")}</TabsContent>
        <TabsContent value="low">{cards(low, "No healthy devices found")}</TabsContent>
      </Tabs>
    </div>
  );
}
