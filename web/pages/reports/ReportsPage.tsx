import { PlaceholderPage } from "@/app/PlaceholderPage";

export function ReportsPage() {
  return <PlaceholderPage title="Reports" testId="page-reports" />;
}
