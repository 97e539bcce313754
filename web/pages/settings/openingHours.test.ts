import { describe, expect, it } from "vitest";

import {
  createScheduleGroup,
  decodeOpeningHours,
  defaultScheduleGroups,
  encodeOpeningHours,
  formatDayHours,
  formatDayRange,
  formatGroupHours,
  formatScheduleSummary,
  formatTime12h,
  joinTime24,
  parseClockTime,
  parseOpeningHours,
  sanitizeScheduleGroups,
  scheduleFromRanges,
  splitTime24,
  validateScheduleGroups,
  type ScheduleGroup,
  type Weekday,
} from "./openingHours";

const MON_THU: Weekday[] = ["Monday", "Tuesday", "Wednesday", "Thursday"];
const FRI_SUN: Weekday[] = ["Friday", "Saturday", "Sunday"];
const MON_SAT: Weekday[] = [...MON_THU, "Friday", "Saturday"];

const group = (id: string, days: Weekday[], fields: Partial<ScheduleGroup> = {}) =>
  createScheduleGroup({ days, ...fields }, id);

describe("stored form", () => {
  it("encodes the default schedule as exact compact text and reads it back", () => {
    const text = encodeOpeningHours(defaultScheduleGroups());
    expect(text).toBe(
      "KORVINEL_OPENING_HOURS_V1:" +
        '{"version":1,"groups":[' +
        '{"id":"schedule-weekdays","days":["Monday","Tuesday","Wednesday","Thursday"],"mode":"custom","openTime":"09:00","closeTime":"02:00"},' +
        '{"id":"schedule-weekend","days":["Friday","Saturday","Sunday"],"mode":"custom","openTime":"09:00","closeTime":"02:00"}]}',
    );
    expect(parseOpeningHours(text)).toEqual(defaultScheduleGroups());
  });

  it("writes only the five fields, in their order, whatever the group carries", () => {
    const extra = { ...group("g", ["Monday"]), note: "x" } as ScheduleGroup;
    const reordered = {
      closeTime: "23:00",
      mode: "custom",
      openTime: "10:00",
      days: ["Sunday"],
      id: "r",
    } as ScheduleGroup;
    const json = encodeOpeningHours([extra, reordered]).slice("KORVINEL_OPENING_HOURS_V1:".length);
    expect(json).toBe(
      '{"version":1,"groups":[' +
        '{"id":"g","days":["Monday"],"mode":"custom","openTime":"09:00","closeTime":"02:00"},' +
        '{"id":"r","days":["Sunday"],"mode":"custom","openTime":"10:00","closeTime":"23:00"}]}',
    );
  });

  it.each([
    ["another version", 'KORVINEL_OPENING_HOURS_V1:{"version":2,"groups":[{"days":["Sunday"]}]}'],
    ["bad JSON", "KORVINEL_OPENING_HOURS_V1:{oops"],
    ["JSON that is not an object", "KORVINEL_OPENING_HOURS_V1:[7]"],
  ])("%s decodes to no groups and falls back to the free-text rules", (_label, text) => {
    expect(decodeOpeningHours(text)).toEqual([]);
    // Read as free text: the generic Monday-to-Saturday and Sunday groups.
    expect(parseOpeningHours(text).map((g) => [g.id, g.days, g.mode])).toEqual([
      ["schedule-open", MON_SAT, "custom"],
      ["schedule-sunday", ["Sunday"], "custom"],
    ]);
  });

  it("repairs a stored group: unknown mode, bad time, unknown day", () => {
    expect(
      sanitizeScheduleGroups([
        { id: "a", days: ["Monday", "Funday", "monday"], mode: "late", openTime: "24:00" },
      ]),
    ).toEqual([
      { id: "a", days: ["Monday"], mode: "custom", openTime: "09:00", closeTime: "02:00" },
    ]);
  });

  it("drops empty groups unless the list holds only one group", () => {
    expect(
      sanitizeScheduleGroups([
        { id: "a", days: ["Monday"] },
        { id: "b", days: [] },
      ]).map((g) => g.id),
    ).toEqual(["a"]);
    expect(sanitizeScheduleGroups([{ id: "only", days: [] }])).toEqual([
      { id: "only", days: [], mode: "custom", openTime: "09:00", closeTime: "02:00" },
    ]);
    // Not an object, no id: an empty group named after its position.
    expect(sanitizeScheduleGroups(["x"])).toEqual([
      { id: "schedule-1", days: [], mode: "custom", openTime: "09:00", closeTime: "02:00" },
    ]);
    expect(sanitizeScheduleGroups({ groups: [] })).toEqual([]);
  });
});

