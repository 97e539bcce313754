// Confirms a change of the café's name with an administrator's name and
// password. The password lives only in this dialog and is emptied whenever
// it closes.

import { useState } from "react";
import { isDesktopShell } from "@/data/desktopShell";
import { storage } from "@/data/storage";
import { login } from "@/app/auth/auth";
import { errorMessage } from "@/shared/errorMessage";
import { FormDialog } from "@/ui/form-dialog";
import { Input } from "@/ui/input";
import { Label } from "@/ui/label";
import { toast } from "@/ui/use-toast";

export const MISSING_CREDENTIALS = "Enter the café admin name and password.";
export const WRONG_CREDENTIALS = "Admin name or password is incorrect.";

/** Checks an administrator's name and password; throws with the reason. */
export async function verifyAdmin(username: string, password: string): Promise<void> {
  const name = username.trim();
  if (!name || !password) throw new Error(MISSING_CREDENTIALS);
  if (isDesktopShell()) {
    const user = await storage.validatePassword(name, password);
    if (!user || user.role !== "admin") throw new Error(WRONG_CREDENTIALS);
    return;
  }
  const result = await login(name, password);
  if (!result.success || result.user?.role !== "admin") {
    throw new Error(result.error || WRONG_CREDENTIALS);
  }
}

export interface CafeNameChangeDialogProps {
  open: boolean;
  defaultAdminName: string;
  onOpenChange: (open: boolean) => void;
  /** Writes the new name; the dialog closes when it resolves. */
  onConfirmed: () => Promise<void>;
}

export function CafeNameChangeDialog(props: CafeNameChangeDialogProps) {
  // Mounted only while open, so every opening starts with an empty password.
  return props.open ? <NameChangeForm {...props} /> : null;
}

function NameChangeForm({
  defaultAdminName,
  onOpenChange,
  onConfirmed,
}: CafeNameChangeDialogProps) {
  const [adminName, setAdminName] = useState(defaultAdminName);
  const [password, setPassword] = useState("");
  const [busy, setBusy] = useState(false);

  const confirm = async () => {
    setBusy(true);
    try {
      await verifyAdmin(adminName, password);
      await onConfirmed();
      setPassword("");
      onOpenChange(false);
    } catch (error) {
      toast({
        title: "Verification failed",
        description: errorMessage(error, "Admin verification failed."),
        variant: "destructive",
      });
    } finally {
      setBusy(false);
    }
  };

  return (
    <FormDialog
      open
      onOpenChange={onOpenChange}
      title="Confirm café name change"
      description="For security, enter the café admin name and password to save this name change."
      testId="dialog-cafe-name-change"
      cancelTestId="button-cancel-name-change"
      submitLabel="Verify & Save"
      pendingLabel="Verifying..."
      pending={busy}
      disabled={adminName.trim() === "" || password === ""}
      onSubmit={() => void confirm()}
      submitTestId="button-verify-save"
    >
      <div className="space-y-3">
        <div className="space-y-1">
          <Label htmlFor="cafe-admin-name">Café admin name</Label>
          <Input
            id="cafe-admin-name"
            data-testid="input-admin-name"
            value={adminName}
            autoComplete="username"
            onChange={(e) => setAdminName(e.target.value)}
          />
        </div>
        <div className="space-y-1">
          <Label htmlFor="cafe-admin-password">Admin password</Label>
          <Input
            id="cafe-admin-password"
            data-testid="input-admin-password"
            type="password"
            value={password}
            autoComplete="current-password"
            onChange={(e) => setPassword(e.target.value)}
          />
        </div>
      </div>
    </FormDialog>
  );
}
