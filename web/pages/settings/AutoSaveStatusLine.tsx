import { useSyncExternalStore } from "react";
import { settingsWriteQueue as queue, type AutoSaveStatus } from "./settingsWriteQueue";

function statusText(status: AutoSaveStatus): string {
  switch (status.kind) {
    case "saving":
      return "Saving…";
    case "failed":
      return `Not saved: ${status.message}`;
    default:
      return "All changes saved";
  }
}

/** The settings page's line that tells whether its writes are stored. */
export function AutoSaveStatusLine() {
  const status = useSyncExternalStore(
    (listener) => queue.subscribe(listener),
    () => queue.status,
  );
  return (
    <span
      className={
        status.kind === "failed" ? "text-sm text-destructive" : "text-sm text-muted-foreground"
      }
      data-testid="text-autosave-status"
      role="status"
    >
      {statusText(status)}
    </span>
  );
}
