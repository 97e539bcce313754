import { PlaceholderPage } from "@/app/PlaceholderPage";

export interface SetupCompleteScreenProps {
  username: string;
  onContinue: () => void;
}

export function SetupCompleteScreen(_props: SetupCompleteScreenProps) {
  return <PlaceholderPage title="Setup completed successfully" testId="screen-setup-complete" />;
}
