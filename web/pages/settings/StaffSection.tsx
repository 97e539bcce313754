import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Pencil, KeyRound, Trash2, User as UserIcon, UserPlus } from "lucide-react";
import { queryKeys } from "@/data/queryKeys";
import { markStale, staleAfter } from "@/data/staleAfterWrite";
import { errorMessage } from "@/shared/errorMessage";
import { checkUsername } from "@/shared/userNames";
import { Badge } from "@/ui/badge";
import { Button } from "@/ui/button";
import { Card, CardContent } from "@/ui/card";
import { ConfirmDialog } from "@/ui/confirm-dialog";
import { FormDialog } from "@/ui/form-dialog";
import { Input } from "@/ui/input";
import { Label } from "@/ui/label";
import { toast } from "@/ui/use-toast";
import { PasswordInput } from "./PasswordInput";
import {
  checkPassword,
  createStaff,
  deleteStaff,
  loadStaff,
  renameStaff,
  resetStaffPassword,
  type AccountSummary,
} from "./accounts";

const fail = (description: string) =>
  toast({ title: "Error", description, variant: "destructive" });
const success = (description: string) => toast({ title: "Success", description });

function AddStaffDialog({
  open,
  onOpenChange,
}: {
  open: boolean;
  onOpenChange: (open: boolean) => void;
}) {
  const queryClient = useQueryClient();
  const [username, setUsername] = useState("");
  const [password, setPassword] = useState("");
  const [creating, setCreating] = useState(false);

  const setOpen = (next: boolean) => {
    if (!next) {
      setUsername("");
      setPassword("");
    }
    onOpenChange(next);
  };

  const create = async () => {
    const rule = checkUsername(username) ?? checkPassword(password);
    if (rule) {
      fail(rule);
      return;
    }
    setCreating(true);
    try {
      await createStaff(username.trim(), password);
      void markStale(queryClient, staleAfter.staffWrite);
      setOpen(false);
      success("Staff member created successfully");
    } catch (error) {
      fail(errorMessage(error, "Failed to create staff member"));
    } finally {
      setCreating(false);
    }
  };

  return (
    <FormDialog
      open={open}
      onOpenChange={setOpen}
      title="Add New Staff Member"
      description="Create a new staff account. Staff members can manage sessions and view reports."
      submitLabel="Create Staff"
      pendingLabel="Creating..."
      pending={creating}
      onSubmit={() => void create()}
      submitTestId="button-confirm-add-staff"
    >
      <div className="space-y-3">
        <div className="space-y-1">
          <Label htmlFor="new-staff-username">Username *</Label>
          <Input
            id="new-staff-username"
            autoComplete="off"
            placeholder="Enter username"
            value={username}
            data-testid="input-new-staff-username"
            onChange={(e) => setUsername(e.target.value)}
          />
        </div>
        <div className="space-y-1">
          <Label htmlFor="new-staff-password">Password *</Label>
          <PasswordInput
            id="new-staff-password"
            autoComplete="new-password"
            placeholder="Enter password (min 8 characters)"
            value={password}
            data-testid="input-new-staff-password"
            toggleTestId="button-toggle-new-staff-password"
            onChange={(e) => setPassword(e.target.value)}
          />
        </div>
      </div>
    </FormDialog>
  );
}

function EditStaffDialog({
  account,
  onClose,
}: {
  account: AccountSummary | null;
  onClose: () => void;
}) {
  const queryClient = useQueryClient();
  const [username, setUsername] = useState(account?.username ?? "");
  const [saving, setSaving] = useState(false);
  const [shownFor, setShownFor] = useState<string | null>(null);
  if (account && shownFor !== account.id) {
    setShownFor(account.id);
    setUsername(account.username);
  }

  const close = () => {
    setShownFor(null);
    onClose();
  };

  const save = async () => {
    if (!account) return;
    const value = username.trim();
    if (value === "" || value === account.username) {
      toast({ title: "Info", description: "No changes to save" });
      return;
    }
    const rule = checkUsername(value);
    if (rule) {
      fail(rule);
      return;
    }
    setSaving(true);
    try {
      await renameStaff(account.id, value);
      void markStale(queryClient, staleAfter.staffWrite);
      close();
      success("Staff member updated successfully");
    } catch (error) {
      fail(errorMessage(error, "Failed to update staff member"));
    } finally {
      setSaving(false);
    }
  };

  return (
    <FormDialog
      open={account !== null}
      onOpenChange={(open) => (open ? undefined : close())}
      title="Edit Staff Member"
      description="Update staff member information."
      submitLabel="Save Changes"
      pendingLabel="Saving..."
      pending={saving}
      onSubmit={() => void save()}
      submitTestId="button-confirm-edit-staff"
    >
      <div className="space-y-1">
        <Label htmlFor="edit-staff-username">Username</Label>
        <Input
          id="edit-staff-username"
          autoComplete="off"
          placeholder="Enter username"
          value={username}
          data-testid="input-edit-staff-username"
          onChange={(e) => setUsername(e.target.value)}
        />
      </div>
    </FormDialog>
  );
}

