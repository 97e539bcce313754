import { PlaceholderPage } from "@/app/PlaceholderPage";

export function ExpenseTrackerPage() {
  return <PlaceholderPage title="Expenses" testId="page-expenses" />;
}
