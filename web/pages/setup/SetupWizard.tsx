import { PlaceholderPage } from "@/app/PlaceholderPage";

export interface SetupWizardProps {
  /** Receives the administrator's record once setup is saved. */
  onComplete: (admin: { username?: string; role?: string; onboardingCompleted?: number }) => void;
}

export function SetupWizard(_props: SetupWizardProps) {
  return <PlaceholderPage title="Setup Wizard" testId="screen-setup-wizard" />;
}