function ResetPasswordDialog({
  account,
  onClose,
}: {
  account: AccountSummary | null;
  onClose: () => void;
}) {
  const [password, setPassword] = useState("");
  const [resetting, setResetting] = useState(false);
  const close = () => {
    setPassword("");
    onClose();
  };

  const reset = async () => {
    if (!account) return;
    const rule = checkPassword(password);
    if (rule) {
      fail(rule);
      return;
    }
    setResetting(true);
    try {
      await resetStaffPassword(account.id, password);
      close();
      success("Password reset successfully");
    } catch (error) {
      fail(errorMessage(error, "Failed to reset password"));
    } finally {
      setResetting(false);
    }
  };

  return (
    <FormDialog
      open={account !== null}
      onOpenChange={(open) => (open ? undefined : close())}
      title="Reset Staff Password"
      description="Enter a new password for this staff member."
      submitLabel="Reset Password"
      pendingLabel="Resetting..."
      pending={resetting}
      onSubmit={() => void reset()}
      submitTestId="button-confirm-reset-password"
    >
      <div className="space-y-1">
        <Label htmlFor="reset-staff-password">New Password</Label>
        <PasswordInput
          id="reset-staff-password"
          autoComplete="new-password"
          placeholder="Enter new password (min 8 characters)"
          value={password}
          data-testid="input-reset-staff-password"
          toggleTestId="button-toggle-reset-staff-password"
          onChange={(e) => setPassword(e.target.value)}
        />
      </div>
    </FormDialog>
  );
}

function DeleteStaffDialog({
  account,
  onClose,
}: {
  account: AccountSummary | null;
  onClose: () => void;
}) {
  const queryClient = useQueryClient();
  const [deleting, setDeleting] = useState(false);

  const remove = async () => {
    if (!account) return;
    setDeleting(true);
    try {
      await deleteStaff(account.id);
      void markStale(queryClient, staleAfter.staffWrite);
      onClose();
      success("Staff member deleted successfully");
    } catch (error) {
      fail(errorMessage(error, "Failed to delete staff member"));
    } finally {
      setDeleting(false);
    }
  };

  return (
    <ConfirmDialog
      open={account !== null}
      onOpenChange={(open) => (open ? undefined : onClose())}
      title="Delete Staff Member"
      description="Are you sure you want to delete this staff member? This action cannot be undone."
      destructive
      confirmLabel="Delete Staff"
      pendingLabel="Deleting..."
      pending={deleting}
      onConfirm={() => void remove()}
      confirmTestId="button-confirm-delete-staff"
    >
      <p className="text-sm">
        You are about to delete <strong>{account?.username}</strong>.
      </p>
    </ConfirmDialog>
  );
}

/** "Staff Management": the administrator's list of staff accounts. */
export function StaffSection() {
  const staffQuery = useQuery({ queryKey: queryKeys.staff, queryFn: loadStaff, retry: false });
  const [adding, setAdding] = useState(false);
  const [editing, setEditing] = useState<AccountSummary | null>(null);
  const [resetting, setResetting] = useState<AccountSummary | null>(null);
  const [deleting, setDeleting] = useState<AccountSummary | null>(null);
  const staff = staffQuery.data ?? [];

  return (
    <section className="space-y-4">
      <div className="flex flex-wrap items-center justify-between gap-2">
        <div>
          <h2 className="text-2xl font-semibold">Staff Management</h2>
          <p className="text-sm text-muted-foreground">
            Manage staff accounts - add, edit, or remove staff members.
          </p>
        </div>
        <Button data-testid="button-add-staff" onClick={() => setAdding(true)}>
          <UserPlus />
          Add Staff Member
        </Button>
      </div>
      {staffQuery.isLoading ? (
        <p className="text-sm text-muted-foreground">Loading staff members...</p>
      ) : staff.length === 0 ? (
        <p className="text-sm text-muted-foreground">
          No staff members found. Add your first staff member above.
        </p>
      ) : (
        <div className="grid gap-3 md:grid-cols-2">
          {staff.map((account) => (
            <Card key={account.id} data-testid={`card-staff-${account.id}`}>
              <CardContent className="flex flex-wrap items-center gap-3 p-4">
                <UserIcon className="h-8 w-8 text-primary" />
                {/* The name keeps its own width: the buttons move to a line
                    of their own when it does not fit beside them. */}
                <div className="min-w-0 flex-auto">
                  <div className="flex items-center gap-2">
                    <span
                      className="min-w-0 break-words font-medium"
                      data-testid={`text-staff-username-${account.id}`}
                    >
                      {account.username}
                    </span>
                    <Badge variant="secondary">Staff</Badge>
                  </div>
                  <p className="text-xs text-muted-foreground">Staff member</p>
                </div>
                <div className="flex flex-wrap gap-2">
                  <Button
                    size="sm"
                    variant="outline"
                    data-testid={`button-edit-staff-${account.id}`}
                    onClick={() => setEditing(account)}
                  >
                    <Pencil />
                    Edit
                  </Button>
                  <Button
                    size="sm"
                    variant="outline"
                    data-testid={`button-reset-password-${account.id}`}
                    onClick={() => setResetting(account)}
                  >
                    <KeyRound />
                    Reset Password
                  </Button>
                  <Button
                    size="sm"
                    variant="destructive"
                    data-testid={`button-delete-staff-${account.id}`}
                    onClick={() => setDeleting(account)}
                  >
                    <Trash2 />
                    Delete
                  </Button>
                </div>
              </CardContent>
            </Card>
          ))}
        </div>
      )}
      <AddStaffDialog open={adding} onOpenChange={setAdding} />
      <EditStaffDialog account={editing} onClose={() => setEditing(null)} />
      <ResetPasswordDialog account={resetting} onClose={() => setResetting(null)} />
      <DeleteStaffDialog account={deleting} onClose={() => setDeleting(null)} />
    </section>
  );
}
