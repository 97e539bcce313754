import { PlaceholderPage } from "@/app/PlaceholderPage";

export function LiveAvailabilityPage() {
  return <PlaceholderPage title="Live Availability" testId="page-live-availability" />;
}
