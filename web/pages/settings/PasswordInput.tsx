import { useState, type ComponentProps } from "react";
import { Eye, EyeOff } from "lucide-react";
import { Input } from "@/ui/input";

export interface PasswordInputProps extends Omit<ComponentProps<"input">, "type"> {
  /** Test id of the eye button. */
  toggleTestId?: string;
  autoComplete: "current-password" | "new-password";
}

/** A password field, hidden unless its eye button is on. */
export function PasswordInput({ toggleTestId, className, ...props }: PasswordInputProps) {
  const [shown, setShown] = useState(false);
  return (
    <div className="relative">
      <Input {...props} type={shown ? "text" : "password"} className={`pr-10 ${className ?? ""}`} />
      <button
        type="button"
        className="absolute right-2 top-1/2 -translate-y-1/2 rounded p-1 text-muted-foreground hover:text-foreground"
        aria-label={shown ? "Hide password" : "Show password"}
        aria-pressed={shown}
        data-testid={toggleTestId}
        onClick={() => setShown((was) => !was)}
      >
        {shown ? <EyeOff className="h-4 w-4" /> : <Eye className="h-4 w-4" />}
      </button>
    </div>
  );
}
