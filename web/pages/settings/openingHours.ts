// The café's weekly opening hours: a list of schedule groups, each naming
// some weekdays and whether they are open with two times, open around the
// clock, or closed. Stored in the profile's `hours` field as a fixed prefix
// followed by JSON; older data may still hold free text there, which
// `parseOpeningHours` reads too. Pure data handling, no storage.

export const OPENING_HOURS_VERSION = 1;
export const openingHoursPrefix = "KORVINEL_OPENING_HOURS_V1:";
export const WEEKDAYS = [
  "Monday",
  "Tuesday",
  "Wednesday",
  "Thursday",
  "Friday",
  "Saturday",
  "Sunday",
] as const;
export const DEFAULT_OPEN_TIME = "09:00";
export const DEFAULT_CLOSE_TIME = "02:00";

export type Weekday = (typeof WEEKDAYS)[number];
export type ScheduleMode = "custom" | "open24" | "closed";

export interface ScheduleGroup {
  id: string;
  days: Weekday[];
  mode: ScheduleMode;
  /** HH:MM, 24-hour; used when mode is "custom". */
  openTime: string;
  /** HH:MM, 24-hour; may be earlier than openTime (closes after midnight). */
  closeTime: string;
}

/** One day's hours as one line: "Closed", "Open 24 Hours" or "9:00 AM - 2:00 AM". */
export type DayHoursText = string;

const SCHEDULE_MODES: readonly ScheduleMode[] = ["custom", "open24", "closed"];

export const scheduleModeOptions: ReadonlyArray<{ value: ScheduleMode; label: string }> = [
  { value: "custom", label: "Custom hours" },
  { value: "open24", label: "Open 24 hours" },
  { value: "closed", label: "Closed" },
];

export const HOUR_CHOICES: readonly string[] = Array.from({ length: 12 }, (_, i) => String(i + 1));
export const MINUTE_CHOICES: readonly string[] = Array.from({ length: 60 }, (_, i) =>
  String(i).padStart(2, "0"),
);
export const PERIOD_CHOICES = ["AM", "PM"] as const;
export type Period = (typeof PERIOD_CHOICES)[number];

const TIME_24 = /^([01]\d|2[0-3]):([0-5]\d)$/;

function isWeekday(value: unknown): value is Weekday {
  return typeof value === "string" && (WEEKDAYS as readonly string[]).includes(value);
}

function isValidTime24(value: unknown): value is string {
  return typeof value === "string" && TIME_24.test(value);
}

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

function randomSuffix(): string {
  return Math.random().toString(36).slice(2, 8);
}

/** A group with no days, mode "custom" and the default times, then `fields` over it. */
export function createScheduleGroup(
  fields: Partial<ScheduleGroup> = {},
  id = `schedule-${Date.now()}-${randomSuffix()}`,
): ScheduleGroup {
  return {
    id,
    days: [],
    mode: "custom",
    openTime: DEFAULT_OPEN_TIME,
    closeTime: DEFAULT_CLOSE_TIME,
    ...fields,
  };
}

/** Monday to Thursday and Friday to Sunday, both 09:00 to 02:00; new objects on every call. */
export function defaultScheduleGroups(): ScheduleGroup[] {
  return [
    createScheduleGroup(
      { days: ["Monday", "Tuesday", "Wednesday", "Thursday"] },
      "schedule-weekdays",
    ),
    createScheduleGroup({ days: ["Friday", "Saturday", "Sunday"] }, "schedule-weekend"),
  ];
}

/** The stored form: the prefix and compact JSON with exactly the five fields of each group. */
export function encodeOpeningHours(groups: readonly ScheduleGroup[]): string {
  const payload = {
    version: OPENING_HOURS_VERSION,
    groups: groups.map(({ id, days, mode, openTime, closeTime }) => ({
      id,
      days,
      mode,
      openTime,
      closeTime,
    })),
  };
  return `${openingHoursPrefix}${JSON.stringify(payload)}`;
}

export function isEncodedOpeningHours(value: unknown): value is string {
  return typeof value === "string" && value.startsWith(openingHoursPrefix);
}

