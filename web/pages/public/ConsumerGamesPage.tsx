import { PlaceholderPage } from "@/app/PlaceholderPage";

export function ConsumerGamesPage() {
  return <PlaceholderPage title="Games" testId="page-consumer-games" />;
}