describe("parseClockTime", () => {
  it.each([
    ["9", "09:00"],
    ["12 AM", "00:00"],
    ["12 pm", "12:00"],
    ["9:30 pm", "21:30"],
    ["  9:30   PM ", "21:30"],
    ["9:30PM", "21:30"],
    ["21:30", "21:30"],
    ["0 PM", "12:00"],
    ["13 PM", "fallback"],
    ["24", "fallback"],
    ["9:75", "fallback"],
    ["9.30", "fallback"],
    ["9:3", "fallback"],
    ["noon", "fallback"],
    ["", "fallback"],
  ])("%j reads as %s", (text, expected) => {
    expect(parseClockTime(text, "fallback")).toBe(expected);
  });
});

describe("older free text", () => {
  const summary = (groups: ScheduleGroup[]) =>
    groups.map((g) => [g.id, g.days, g.mode, g.openTime, g.closeTime]);

  it("an empty value gives Monday to Saturday and Sunday at the default hours", () => {
    expect(summary(parseOpeningHours(""))).toEqual([
      ["schedule-open", MON_SAT, "custom", "09:00", "02:00"],
      ["schedule-sunday", ["Sunday"], "custom", "09:00", "02:00"],
    ]);
    expect(summary(parseOpeningHours(null))).toEqual(summary(parseOpeningHours("")));
  });

  it.each([
    [
      "Mon - Sat: 10:00 AM - 10:00 PM, Sunday: Closed",
      [
        ["schedule-open", MON_SAT, "custom", "10:00", "22:00"],
        ["schedule-sunday", ["Sunday"], "closed", "09:00", "02:00"],
      ],
    ],
    [
      "Mon – Thu: 9 AM – 11 PM | Fri – Sun: open 24 hours",
      [
        ["schedule-weekdays", MON_THU, "custom", "09:00", "23:00"],
        ["schedule-weekend", FRI_SUN, "open24", "09:00", "02:00"],
      ],
    ],
    [
      "Monday - Thursday: 9:00 AM - 2:00 AM, Friday-Sunday : 10:00 AM - 3:00 AM",
      [
        ["schedule-weekdays", MON_THU, "custom", "09:00", "02:00"],
        ["schedule-weekend", FRI_SUN, "custom", "10:00", "03:00"],
      ],
    ],
    [
      "Selected days: 11 am to 9 pm",
      [
        ["schedule-open", MON_SAT, "custom", "11:00", "21:00"],
        ["schedule-sunday", ["Sunday"], "custom", "11:00", "21:00"],
      ],
    ],
    [
      "closed",
      [
        ["schedule-open", MON_SAT, "closed", "09:00", "02:00"],
        ["schedule-sunday", ["Sunday"], "closed", "09:00", "02:00"],
      ],
    ],
    [
      "Temporarily NOT   open",
      [
        ["schedule-open", MON_SAT, "closed", "09:00", "02:00"],
        ["schedule-sunday", ["Sunday"], "closed", "09:00", "02:00"],
      ],
    ],
    [
      "Open 24 hours",
      [
        ["schedule-open", MON_SAT, "open24", "09:00", "02:00"],
        ["schedule-sunday", ["Sunday"], "open24", "09:00", "02:00"],
      ],
    ],
    [
      "We are open24 every day",
      [
        ["schedule-open", MON_SAT, "open24", "09:00", "02:00"],
        ["schedule-sunday", ["Sunday"], "open24", "09:00", "02:00"],
      ],
    ],
  ])("%j", (hours, expected) => {
    expect(summary(parseOpeningHours(hours))).toEqual(expected);
  });

  it("takes the companion fields before the parts of the text", () => {
    expect(summary(parseOpeningHours("anything", "8 AM - 8 PM", "Closed"))).toEqual([
      ["schedule-weekdays", MON_THU, "custom", "08:00", "20:00"],
      ["schedule-weekend", FRI_SUN, "closed", "09:00", "02:00"],
    ]);
  });

  it("builds the presets from two ranges", () => {
    expect(summary(scheduleFromRanges("10:00 AM - 11:00 PM", "10:00 AM - 1:00 AM"))).toEqual([
      ["schedule-weekdays", MON_THU, "custom", "10:00", "23:00"],
      ["schedule-weekend", FRI_SUN, "custom", "10:00", "01:00"],
    ]);
  });
});

