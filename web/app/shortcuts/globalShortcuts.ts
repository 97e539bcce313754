import type { Shortcut } from "./shortcut";

export interface GlobalShortcutActions {
  openShortcutsDialog: () => void;
  lock: () => void;
  navigate: (path: string) => void;
}

/** Presses the shown element with the given test id, if there is one. */
export function pressByTestId(testId: string): void {
  const element = document.querySelector<HTMLElement>(`[data-testid="${testId}"]`);
  element?.click();
}

const NAVIGATION: ReadonlyArray<[key: string, description: string, path: string]> = [
  ["1", "Go to Dashboard", "/"],
  ["3", "Go to History", "/history"],
  ["4", "Go to Activity Logs", "/activity-logs"],
  ["5", "Go to Analytics", "/analytics"],
  ["6", "Go to Food Management", "/food"],
  ["7", "Go to Expenses", "/expenses"],
  ["8", "Go to Settings", "/settings"],
  ["9", "Go to Reports", "/reports"],
];

/** The root's shortcut list, in the order the help dialog shows it. */
export function buildGlobalShortcuts(actions: GlobalShortcutActions): Shortcut[] {
  const general: Shortcut[] = [
    {
      key: "?",
      shiftKey: true,
      description: "Show keyboard shortcuts",
      category: "General",
      action: actions.openShortcutsDialog,
    },
    {
      key: "k",
      ctrlKey: true,
      description: "Show keyboard shortcuts",
      category: "General",
      action: actions.openShortcutsDialog,
    },
    {
      key: "l",
      ctrlKey: true,
      description: "Lock screen",
      category: "General",
      action: actions.lock,
    },
    {
      key: "t",
      ctrlKey: true,
      description: "Toggle theme",
      category: "General",
      action: () => pressByTestId("button-toggle-theme"),
    },
    {
      key: "b",
      ctrlKey: true,
      description: "Toggle sidebar",
      category: "General",
      action: () => pressByTestId("button-sidebar-toggle"),
    },
  ];
  const navigation = NAVIGATION.map<Shortcut>(([key, description, path]) => ({
    key,
    altKey: true,
    description,
    category: "Navigation",
    action: () => actions.navigate(path),
  }));
  return [...general, ...navigation];
}
