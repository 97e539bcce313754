// The editor's form: filled from the stored profile, watched for automatic
// saves, and turned back into the whole profile that a save writes.

import type { DeviceConfig, GamingCenterInfo } from "@/data/records";
import {
  defaultScheduleGroups,
  encodeOpeningHours,
  formatDayHours,
  parseOpeningHours,
  type ScheduleGroup,
} from "@/pages/settings/openingHours";
import { normalizeGameCategory } from "./profileCatalog";

export interface ProfileForm {
  name: string;
  tagline: string;
  description: string;
  address: string;
  city: string;
  state: string;
  pincode: string;
  phone: string;
  whatsappNumber: string;
  email: string;
  googleMapsLink: string;
  openingHours: ScheduleGroup[];
  selectedCategories: string[];
}

export const TEXT_FIELDS = [
  "tagline",
  "description",
  "address",
  "city",
  "state",
  "pincode",
  "phone",
  "whatsappNumber",
  "email",
  "googleMapsLink",
] as const;
export type TextField = (typeof TEXT_FIELDS)[number];

export function emptyForm(): ProfileForm {
  return {
    name: "",
    tagline: "",
    description: "",
    address: "",
    city: "",
    state: "",
    pincode: "",
    phone: "",
    whatsappNumber: "",
    email: "",
    googleMapsLink: "",
    openingHours: defaultScheduleGroups(),
    selectedCategories: ["PC"],
  };
}

function categoriesOf(value: unknown, current: string[]): string[] {
  if (value === null || value === undefined) return current;
  let list: unknown = value;
  if (typeof value === "string") {
    try {
      list = JSON.parse(value);
    } catch {
      return ["PC"];
    }
  }
  if (!Array.isArray(list)) return ["PC"];
  return list.map((c) => normalizeGameCategory(String(c ?? ""))).filter((c) => c !== "");
}

export function formFromProfile(profile: GamingCenterInfo, current: ProfileForm): ProfileForm {
  const text = (value: string | null | undefined) => value ?? "";
  return {
    name: text(profile.name),
    tagline: text(profile.tagline),
    description: text(profile.description),
    address: text(profile.address),
    city: text(profile.city),
    state: text(profile.state),
    pincode: text(profile.pincode),
    phone: text(profile.phone),
    whatsappNumber: text(profile.whatsappNumber),
    email: text(profile.email),
    googleMapsLink: text(profile.googleMapsLink),
    openingHours: parseOpeningHours(profile.hours, profile.monThuHours, profile.friSunHours),
    selectedCategories: categoriesOf(profile.cafeCategories, current.selectedCategories),
  };
}

/** The JSON of the watched fields, in their fixed order. */
export function watchedSnapshot(form: ProfileForm): string {
  return JSON.stringify({
    tagline: form.tagline,
    description: form.description,
    address: form.address,
    city: form.city,
    state: form.state,
    pincode: form.pincode,
    phone: form.phone,
    whatsappNumber: form.whatsappNumber,
    email: form.email,
    googleMapsLink: form.googleMapsLink,
    openingHours: form.openingHours,
    selectedCategories: form.selectedCategories,
  });
}

/** The name an automatic save writes: never a changed one. */
export function autosaveName(form: ProfileForm, stored: GamingCenterInfo | null): string {
  const storedName = (stored?.name ?? "").trim();
  return form.name.trim() === storedName ? form.name : storedName;
}

/** Distinct trimmed device categories in order, else the form's choice. */
export function cafeCategoriesFor(configs: readonly DeviceConfig[], form: ProfileForm): string[] {
  const seen: string[] = [];
  for (const config of configs) {
    const category = String(config.category ?? "").trim();
    if (category && !seen.includes(category)) seen.push(category);
  }
  return seen.length > 0 ? seen : form.selectedCategories;
}

/**
 * The whole profile a save writes: the profile as last loaded or written,
 * with the form's fields laid over it. What the form does not edit (country,
 * slug, time zone, starting price, social links, picture and website
 * addresses) carries over unchanged.
 */
export function buildProfilePayload(
  base: GamingCenterInfo | null,
  form: ProfileForm,
  name: string,
  configs: readonly DeviceConfig[],
): Record<string, unknown> {
  const kept: Record<string, unknown> = {};
  if (base) {
    for (const [key, value] of Object.entries(base)) {
      if (key !== "id" && key !== "updatedAt" && key !== "websiteEnabled") kept[key] = value;
    }
  }
  const optional = (value: string) => (value === "" ? undefined : value);
  return {
    ...kept,
    socialLinks: base?.socialLinks ?? {},
    name,
    tagline: form.tagline,
    description: form.description,
    address: form.address,
    phone: form.phone,
    city: optional(form.city),
    state: optional(form.state),
    pincode: optional(form.pincode),
    whatsappNumber: optional(form.whatsappNumber),
    email: optional(form.email),
    googleMapsLink: optional(form.googleMapsLink),
    websiteEnabled: 1,
    hours: encodeOpeningHours(form.openingHours),
    monThuHours: formatDayHours(form.openingHours, "Monday"),
    friSunHours: formatDayHours(form.openingHours, "Friday"),
    cafeCategories: cafeCategoriesFor(configs, form),
  };
}
