import { Keyboard } from "lucide-react";
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from "@/ui/dialog";
import { formatShortcut, groupShortcutsByCategory, shortcutRowTestId } from "./shortcut";
import { useShortcutsContext } from "./ShortcutsProvider";

/** Lists every global and registered shortcut, by category. */
export function KeyboardShortcutsDialog({
  open,
  onOpenChange,
}: {
  open: boolean;
  onOpenChange: (open: boolean) => void;
}) {
  const { shortcuts } = useShortcutsContext();
  const groups = groupShortcutsByCategory(shortcuts);
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent className="max-w-2xl" data-testid="dialog-keyboard-shortcuts">
        <DialogHeader>
          <DialogTitle className="flex items-center gap-2">
            <Keyboard className="h-5 w-5" />
            Keyboard Shortcuts
          </DialogTitle>
          <DialogDescription>
            Use these keyboard shortcuts to navigate and control the application faster
          </DialogDescription>
        </DialogHeader>
        <div className="max-h-[60vh] overflow-y-auto pr-2">
          <div className="space-y-6">
            {groups.map((group) => (
              <section key={group.category} className="space-y-2">
                <h3 className="text-sm font-semibold uppercase tracking-wider text-muted-foreground">
                  {group.category}
                </h3>
                {group.shortcuts.map((shortcut, index) => (
                  <div
                    key={`${formatShortcut(shortcut)}-${index}`}
                    data-testid={shortcutRowTestId(group.category, index)}
                    className="flex items-center justify-between rounded-md bg-muted/50 px-3 py-2 hover:bg-muted"
                  >
                    <span className="text-sm">{shortcut.description}</span>
                    <kbd className="rounded border px-2 py-1 font-mono text-xs">
                      {formatShortcut(shortcut)}
                    </kbd>
                  </div>
                ))}
              </section>
            ))}
          </div>
        </div>
      </DialogContent>
    </Dialog>
  );
}
