// The seat list a device category keeps as JSON in its `seats` column: seat
// entries in seat order (objects {name, visible} or plain name text) and at
// most one trailing specifications entry, "__specifications__:" followed by
// the JSON of the category's device specifications.

import type { DeviceSpecifications, SeatEntry } from "@/data/jsonValues";
import { formatSeatName } from "./seatNames";

export const SPECIFICATIONS_NAME = "__specifications__";
export const SPECIFICATIONS_PREFIX = `${SPECIFICATIONS_NAME}:`;

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** Whether an element of a seat list is the specifications entry (either form). */
export function isSpecificationsEntry(element: unknown): boolean {
  if (typeof element === "string") return element.startsWith(SPECIFICATIONS_PREFIX);
  return isObject(element) && element.name === SPECIFICATIONS_NAME;
}

function countOf(count: unknown): number {
  const value = typeof count === "number" ? count : Number(count);
  if (!Number.isFinite(value)) return 0;
  return Math.max(0, Math.trunc(value));
}

/** The seats of a category as the settings page shows them: exactly `count` entries. */
export function normalizeSeatList(category: string, count: unknown, seats: unknown): SeatEntry[] {
  const length = countOf(count);
  const entries = (Array.isArray(seats) ? seats : []).filter((e) => !isSpecificationsEntry(e));
  const result: SeatEntry[] = [];
  for (let i = 0; i < length; i += 1) {
    const entry: unknown = entries[i];
    let name = "";
    if (typeof entry === "string") name = entry.trim();
    else if (isObject(entry) && typeof entry.name === "string") name = entry.name;
    const visible = !(isObject(entry) && entry.visible === false);
    result.push({ name: name === "" ? formatSeatName(category, i + 1) : name, visible });
  }
  return result;
}

/** The specifications a seat list carries; an empty object when it has none. */
export function readSeatSpecifications(seats: unknown): DeviceSpecifications {
  const list: unknown[] = Array.isArray(seats) ? seats : [];
  const entry = list.find(isSpecificationsEntry);
  if (typeof entry === "string") {
    try {
      const parsed: unknown = JSON.parse(entry.slice(SPECIFICATIONS_PREFIX.length));
      return isObject(parsed) ? parsed : {};
    } catch {
      return {};
    }
  }
  if (isObject(entry) && isObject(entry.specifications)) return entry.specifications;
  return {};
}

/** The list the settings page's full save stores: seats, then the specifications entry. */
export function serializeSeatList(
  entries: readonly SeatEntry[],
  specifications: DeviceSpecifications,
): Array<SeatEntry | string> {
  return [
    ...entries.map(({ name, visible }) => ({ name, visible })),
    `${SPECIFICATIONS_PREFIX}${JSON.stringify(specifications ?? {})}`,
  ];
}
