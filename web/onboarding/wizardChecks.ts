// The checks Continue runs on each step, in the order the owner meets them.
// Each returns the first failing problem, or null when the step may go on.

import { validateScheduleGroups } from "@/pages/settings/openingHours";
import { MAX_SEATS_PER_CATEGORY, NOT_A_SEAT_COUNT, seatCountProblem } from "@/shared/seatNames";
import { USERNAME_MAX_LENGTH, USERNAME_MIN_LENGTH, usernameProblem } from "@/shared/userNames";
import { indiaCityStateProblem, isCompleteAddress, isValidLocalPhone } from "./phoneAndAddress";
import {
  chosenValue,
  defaultCategoryConfig,
  type SetupProblem,
  type WizardState,
} from "./wizardState";

export const EXAMPLE_CAFE_WITH_AREA = "Pixel Harbour Kalyan";

const problem = (title: string, message: string, steps: string[]): SetupProblem => ({
  title,
  message,
  steps,
});

// The administrator's name meets the same user-name rule as every account
// made in Settings; the step says so with its own problems.
export function checkNameStep(state: WizardState): SetupProblem | null {
  const rule = usernameProblem(state.name);
  if (rule === "too-short") {
    return problem(
      "Add your full name",
      "We need the administrator's name to create the local account.",
      [
        `Type at least ${USERNAME_MIN_LENGTH} characters in Your name.`,
        "Click Continue after the name is entered.",
      ],
    );
  }
  if (/\s/.test(state.name)) {
    return problem(
      "Username cannot contain spaces",
      "Remove the space from the administrator username, then continue.",
      [
        "Use one word only, such as meera or arjun_k.",
        "Do not use spaces between words.",
        "Letters, numbers, underscore, and hyphen are allowed.",
      ],
    );
  }
  if (rule !== null) {
    return problem(
      "Check the administrator username",
      "Use one username without spaces or special symbols.",
      [
        "Use only the letters A-Z, numbers, underscore, or hyphen.",
        `Keep it to ${USERNAME_MAX_LENGTH} characters or fewer.`,
        "For example: meera or arjun_k.",
      ],
    );
  }
  return null;
}

const EMAIL_PATTERN = /^[^\s@]+@(gmail|googlemail|outlook|hotmail|live|msn|yahoo)\.com$/i;

export function checkEmailStep(state: WizardState): SetupProblem | null {
  if (EMAIL_PATTERN.test(state.email.trim())) return null;
  return problem(
    "Enter a valid email address",
    "Use a Gmail, Outlook, Hotmail, Live, MSN, or Yahoo .com address.",
    [
      "Check that the address contains one @ symbol.",
      "For example: pixelharbour@gmail.com or owner.cafe@outlook.com.",
      "Remove spaces before clicking Continue.",
    ],
  );
}

function phoneFixSteps(country: string, last: string): string[] {
  const first =
    country === "India"
      ? "Enter exactly 10 digits starting with 6, 7, 8, or 9."
      : `Enter a valid 7–15 digit ${country || "country"} number.`;
  return [first, last];
}

export function checkCafeStep(state: WizardState): SetupProblem | null {
  if (state.cafeName.trim().length < 2) {
    return problem("Add your café name", "The café name must have at least 2 characters.", [
      "Enter the complete public name of your café.",
      "Include the branch or area if you have multiple locations.",
      `For example: ${EXAMPLE_CAFE_WITH_AREA}.`,
    ]);
  }
  if (!isCompleteAddress(state.address) && state.googleMapsLink.trim() === "") {
    return problem(
      "Add the café location",
      "We need a complete address or a Google Maps link so customers can find this café.",
      [
        "Enter the shop/building, street, area, city, state, and PIN code.",
        "Or paste a full Google Maps place link and leave the address blank.",
        "Then confirm the country, state/region, and city.",
      ],
    );
  }
  const country = chosenValue(state.country, state.countryOther).trim();
  const city = chosenValue(state.city, state.cityOther).trim();
  const region = chosenValue(state.state, state.stateOther).trim();
  if (country === "") {
    return problem(
      "Select your country",
      "The country is required for the address and phone number.",
      [
        "Open the Country selector and choose your country.",
        "If it is not listed, choose Other and type the country name.",
      ],
    );
  }
  if (city === "") {
    return problem("Select your city", "The city is required so customers can find your café.", [
      "Select the state/region first so the city list can load.",
      "Choose a city from the list.",
      "If it is not listed, choose Other and type the city name.",
    ]);
  }
  if (region === "") {
    return problem(
      "Select your state or region",
      "The state/region is required to verify the location.",
      [
        "Choose the correct state or region.",
        "If it is not listed, choose Other and type it manually.",
      ],
    );
  }
  const mismatch = indiaCityStateProblem(country, city, region);
  if (mismatch) {
    return problem("Check the city and state", mismatch, [
      "Select the state/region that contains this city.",
      "Choose the city again from the filtered list.",
      "Use Other only when the location is not listed.",
    ]);
  }
  const phoneCountry = country || "India";
  if (!isValidLocalPhone(state.phone.trim(), phoneCountry)) {
    return problem(
      "Check the phone number",
      "The phone number format does not match the selected country.",
      phoneFixSteps(
        phoneCountry,
        "Enter only the local number; the country code is already shown.",
      ),
    );
  }
  if (!isValidLocalPhone(state.whatsappNumber.trim(), phoneCountry)) {
    return problem(
      "Check the WhatsApp number",
      "The WhatsApp number format does not match the selected country.",
      phoneFixSteps(phoneCountry, "Enter the number that receives WhatsApp messages."),
    );
  }
  return null;
}

