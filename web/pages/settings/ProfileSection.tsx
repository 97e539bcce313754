import { useEffect, useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { KeyRound, User as UserIcon } from "lucide-react";
import { updateSessionUsername } from "@/app/auth/auth";
import { useAuth } from "@/app/auth/AuthProvider";
import { queryKeys } from "@/data/queryKeys";
import { markStale, staleAfter } from "@/data/staleAfterWrite";
import { errorMessage } from "@/shared/errorMessage";
import { checkUsername } from "@/shared/userNames";
import { Badge } from "@/ui/badge";
import { Button } from "@/ui/button";
import { Card, CardContent, CardDescription, CardHeader, CardTitle } from "@/ui/card";
import { FormDialog } from "@/ui/form-dialog";
import { Input } from "@/ui/input";
import { Label } from "@/ui/label";
import { toast } from "@/ui/use-toast";
import { PasswordInput } from "./PasswordInput";
import { changeOwnPassword, checkPassword, loadProfile, renameAdministrator } from "./accounts";

const fail = (description: string) =>
  toast({ title: "Error", description, variant: "destructive" });

function AdminNameChangeDialog({
  open,
  newName,
  initialCurrentName,
  onClose,
  onSavingChange,
}: {
  open: boolean;
  newName: string;
  initialCurrentName: string;
  onClose: () => void;
  onSavingChange: (saving: boolean) => void;
}) {
  const queryClient = useQueryClient();
  const [currentName, setCurrentName] = useState("");
  const [password, setPassword] = useState("");
  const [saving, setSaving] = useState(false);

  useEffect(() => {
    if (open) {
      setCurrentName(initialCurrentName);
      setPassword("");
    }
  }, [open, initialCurrentName]);

  const close = () => {
    setCurrentName("");
    setPassword("");
    onClose();
  };

  const confirm = async () => {
    if (!newName || !currentName || !password) {
      fail("Enter the current admin name and password");
      return;
    }
    setSaving(true);
    onSavingChange(true);
    try {
      const updated = await renameAdministrator(newName, currentName, password);
      if (updated.username) updateSessionUsername(updated.username);
      void markStale(queryClient, staleAfter.profileWrite);
      close();
      toast({ title: "Success", description: "Admin name updated successfully" });
    } catch (error) {
      fail(errorMessage(error, "Failed to update profile"));
    } finally {
      setSaving(false);
      onSavingChange(false);
    }
  };

  return (
    <FormDialog
      open={open}
      onOpenChange={(next) => (next ? undefined : close())}
      title="Confirm admin name change"
      description="Enter the current admin name and password to save the new profile name."
      submitLabel="Confirm and save"
      pendingLabel="Saving..."
      pending={saving}
      onSubmit={() => void confirm()}
      submitTestId="button-confirm-profile-update"
    >
      <div className="space-y-3">
        <div className="space-y-1">
          <Label htmlFor="confirm-admin-name">Current admin name</Label>
          <Input
            id="confirm-admin-name"
            autoComplete="username"
            value={currentName}
            data-testid="input-confirm-admin-name"
            onChange={(e) => setCurrentName(e.target.value)}
          />
        </div>
        <div className="space-y-1">
          <Label htmlFor="confirm-admin-password">Current admin password</Label>
          <PasswordInput
            id="confirm-admin-password"
            autoComplete="current-password"
            value={password}
            data-testid="input-confirm-admin-password"
            onChange={(e) => setPassword(e.target.value)}
          />
        </div>
        <p className="text-sm text-muted-foreground">New admin name: {newName}</p>
      </div>
    </FormDialog>
  );
}

function ChangePasswordCard() {
  const [fields, setFields] = useState({ current: "", next: "", confirm: "" });
  const [changing, setChanging] = useState(false);
  const set = (key: keyof typeof fields) => (e: { target: { value: string } }) =>
    setFields((was) => ({ ...was, [key]: e.target.value }));

  const change = async () => {
    const rule = checkPassword(fields.next);
    if (rule) {
      fail(rule);
      return;
    }
    if (fields.next !== fields.confirm) {
      fail("New passwords do not match");
      return;
    }
    setChanging(true);
    try {
      await changeOwnPassword(fields.current, fields.next);
      setFields({ current: "", next: "", confirm: "" });
      toast({ title: "Success", description: "Password changed successfully" });
    } catch (error) {
      fail(errorMessage(error, "Failed to change password"));
    } finally {
      setChanging(false);
    }
  };

  const incomplete = !fields.current || !fields.next || !fields.confirm;
  return (
    <Card>
      <CardHeader>
        <CardTitle className="flex items-center gap-2 text-lg">
          <KeyRound className="h-5 w-5" />
          Change Password
        </CardTitle>
        <CardDescription>Update your account password</CardDescription>
      </CardHeader>
      <CardContent>
        <form
          className="space-y-3"
          onSubmit={(e) => {
            e.preventDefault();
            if (!incomplete && !changing) void change();
          }}
        >
          <div className="space-y-1">
            <Label htmlFor="current-password">Current Password</Label>
            <PasswordInput
              id="current-password"
              autoComplete="current-password"
              placeholder="Enter current password"
              value={fields.current}
              onChange={set("current")}
              data-testid="input-current-password"
              toggleTestId="button-toggle-current-password"
            />
          </div>
          <div className="space-y-1">
            <Label htmlFor="new-password">New Password</Label>
            <PasswordInput
              id="new-password"
              autoComplete="new-password"
              placeholder="Enter new password (min 8 characters)"
              value={fields.next}
              onChange={set("next")}
              data-testid="input-new-password"
              toggleTestId="button-toggle-new-password"
            />
          </div>
          <div className="space-y-1">
            <Label htmlFor="confirm-password">Confirm New Password</Label>
            <PasswordInput
              id="confirm-password"
              autoComplete="new-password"
              placeholder="Confirm new password"
              value={fields.confirm}
              onChange={set("confirm")}
              data-testid="input-confirm-password"
              toggleTestId="button-toggle-confirm-password"
            />
          </div>
          <Button
            type="submit"
            data-testid="button-change-password"
            disabled={changing || incomplete}
          >
            {changing ? "Changing..." : "Change Password"}
          </Button>
        </form>
      </CardContent>
    </Card>
  );
}

/** "Profile Management": the signed-in account's name and password. */
export function ProfileSection() {
  const { user } = useAuth();
  const profileQuery = useQuery({
    queryKey: queryKeys.profile,
    queryFn: loadProfile,
    retry: false,
  });
  const profile = profileQuery.data;
  const [username, setUsername] = useState("");
  const [dialog, setDialog] = useState<{ newName: string; currentName: string } | null>(null);
  const [renaming, setRenaming] = useState(false);

  useEffect(() => {
    if (profile) setUsername(profile.username);
  }, [profile]);

  const update = () => {
    const value = username.trim();
    const stored = profile?.username ?? "";
    if (value !== "" && value !== stored) {
      const rule = checkUsername(value);
      if (rule) {
        fail(rule);
        return;
      }
    }
    if (value === "" || value === stored) {
      toast({ title: "Info", description: "No changes to save" });
      return;
    }
    setDialog({ newName: value, currentName: profile?.username ?? user?.username ?? "" });
  };

  return (
    <section className="space-y-4">
      <div>
        <h2 className="text-2xl font-semibold">Profile Management</h2>
        <p className="text-sm text-muted-foreground">
          Update your profile information and change your password.
        </p>
      </div>
      <div className="grid gap-4 lg:grid-cols-2">
        <Card>
          <CardHeader>
            <CardTitle className="flex items-center gap-2 text-lg">
              <UserIcon className="h-5 w-5" />
              Profile Information
            </CardTitle>
            <CardDescription>Update your account details</CardDescription>
          </CardHeader>
          <CardContent className="space-y-3">
            {profile?.role ? (
              <Badge data-testid="badge-user-role">{profile.role.toUpperCase()}</Badge>
            ) : null}
            <div className="space-y-1">
              <Label htmlFor="profile-username">Username</Label>
              <Input
                id="profile-username"
                autoComplete="username"
                placeholder="Enter username"
                value={username}
                data-testid="input-profile-username"
                onChange={(e) => setUsername(e.target.value)}
              />
            </div>
            <Button data-testid="button-update-profile" disabled={renaming} onClick={update}>
              {renaming ? "Saving..." : "Update Profile"}
            </Button>
          </CardContent>
        </Card>
        <ChangePasswordCard />
      </div>
      <AdminNameChangeDialog
        open={dialog !== null}
        newName={dialog?.newName ?? ""}
        initialCurrentName={dialog?.currentName ?? ""}
        onClose={() => setDialog(null)}
        onSavingChange={setRenaming}
      />
    </section>
  );
}
