import { PlaceholderPage } from "@/app/PlaceholderPage";

export function FoodManagementPage() {
  return <PlaceholderPage title="Food Management" testId="page-food" />;
}