export function checkScheduleStep(state: WizardState): SetupProblem | null {
  const message = validateScheduleGroups(state.scheduleGroups);
  if (!message) return null;
  return problem("Finish the weekly schedule", message, [
    "Every day must be assigned to a schedule group.",
    "Use Custom hours for a normal opening/closing time.",
    "Use Open 24 hours or Closed when appropriate, then continue.",
  ]);
}

export function checkCategoriesStep(state: WizardState): SetupProblem | null {
  if (state.selectedCafeCategories.length > 0) return null;
  return problem(
    "Choose at least one category",
    "Select the gaming or activity categories your café offers.",
    [
      "Select PC, PS5, VR, Xbox, Racing Simulator, Pool Table, or Table Tennis.",
      "You can select more than one category.",
      "If you are unsure, start with PC and add more later in Settings.",
    ],
  );
}

const CLOCK_PATTERN = /^([01]\d|2[0-3]):[0-5]\d$/;

function isBadPrice(text: string): boolean {
  const trimmed = text.trim();
  return trimmed === "" || !Number.isFinite(Number(trimmed)) || Number(trimmed) < 0;
}

export function checkHardwareStep(state: WizardState): SetupProblem | null {
  if (state.selectedCafeCategories.length === 0) {
    return problem("Choose a category first", "There is no hardware category to configure yet.", [
      "Go back to Categories.",
      "Select at least one category.",
      "Return here to set its quantity and price.",
    ]);
  }
  for (const category of state.selectedCafeCategories) {
    const config = state.categoryConfigs[category] ?? defaultCategoryConfig(category);
    if (config.countTyped !== undefined) {
      return problem(`Check the ${category} quantity`, NOT_A_SEAT_COUNT, [
        `Type the ${category} quantity as a whole number of seats, such as 12.`,
        "Then review each selected category tab and continue.",
      ]);
    }
    const badSlot = config.pricing.some(
      (slot) => slot.durationMinutes < 30 || isBadPrice(slot.price),
    );
    const hh = config.happyHour;
    const badHappyHour =
      hh.enabled &&
      (!CLOCK_PATTERN.test(hh.start) || !CLOCK_PATTERN.test(hh.end) || isBadPrice(hh.price));
    if (config.count < 1 || config.pricing.length === 0 || badSlot || badHappyHour) {
      return problem(
        `Finish ${category} configuration`,
        `Add at least one device and a valid price for ${category}.`,
        [
          `Set the ${category} quantity to 1 or more.`,
          "Add a pricing slot with a duration of at least 30 minutes.",
          "Enter a price of 0 or more, then review each selected category tab.",
        ],
      );
    }
    // The same limit as Settings and the storage: found here, before the
    // save sequence has written the steps before the seats.
    const seats = seatCountProblem(config.count);
    if (seats !== null) {
      return problem(`Check the ${category} quantity`, seats, [
        `Set the ${category} quantity to ${MAX_SEATS_PER_CATEGORY} or fewer.`,
        "Then review each selected category tab and continue.",
      ]);
    }
  }
  return null;
}

export function checkGamesStep(state: WizardState): SetupProblem | null {
  if (state.customGames.every((game) => game.name.trim() !== "")) return null;
  return problem("Finish the game entry", "One of your custom game rows has no game name.", [
    "Type a name in every custom game row.",
    "Choose a game category for each row.",
    "Or remove the empty row and skip this optional step.",
  ]);
}

export function checkPasswordStep(state: WizardState): SetupProblem | null {
  if (state.password.length < 8) {
    return problem(
      "Create a stronger password",
      "Your admin password must contain at least 8 characters.",
      [
        "Use 8 or more characters.",
        "Include at least one letter and one number.",
        "Store it safely; there is no default password.",
      ],
    );
  }
  if (state.password !== state.confirmPassword) {
    return problem(
      "Passwords do not match",
      "The confirmation password is different from the password above.",
      [
        "Re-enter the same password in both fields.",
        "Check for extra spaces or capital letters.",
        "Continue after both fields match.",
      ],
    );
  }
  return null;
}

/** The checks of each step, by step index (amenities and photo have none). */
export const stepChecks: ReadonlyArray<(state: WizardState) => SetupProblem | null> = [
  checkNameStep,
  checkEmailStep,
  checkCafeStep,
  checkScheduleStep,
  checkCategoriesStep,
  checkHardwareStep,
  checkGamesStep,
  () => null,
  () => null,
  checkPasswordStep,
];
