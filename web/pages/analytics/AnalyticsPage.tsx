import { PlaceholderPage } from "@/app/PlaceholderPage";

export function AnalyticsPage() {
  return <PlaceholderPage title="Analytics" testId="page-analytics" />;
}
