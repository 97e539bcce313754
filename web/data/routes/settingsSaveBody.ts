// Checks on the body of the settings page's full save. A bad body is refused
// with a clear message before anything is written.

import type { SeatListElement } from "../records";
import type {
  CategoryRows,
  SaveTier,
  SaveWindow,
  SettingsSave,
  SettingsSaveDevice,
} from "../storage/settingsSave";
import { isBodyObject, objectBody, type BodyObject } from "./requestBody";

const BAD_SAVE = "A settings save needs its devices, prices and happy hours as lists by category.";

function list(value: unknown): unknown[] {
  if (!Array.isArray(value)) throw new Error(BAD_SAVE);
  return value;
}

function category(entry: BodyObject): string {
  const { category } = entry;
  if (typeof category !== "string" || category === "") throw new Error(BAD_SAVE);
  return category;
}

function device(value: unknown): SettingsSaveDevice {
  if (!isBodyObject(value) || typeof value.count !== "number") throw new Error(BAD_SAVE);
  return {
    category: category(value),
    count: value.count,
    seats: list(value.seats) as SeatListElement[],
    onlyIfStored: value.onlyIfStored === true,
  };
}

function rowsByCategory<Row>(value: unknown): CategoryRows<Row>[] {
  return list(value).map((entry) => {
    if (!isBodyObject(entry)) throw new Error(BAD_SAVE);
    const configs = list(entry.configs);
    if (!configs.every(isBodyObject)) throw new Error(BAD_SAVE);
    return { category: category(entry), configs: configs as Row[] };
  });
}

export function readSettingsSaveBody(body: unknown): SettingsSave {
  const fields = objectBody(body);
  return {
    devices: list(fields.devices).map(device),
    pricing: rowsByCategory<SaveTier>(fields.pricing),
    happyHoursWindows: rowsByCategory<SaveWindow>(fields.happyHoursWindows),
    happyHoursPricing: rowsByCategory<SaveTier>(fields.happyHoursPricing),
  };
}
