import { PlaceholderPage } from "@/app/PlaceholderPage";

export function WebsiteProfilePage() {
  return <PlaceholderPage title="Website Profile" testId="page-website-profile" />;
}
