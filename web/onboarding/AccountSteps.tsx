// The administrator's steps: name, e-mail address and password.

import { WizardField } from "./wizardParts";
import { signInName, type WizardState } from "./wizardState";
import { wz } from "./wizardStyles";

export interface AccountStepProps {
  state: WizardState;
  onChange: (patch: Partial<WizardState>) => void;
}

/** The sign-in name as the hints show it. */
export function shownSignInName(state: WizardState): string {
  return signInName(state.name) || "your first name";
}

export function NameStep({ state, onChange }: AccountStepProps) {
  return (
    <WizardField
      label="Your name"
      htmlFor="admin-name"
      hint={`Signs in as "${shownSignInName(state)}".`}
    >
      <input
        id="admin-name"
        data-testid="input-admin-name"
        autoComplete="name"
        className={wz.field}
        placeholder="e.g. meera"
        value={state.name}
        onChange={(e) => onChange({ name: e.target.value })}
      />
    </WizardField>
  );
}

export function EmailStep({ state, onChange }: AccountStepProps) {
  return (
    <WizardField
      label="Email address"
      htmlFor="admin-email"
      hint="Kept on this computer. This offline setup does not send mail."
    >
      <input
        id="admin-email"
        data-testid="input-admin-email"
        type="email"
        autoComplete="email"
        className={wz.field}
        placeholder="pixelharbour@gmail.com"
        value={state.email}
        onChange={(e) => onChange({ email: e.target.value })}
      />
    </WizardField>
  );
}

export function PasswordStep({ state, onChange }: AccountStepProps) {
  return (
    <div className="space-y-4">
      <WizardField label="Password" htmlFor="admin-password" hint="At least 8 characters.">
        <input
          id="admin-password"
          data-testid="input-admin-password"
          type="password"
          autoComplete="new-password"
          className={wz.field}
          value={state.password}
          onChange={(e) => onChange({ password: e.target.value })}
        />
      </WizardField>
      <WizardField label="Confirm password" htmlFor="admin-password-confirm">
        <input
          id="admin-password-confirm"
          data-testid="input-admin-password-confirm"
          type="password"
          autoComplete="new-password"
          className={wz.field}
          value={state.confirmPassword}
          onChange={(e) => onChange({ confirmPassword: e.target.value })}
        />
      </WizardField>
      <p className={wz.hint}>
        There is no default password and no way to skip this step. Write it somewhere safe - there
        is no reset if you forget it. Give counter staff their own staff accounts from Settings
        rather than sharing this one.
      </p>
    </div>
  );
}