describe("texts for people", () => {
  it.each([
    ["00:05", "12:05 AM"],
    ["09:00", "9:00 AM"],
    ["12:00", "12:00 PM"],
    ["23:59", "11:59 PM"],
    ["late", "late"],
    ["9:", "9:"],
  ])("formatTime12h(%s) is %s", (time, text) => {
    expect(formatTime12h(time)).toBe(text);
  });

  it.each<[Weekday[], string]>([
    [[], "No days selected"],
    [[...MON_SAT, "Sunday"], "Every day"],
    [["Friday"], "Friday"],
    [["Wednesday", "Monday", "Tuesday"], "Mon–Wed"],
    [["Monday", "Wednesday", "Friday"], "Mon, Wed, Fri"],
    [["Sunday", "Saturday", "Monday"], "Mon, Sat, Sun"],
  ])("formatDayRange(%j) is %s", (days, text) => {
    expect(formatDayRange(days)).toBe(text);
  });

  it("formats one day and one group", () => {
    const groups = [
      group("a", MON_THU, { openTime: "10:00", closeTime: "23:30" }),
      group("b", ["Saturday"], { mode: "open24" }),
      group("c", ["Sunday"], { mode: "closed" }),
    ];
    expect(formatDayHours(groups, "Monday")).toBe("10:00 AM - 11:30 PM");
    expect(formatDayHours(groups, "Friday")).toBe("Closed");
    expect(formatDayHours(groups, "Saturday")).toBe("Open 24 Hours");
    expect(formatDayHours(groups, "Sunday")).toBe("Closed");
    expect(groups.map(formatGroupHours)).toEqual([
      "10:00 AM – 11:30 PM",
      "Open 24 hours",
      "Closed",
    ]);
    expect(formatScheduleSummary([...groups, group("empty", [])])).toBe(
      "Mon–Thu: 10:00 AM – 11:30 PM\nSaturday: Open 24 hours\nSunday: Closed",
    );
  });
});

describe("validateScheduleGroups", () => {
  const complete = () => defaultScheduleGroups();
  it.each<[string, ScheduleGroup[], string | null]>([
    ["the default schedule", complete(), null],
    ["no groups", [], "Add at least one schedule group."],
    [
      "Sunday left out",
      [group("a", MON_THU), group("b", ["Friday", "Saturday"])],
      "Assign every day to a schedule, or mark it closed.",
    ],
    [
      "Friday twice",
      [group("a", [...MON_THU, "Friday"]), group("b", FRI_SUN)],
      "Each day can belong to only one schedule group.",
    ],
    [
      "an empty third group",
      [...complete(), group("c", [])],
      "Remove empty schedule groups or select days for them.",
    ],
    [
      "a bad time on a custom group",
      [group("a", MON_THU, { openTime: "25:00" }), group("b", FRI_SUN)],
      "Add a valid opening and closing time to each custom schedule.",
    ],
    [
      "a bad time on a closed group",
      [group("a", MON_THU), group("b", FRI_SUN, { mode: "closed", closeTime: "" })],
      null,
    ],
    // Rules are checked in order: a missing day wins over a duplicate and an empty group.
    [
      "several faults",
      [group("a", ["Monday", "Monday"]), group("b", [])],
      "Assign every day to a schedule, or mark it closed.",
    ],
  ])("%s", (_label, groups, message) => {
    expect(validateScheduleGroups(groups)).toBe(message);
  });
});

describe("12-hour parts", () => {
  it.each([
    ["00:05", { hour: "12", minute: "05", period: "AM" }],
    ["12:30", { hour: "12", minute: "30", period: "PM" }],
    ["21:30", { hour: "9", minute: "30", period: "PM" }],
    ["9:30", { hour: "9", minute: "00", period: "AM" }],
  ])("splitTime24(%s)", (time, parts) => {
    expect(splitTime24(time)).toEqual(parts);
  });

  it.each([
    [{ hour: "12", minute: "07", period: "AM" as const }, "00:07"],
    [{ hour: "12", minute: "07", period: "PM" as const }, "12:07"],
    [{ hour: "1", minute: "00", period: "PM" as const }, "13:00"],
    [{ hour: "11", minute: "59", period: "AM" as const }, "11:59"],
  ])("joinTime24(%j) is %s", (parts, time) => {
    expect(joinTime24(parts)).toBe(time);
  });
});