/** Groups of the stored form; an empty list when the JSON is bad or of another version. */
export function decodeOpeningHours(value: unknown): ScheduleGroup[] {
  if (!isEncodedOpeningHours(value)) return [];
  let parsed: unknown;
  try {
    parsed = JSON.parse(value.slice(openingHoursPrefix.length));
  } catch {
    return [];
  }
  if (!isObject(parsed) || parsed.version !== OPENING_HOURS_VERSION) return [];
  return sanitizeScheduleGroups(parsed.groups);
}

/**
 * Groups from stored or received data: unknown days dropped, unknown modes
 * read as "custom", bad times replaced by the defaults, and groups left
 * without days dropped unless the list holds only one group.
 */
export function sanitizeScheduleGroups(value: unknown): ScheduleGroup[] {
  if (!Array.isArray(value)) return [];
  const groups = value.map((element: unknown, index): ScheduleGroup => {
    const item = isObject(element) ? element : {};
    const days = Array.isArray(item.days) ? item.days.filter(isWeekday) : [];
    return {
      id: typeof item.id === "string" ? item.id : `schedule-${index + 1}`,
      days,
      mode: SCHEDULE_MODES.includes(item.mode as ScheduleMode)
        ? (item.mode as ScheduleMode)
        : "custom",
      openTime: isValidTime24(item.openTime) ? item.openTime : DEFAULT_OPEN_TIME,
      closeTime: isValidTime24(item.closeTime) ? item.closeTime : DEFAULT_CLOSE_TIME,
    };
  });
  if (value.length === 1) return groups;
  return groups.filter((group) => group.days.length > 0);
}

// ---- Reading times ----

const CLOCK_TIME = /^(\d{1,2})(?::(\d{2}))?\s?(AM|PM)?$/;
const TIME_SHAPE = String.raw`\d{1,2}(?::\d{2})?\s*(?:[AaPp][Mm])?`;
const TIME_RANGE = new RegExp(`(${TIME_SHAPE})[^\\d]+(${TIME_SHAPE})`);

/** "9", "9:30 pm", "12 AM", "21:30" as HH:MM; the fallback for anything else. */
export function parseClockTime(text: string, fallback: string): string {
  const cleaned = String(text ?? "")
    .trim()
    .toUpperCase()
    .replace(/\s+/g, " ");
  const match = CLOCK_TIME.exec(cleaned);
  if (!match) return fallback;
  let hour = Number(match[1]);
  const minute = match[2] === undefined ? 0 : Number(match[2]);
  if (minute > 59) return fallback;
  const period = match[3];
  if (period === "AM" && hour === 12) hour = 0;
  else if (period === "PM" && hour !== 12) hour += 12;
  if (hour > 23) return fallback;
  return `${String(hour).padStart(2, "0")}:${String(minute).padStart(2, "0")}`;
}

/** The first "time … time" in a text; the default times when there is none. */
export function parseTimeRange(text: string): { openTime: string; closeTime: string } {
  const match = TIME_RANGE.exec(String(text ?? ""));
  if (!match) return { openTime: DEFAULT_OPEN_TIME, closeTime: DEFAULT_CLOSE_TIME };
  return {
    openTime: parseClockTime(match[1] ?? "", DEFAULT_OPEN_TIME),
    closeTime: parseClockTime(match[2] ?? "", DEFAULT_CLOSE_TIME),
  };
}

/** One group from a free-text line such as "Closed", "Open 24 hours" or "9 AM - 11 PM". */
export function scheduleGroupFromText(text: string, id: string, days: Weekday[]): ScheduleGroup {
  const source = String(text ?? "").trim();
  if (/closed|not\s*open/i.test(source)) return createScheduleGroup({ days, mode: "closed" }, id);
  if (/24\s*hours|open\s*24/i.test(source))
    return createScheduleGroup({ days, mode: "open24" }, id);
  return createScheduleGroup({ days, mode: "custom", ...parseTimeRange(source) }, id);
}

