import { PlaceholderPage } from "@/app/PlaceholderPage";

export function ConsumerSuggestionsPage() {
  return <PlaceholderPage title="Suggestions" testId="page-consumer-suggestions" />;
}
