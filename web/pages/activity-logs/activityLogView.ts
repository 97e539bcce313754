// What the activity log page lists: the shown entity types, the filters, the
// folding of repeated entries and the offer chips read from the details.

import type { ActivityLog } from "@/data/records";

export const SHOWN_ENTITY_TYPES: ReadonlySet<string> = new Set([
  "device-config",
  "food",
  "food-item",
  "food-items",
  "booking",
  "profile",
  "user",
  "users",
  "staff",
  "authentication",
  "settings",
  "config",
  "app-setting",
  "gaming-center-info",
]);

/** Repeats of one entry closer than this fold into one line. */
export const REPEAT_FOLD_MS = 5000;

export interface ActivityFilters {
  search: string;
  role: string;
  action: string;
  entity: string;
  /** YYYY-MM-DD or empty. */
  day: string;
}

export const NO_FILTERS: ActivityFilters = {
  search: "",
  role: "all",
  action: "all",
  entity: "all",
  day: "",
};

export function anyFilterSet(filters: ActivityFilters): boolean {
  return (
    filters.search !== "" ||
    filters.role !== "all" ||
    filters.action !== "all" ||
    filters.entity !== "all" ||
    filters.day !== ""
  );
}

export function isShownEntry(log: ActivityLog): boolean {
  return log.entityType !== null && SHOWN_ENTITY_TYPES.has(log.entityType);
}

const capitalized = (text: string) => text.charAt(0).toUpperCase() + text.slice(1);

export interface FilterChoice {
  value: string;
  label: string;
}

/** Distinct actions and entity types of the shown entries, in order of first appearance. */
export function filterChoices(logs: readonly ActivityLog[]): {
  actions: FilterChoice[];
  entities: FilterChoice[];
} {
  const actions = new Map<string, FilterChoice>();
  const entities = new Map<string, FilterChoice>();
  for (const log of logs) {
    if (!isShownEntry(log)) continue;
    if (log.action && !actions.has(log.action)) {
      actions.set(log.action, { value: log.action, label: capitalized(log.action) });
    }
    const type = log.entityType ?? "";
    if (type !== "" && !entities.has(type)) entities.set(type, { value: type, label: type });
  }
  return { actions: [...actions.values()], entities: [...entities.values()] };
}

const two = (n: number) => String(n).padStart(2, "0");

/** The local calendar day of a moment, YYYY-MM-DD. */
export function localDay(moment: Date): string {
  return `${moment.getFullYear()}-${two(moment.getMonth() + 1)}-${two(moment.getDate())}`;
}

function matches(log: ActivityLog, filters: ActivityFilters): boolean {
  if (!isShownEntry(log)) return false;
  if (filters.search !== "") {
    const needle = filters.search.toLowerCase();
    const haystacks = [log.username, log.details ?? "", log.entityType ?? ""];
    if (!haystacks.some((text) => text.toLowerCase().includes(needle))) return false;
  }
  if (filters.role !== "all" && log.userRole !== filters.role) return false;
  if (filters.action !== "all" && log.action !== filters.action) return false;
  if (filters.entity !== "all" && (log.entityType ?? "") !== filters.entity) return false;
  if (filters.day !== "" && localDay(log.createdAt) !== filters.day) return false;
  return true;
}

const repeatKey = (log: ActivityLog) =>
  [log.userId, log.action, log.entityType, log.entityId, log.details]
    .map((part) => part ?? "")
    .join("|");

/**
 * Walks the entries in the order given and drops each one that lies less
 * than the fold window from the last kept entry of the same key.
 */
export function foldRepeats(logs: readonly ActivityLog[]): ActivityLog[] {
  const lastKept = new Map<string, number>();
  const kept: ActivityLog[] = [];
  for (const log of logs) {
    const key = repeatKey(log);
    const time = log.createdAt.getTime();
    const previous = lastKept.get(key);
    if (previous !== undefined && Math.abs(previous - time) < REPEAT_FOLD_MS) continue;
    lastKept.set(key, time);
    kept.push(log);
  }
  return kept;
}

/** The listed entries: filtered, newest first, repeats folded. */
export function listedEntries(
  logs: readonly ActivityLog[],
  filters: ActivityFilters,
): ActivityLog[] {
  const filtered = logs.filter((log) => matches(log, filters));
  // A stable sort keeps equal times in the order read.
  filtered.sort((a, b) => b.createdAt.getTime() - a.createdAt.getTime());
  return foldRepeats(filtered);
}

const DISCOUNT = /Discount:\s*(\d+)%.*?(-₹[\d.]+)/;
const BONUS = /Bonus Hours:\s*\+?([\d.]+)h/;

/** "10% off" and "+1.5h", when the details name a discount and bonus hours. */
export function offerChips(details: string | null): { discount?: string; bonus?: string } {
  if (!details) return {};
  const chips: { discount?: string; bonus?: string } = {};
  const discount = DISCOUNT.exec(details);
  if (discount) chips.discount = `${discount[1]}% off`;
  const bonus = BONUS.exec(details);
  if (bonus) chips.bonus = `+${bonus[1]}h`;
  return chips;
}

/** Details longer than this are clamped to two lines until expanded. */
export const LONG_DETAILS = 80;

const timeFormat = new Intl.DateTimeFormat("en-US", {
  month: "short",
  day: "2-digit",
  year: "numeric",
  hour: "2-digit",
  minute: "2-digit",
  hourCycle: "h23",
});

/** "Mar 05, 2025 14:30" in local time. */
export function formatLogTime(moment: Date): string {
  if (Number.isNaN(moment.getTime())) return "N/A";
  const parts = Object.fromEntries(timeFormat.formatToParts(moment).map((p) => [p.type, p.value]));
  return `${parts.month} ${parts.day}, ${parts.year} ${parts.hour}:${parts.minute}`;
}
