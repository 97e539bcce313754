import { PlaceholderPage } from "@/app/PlaceholderPage";

export function InventoryPage() {
  return <PlaceholderPage title="Inventory" testId="page-inventory" />;
}
