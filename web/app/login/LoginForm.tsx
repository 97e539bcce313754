import { Eye, EyeOff } from "lucide-react";
import type { FormEvent } from "react";
import { Button } from "@/ui/button";
import { Checkbox } from "@/ui/checkbox";
import { Input } from "@/ui/input";
import { Label } from "@/ui/label";

export type LoginMode = "staff" | "admin";

export interface LoginFormState {
  mode: LoginMode;
  username: string;
  password: string;
  showPassword: boolean;
  isLoading: boolean;
  locked: boolean;
  remainingSeconds: number;
  termsAccepted: boolean;
}

export interface LoginFormActions {
  setUsername: (value: string) => void;
  setPassword: (value: string) => void;
  toggleShowPassword: () => void;
  setTermsAccepted: (value: boolean) => void;
  switchMode: () => void;
  openTerms: () => void;
  submit: () => void;
}

const fieldClasses =
  "h-11 border-gray-600 bg-[#2d2937] text-white placeholder:text-gray-400 " +
  "focus:border-violet-500 focus:ring-2 focus:ring-violet-500/50";

/** The sign-in form, drawn once per layout; the narrow one suffixes its ids. */
export function LoginForm({
  state,
  actions,
  layout,
}: {
  state: LoginFormState;
  actions: LoginFormActions;
  layout: "narrow" | "wide";
}) {
  const suffix = layout === "narrow" ? "-mobile" : "";
  const canSubmit = state.termsAccepted && !state.locked && !state.isLoading;
  const onSubmit = (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (canSubmit) actions.submit();
  };
  const title = state.mode === "staff" ? "Staff Login" : "Admin Login";
  const subtitle =
    state.mode === "staff"
      ? "Please sign in with your staff credentials"
      : "Please sign in with your admin credentials";

  return (
    <div className="w-full space-y-6">
      <div className="space-y-2 text-center">
        <h2 className="text-3xl font-bold text-white">{title}</h2>
        <p className="text-sm text-gray-400">{subtitle}</p>
      </div>
      <form className="space-y-5" onSubmit={onSubmit} noValidate>
        <div className="space-y-2">
          <Label htmlFor={`username${suffix}`} className="text-gray-200">
            Username
          </Label>
          <Input
            id={`username${suffix}`}
            data-testid="input-username"
            type="text"
            autoComplete="username"
            placeholder="Enter your username"
            value={state.username}
            disabled={state.locked}
            onChange={(event) => actions.setUsername(event.target.value)}
            className={fieldClasses}
          />
        </div>
        <div className="space-y-2">
          <Label htmlFor={`password${suffix}`} className="text-gray-200">
            Password
          </Label>
          <div className="relative">
            <Input
              id={`password${suffix}`}
              data-testid="input-password"
              type={state.showPassword ? "text" : "password"}
              autoComplete="current-password"
              placeholder="Enter your password"
              value={state.password}
              disabled={state.locked}
              onChange={(event) => actions.setPassword(event.target.value)}
              className={`${fieldClasses} pr-11`}
            />
            <button
              type="button"
              data-testid={`button-toggle-password${suffix}`}
              aria-label={state.showPassword ? "Hide password" : "Show password"}
              disabled={state.locked}
              onClick={actions.toggleShowPassword}
              className="absolute inset-y-0 right-0 flex w-11 items-center justify-center text-gray-400 hover:text-white disabled:opacity-50"
            >
              {state.showPassword ? <EyeOff className="h-4 w-4" /> : <Eye className="h-4 w-4" />}
            </button>
          </div>
        </div>
        <div className="flex items-center gap-2">
          <Checkbox
            id={`terms${suffix}`}
            data-testid="checkbox-terms"
            checked={state.termsAccepted}
            onCheckedChange={(checked) => actions.setTermsAccepted(checked === true)}
          />
          <Label htmlFor={`terms${suffix}`} className="text-sm text-gray-300">
            I agree to the
          </Label>
          <button
            type="button"
            data-testid="button-view-terms"
            onClick={actions.openTerms}
            className="text-sm font-medium text-violet-400 underline-offset-2 hover:underline"
          >
            Terms &amp; Conditions
          </button>
        </div>
        <Button
          type="submit"
          data-testid="button-login"
          disabled={!canSubmit}
          className="h-11 w-full bg-gradient-to-r from-violet-600 to-purple-600 text-white"
        >
          {state.isLoading
            ? "Signing in..."
            : state.locked
              ? `Wait ${state.remainingSeconds}s`
              : "Login"}
        </Button>
      </form>
      <div className="text-center">
        <button
          type="button"
          data-testid={state.mode === "staff" ? "link-admin-login" : "link-staff-login"}
          onClick={actions.switchMode}
          className="text-sm text-violet-400 hover:underline"
        >
          {state.mode === "staff" ? "Click here to login as admin" : "Click here to login as staff"}
        </button>
      </div>
    </div>
  );
}