// Day-range labels of the older free text: "Mon - Thu", "Monday – Thursday",
// mixed forms, any case, a hyphen or an en dash, optional blanks and a colon.
const DASH = String.raw`\s*[-–]\s*`;
const WEEKDAY_LABEL = new RegExp(
  String.raw`(?:mon(?:day)?${DASH}(?:thu(?:rsday)?|sat(?:urday)?)|selected\s+days)\s*:([^|,]*)`,
  "i",
);
const WEEKEND_LABEL = new RegExp(String.raw`fri(?:day)?${DASH}sun(?:day)?\s*:([^|,]*)`, "i");
const WEEKEND_MENTION = new RegExp(String.raw`fri(?:day)?${DASH}sun(?:day)?`, "i");
const SUNDAY_CLOSED = /sunday\s*:\s*closed/i;

function firstNonEmpty(...texts: Array<string | null | undefined>): string {
  for (const text of texts) {
    const trimmed = (text ?? "").trim();
    if (trimmed !== "") return trimmed;
  }
  return "";
}

/** The schedule of a café profile: the stored form when it holds groups, else the older free text. */
export function parseOpeningHours(
  hours: string | null | undefined,
  monThuHours?: string | null,
  friSunHours?: string | null,
): ScheduleGroup[] {
  const decoded = decodeOpeningHours(hours);
  if (decoded.length > 0) return decoded;

  const source = typeof hours === "string" ? hours.trim() : "";
  const weekdayPart = WEEKDAY_LABEL.exec(source)?.[1]?.trim() ?? "";
  const weekendMatch = WEEKEND_LABEL.exec(source);
  const weekendPart = weekendMatch?.[1]?.trim() ?? "";

  const weekdayText = firstNonEmpty(monThuHours, weekdayPart, source, "9:00 AM - 2:00 AM");
  const weekendText = firstNonEmpty(friSunHours, weekendPart, weekdayText);

  const split =
    firstNonEmpty(friSunHours) !== "" || weekendMatch !== null || WEEKEND_MENTION.test(source);
  const sundayClosed = SUNDAY_CLOSED.test(source) || (!split && /closed/i.test(weekendText));

  if (split) {
    return [
      scheduleGroupFromText(weekdayText, "schedule-weekdays", [
        "Monday",
        "Tuesday",
        "Wednesday",
        "Thursday",
      ]),
      scheduleGroupFromText(weekendText, "schedule-weekend", ["Friday", "Saturday", "Sunday"]),
    ];
  }
  return [
    scheduleGroupFromText(weekdayText, "schedule-open", [
      "Monday",
      "Tuesday",
      "Wednesday",
      "Thursday",
      "Friday",
      "Saturday",
    ]),
    sundayClosed
      ? createScheduleGroup({ days: ["Sunday"], mode: "closed" }, "schedule-sunday")
      : scheduleGroupFromText(weekendText, "schedule-sunday", ["Sunday"]),
  ];
}

/** The schedule of two range texts such as "10:00 AM - 11:00 PM" (the presets use it). */
export function scheduleFromRanges(weekdayRange: string, weekendRange: string): ScheduleGroup[] {
  return parseOpeningHours(
    `Mon - Thu: ${weekdayRange}, Fri - Sun: ${weekendRange}`,
    weekdayRange,
    weekendRange,
  );
}

// ---- Texts for people ----

/** "21:30" as "9:30 PM"; a value without a numeric hour or minute comes back unchanged. */
export function formatTime12h(time: string): string {
  const [hourText = "", minuteText = ""] = String(time).split(":");
  if (!/^\d+$/.test(hourText) || !/^\d+$/.test(minuteText)) return time;
  const hour = Number(hourText);
  const minute = Number(minuteText);
  const period = hour >= 12 ? "PM" : "AM";
  const shown = hour % 12 === 0 ? 12 : hour % 12;
  return `${shown}:${String(minute).padStart(2, "0")} ${period}`;
}

/** One day's hours, from the first group that holds the day; "Closed" when none does. */
export function formatDayHours(groups: readonly ScheduleGroup[], weekday: Weekday): DayHoursText {
  const group = groups.find((g) => g.days.includes(weekday));
  if (!group || group.mode === "closed") return "Closed";
  if (group.mode === "open24") return "Open 24 Hours";
  return `${formatTime12h(group.openTime)} - ${formatTime12h(group.closeTime)}`;
}

