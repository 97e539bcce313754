import { PlaceholderPage } from "@/app/PlaceholderPage";

export function ConsumerFacilitiesPage() {
  return <PlaceholderPage title="Facilities" testId="page-consumer-facilities" />;
}
