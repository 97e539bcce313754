import { PlaceholderPage } from "@/app/PlaceholderPage";

export function ConsumerGalleryPage() {
  return <PlaceholderPage title="Gallery" testId="page-consumer-gallery" />;
}
