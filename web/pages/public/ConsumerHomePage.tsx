import { PlaceholderPage } from "@/app/PlaceholderPage";

export function ConsumerHomePage() {
  return <PlaceholderPage title="Home" testId="page-consumer-home" />;
}
