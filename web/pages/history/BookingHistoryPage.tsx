import { PlaceholderPage } from "@/app/PlaceholderPage";

export function BookingHistoryPage() {
  return <PlaceholderPage title="Booking History" testId="page-history" />;
}