const shortDay = (day: Weekday) => day.slice(0, 3);

/** "Every day", "Friday", "Mon–Thu" for an unbroken run, else "Mon, Wed, Fri". */
export function formatDayRange(days: readonly string[]): string {
  const indexes = WEEKDAYS.map((day, index) => (days.includes(day) ? index : -1)).filter(
    (index) => index >= 0,
  );
  if (indexes.length === 0) return "No days selected";
  if (indexes.length === 7) return "Every day";
  const ordered = indexes.map((index) => WEEKDAYS[index] as Weekday);
  if (ordered.length === 1) return ordered[0] as string;
  const first = indexes[0] as number;
  const last = indexes[indexes.length - 1] as number;
  if (last - first === indexes.length - 1) {
    return `${shortDay(ordered[0] as Weekday)}–${shortDay(ordered[ordered.length - 1] as Weekday)}`;
  }
  return ordered.map(shortDay).join(", ");
}

/** "Closed", "Open 24 hours" or "9:00 AM – 2:00 AM". */
export function formatGroupHours(group: ScheduleGroup): string {
  if (group.mode === "closed") return "Closed";
  if (group.mode === "open24") return "Open 24 hours";
  return `${formatTime12h(group.openTime)} – ${formatTime12h(group.closeTime)}`;
}

/** One line per group that has days: "<days>: <hours>". */
export function formatScheduleSummary(groups: readonly ScheduleGroup[]): string {
  return groups
    .filter((group) => group.days.length > 0)
    .map((group) => `${formatDayRange(group.days)}: ${formatGroupHours(group)}`)
    .join("\n");
}

// ---- Checking ----

/** The first rule a schedule breaks, or null when every day has exactly one clear schedule. */
export function validateScheduleGroups(groups: readonly ScheduleGroup[]): string | null {
  if (groups.length === 0) return "Add at least one schedule group.";
  const counts = new Map<string, number>();
  for (const group of groups) {
    for (const day of group.days) counts.set(day, (counts.get(day) ?? 0) + 1);
  }
  if (WEEKDAYS.some((day) => !counts.has(day))) {
    return "Assign every day to a schedule, or mark it closed.";
  }
  if ([...counts.values()].some((count) => count > 1)) {
    return "Each day can belong to only one schedule group.";
  }
  if (groups.some((group) => group.days.length === 0)) {
    return "Remove empty schedule groups or select days for them.";
  }
  if (
    groups.some(
      (group) =>
        group.mode === "custom" &&
        !(isValidTime24(group.openTime) && isValidTime24(group.closeTime)),
    )
  ) {
    return "Add a valid opening and closing time to each custom schedule.";
  }
  return null;
}

/** The weekdays no group holds, in week order. */
export function unassignedWeekdays(groups: readonly ScheduleGroup[]): Weekday[] {
  return WEEKDAYS.filter((day) => !groups.some((group) => group.days.includes(day)));
}

// ---- Editing ----

export interface TimeParts {
  hour: string;
  minute: string;
  period: Period;
}

/** "21:30" as {hour "9", minute "30", period "PM"}; anything not HH:MM counts as "09:00". */
export function splitTime24(time: string): TimeParts {
  const value = /^\d{2}:\d{2}$/.test(String(time)) ? time : DEFAULT_OPEN_TIME;
  const hour24 = Number(value.slice(0, 2));
  const shown = hour24 % 12 === 0 ? 12 : hour24 % 12;
  return { hour: String(shown), minute: value.slice(3, 5), period: hour24 >= 12 ? "PM" : "AM" };
}

/** {hour "12", minute "05", period "AM"} as "00:05". */
export function joinTime24(parts: TimeParts): string {
  const hour = (Number(parts.hour) % 12) + (parts.period === "PM" ? 12 : 0);
  return `${String(hour).padStart(2, "0")}:${parts.minute}`;
}
