import { PlaceholderPage } from "@/app/PlaceholderPage";

export function PredictiveMaintenancePage() {
  return <PlaceholderPage title="Predictive Maintenance" testId="page-ai-maintenance" />;
}
