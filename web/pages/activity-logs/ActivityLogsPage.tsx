import { PlaceholderPage } from "@/app/PlaceholderPage";

export function ActivityLogsPage() {
  return <PlaceholderPage title="Activity Logs" testId="page-activity-logs" />;
}
