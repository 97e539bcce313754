// The setup wizard's working record and the per-category hardware setup.
// Texts hold what was typed; they are trimmed only where a rule says so.

import { defaultScheduleGroups, type ScheduleGroup } from "@/pages/settings/openingHours";

export interface PriceSlot {
  /** A multiple of 30, at least 30. */
  durationMinutes: number;
  /** The price as typed. */
  price: string;
  /** At least 1. */
  personCount: number;
}

export interface HappyHourSetup {
  enabled: boolean;
  /** 24-hour "HH:MM". */
  start: string;
  end: string;
  price: string;
}

export interface CategorySetup {
  count: number;
  /**
   * The Quantity field's text while it is not a whole number of seats
   * ("2.5"): shown as typed and refused at Continue, `count` left as it was.
   */
  countTyped?: string;
  personPricing: boolean;
  pricing: PriceSlot[];
  happyHour: HappyHourSetup;
}

export interface CustomGame {
  name: string;
  category: string;
}

export interface SetupProblem {
  title: string;
  message: string;
  steps: string[];
}

export interface WizardState {
  name: string;
  email: string;
  cafeName: string;
  tagline: string;
  description: string;
  googleMapsLink: string;
  address: string;
  country: string;
  countryOther: string;
  state: string;
  stateOther: string;
  city: string;
  cityOther: string;
  pincode: string;
  phone: string;
  whatsappNumber: string;
  scheduleGroups: ScheduleGroup[];
  selectedCafeCategories: string[];
  categoryConfigs: Record<string, CategorySetup>;
  selectedAmenities: string[];
  selectedGameCategories: string[];
  selectedGamePresets: string[];
  customGames: CustomGame[];
  galleryTitle: string;
  galleryFile: File | null;
  password: string;
  confirmPassword: string;
}

function setup(count: number, personPricing: boolean, price: string, hhPrice: string) {
  return {
    count,
    personPricing,
    pricing: [{ durationMinutes: 30, price, personCount: 1 }],
    happyHour: { enabled: false, start: "14:00", end: "17:00", price: hhPrice },
  };
}

/** A category's configuration before the owner changes anything. */
export function defaultCategoryConfig(category: string): CategorySetup {
  if (category === "PC") return setup(30, false, "25", "40");
  if (category === "PS5") return setup(20, true, "40", "60");
  return setup(0, false, "0", "0");
}

export function initialWizardState(): WizardState {
  return {
    name: "",
    email: "",
    cafeName: "",
    tagline: "Gaming Cafe and esports lounge",
    description: "",
    googleMapsLink: "",
    address: "",
    country: "India",
    countryOther: "",
    state: "Maharashtra",
    stateOther: "",
    city: "",
    cityOther: "",
    pincode: "",
    phone: "",
    whatsappNumber: "",
    scheduleGroups: defaultScheduleGroups(),
    selectedCafeCategories: ["PC"],
    categoryConfigs: { PC: defaultCategoryConfig("PC"), PS5: defaultCategoryConfig("PS5") },
    selectedAmenities: [],
    selectedGameCategories: [],
    selectedGamePresets: [],
    customGames: [],
    galleryTitle: "",
    galleryFile: null,
    password: "",
    confirmPassword: "",
  };
}

/** A selection field's value: the custom text when "Other" is chosen. */
export function chosenValue(selection: string, custom: string): string {
  return selection === "Other" ? custom : selection;
}

/** The sign-in name: the first word of the trimmed name, letter case kept. */
export function signInName(name: string): string {
  return name.trim().split(/\s+/)[0] ?? "";
}
