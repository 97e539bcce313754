import { describe, expect, it } from "vitest";
import { NOT_A_SEAT_COUNT, TOO_MANY_SEATS } from "@/shared/seatNames";
import {
  checkCafeStep,
  checkEmailStep,
  checkGamesStep,
  checkHardwareStep,
  checkNameStep,
  checkPasswordStep,
} from "./wizardChecks";
import { defaultCategoryConfig, initialWizardState, type WizardState } from "./wizardState";

const state = (patch: Partial<WizardState>): WizardState => ({ ...initialWizardState(), ...patch });
const title = (problem: { title: string } | null) => problem?.title ?? null;

describe("wizard checks", () => {
  // The user-name rule of every account, told in the step's own words.
  it.each([
    ["", "Add your full name"],
    [" R ", "Add your full name"],
    ["Al", "Add your full name"],
    ["Raj ", "Username cannot contain spaces"],
    ["Raj Kumar", "Username cannot contain spaces"],
    ["raj@home", "Check the administrator username"],
    ["a".repeat(51), "Check the administrator username"],
    // Letters and digits other than A-Z, a-z and 0-9, and other number characters.
    ["राज१२", "Check the administrator username"],
    ["राज", "Check the administrator username"],
    ["Ñandú", "Check the administrator username"],
    ["raj²", "Check the administrator username"],
    ["rajⅫ", "Check the administrator username"],
    ["raj½", "Check the administrator username"],
    ["arjun.k", "Check the administrator username"],
    ["Raj", null],
    ["raj2026", null],
    ["9raj", null],
    ["arjun_k-2", null],
    ["a".repeat(50), null],
  ])("name %j", (name, expected) => {
    expect(title(checkNameStep(state({ name })))).toBe(expected);
  });

  it.each([
    ["owner@mycafe.in", false],
    ["owner@gmail.co", false],
    ["owner@gmail.com.evil", false],
    ["two words@gmail.com", false],
    ["a@b@gmail.com", false],
    ["  Owner@GMAIL.com ", true],
    ["x@googlemail.com", true],
    ["x@msn.com", true],
  ])("email %j passes: %s", (email, passes) => {
    expect(checkEmailStep(state({ email })) === null).toBe(passes);
  });

  const cafe: Partial<WizardState> = {
    cafeName: "Pixel Harbour",
    address: "Shop 4, Lakeview Arcade, Station Road",
    city: "Kalyan",
    phone: "9876543210",
    whatsappNumber: "9876543210",
  };
  it.each<[string, Partial<WizardState>, string | null]>([
    ["a complete step", {}, null],
    ["a one-letter name", { cafeName: " P " }, "Add your café name"],
    ["a short address without a link", { address: "Station Rd 4 K" }, "Add the café location"],
    ["a short address with a link", { address: "", googleMapsLink: "maps.app.goo.gl/x" }, null],
    ["no city", { city: "" }, "Select your city"],
    ["Other without its text", { city: "Other", cityOther: " " }, "Select your city"],
    ["no state", { state: "" }, "Select your state or region"],
    ["Pune in Goa", { state: "Goa", city: "Other", cityOther: "Pune" }, "Check the city and state"],
    [
      "Pune in a custom Goa",
      { state: "Other", stateOther: "Goa", city: "Pune" },
      "Check the city and state",
    ],
    ["a 6-digit phone", { phone: "987654" }, "Check the phone number"],
    ["an empty WhatsApp number", { whatsappNumber: "" }, "Check the WhatsApp number"],
    [
      "a custom country with 7 digits",
      {
        country: "Other",
        countryOther: "Atlantis",
        state: "Other",
        stateOther: "North",
        city: "Other",
        cityOther: "Port",
        phone: "1234567",
        whatsappNumber: "1234567",
      },
      null,
    ],
  ])("café step: %s", (_case, patch, expected) => {
    expect(title(checkCafeStep(state({ ...cafe, ...patch })))).toBe(expected);
  });

  it("names the city's own state in the consistency message", () => {
    expect(checkCafeStep(state({ ...cafe, state: "Goa", city: "Pune" }))?.message).toBe(
      "Pune is in Maharashtra, not Goa. Select the correct state or city.",
    );
  });

  it.each<[string, (pc: ReturnType<typeof defaultCategoryConfig>) => void, string | null]>([
    ["the defaults", () => {}, null],
    ["a price of 0", (pc) => (pc.pricing[0]!.price = "0"), null],
    ["an empty price", (pc) => (pc.pricing[0]!.price = " "), "Finish PC configuration"],
    ["a negative price", (pc) => (pc.pricing[0]!.price = "-1"), "Finish PC configuration"],
    ["no seats", (pc) => (pc.count = 0), "Finish PC configuration"],
    ["no slot", (pc) => (pc.pricing = []), "Finish PC configuration"],
    ["500 seats", (pc) => (pc.count = 500), null],
    ["501 seats", (pc) => (pc.count = 501), "Check the PC quantity"],
    ["800 seats", (pc) => (pc.count = 800), "Check the PC quantity"],
    ["a quantity typed as 2.5", (pc) => (pc.countTyped = "2.5"), "Check the PC quantity"],
    [
      "a quantity typed as -1 over no seats",
      (pc) => Object.assign(pc, { count: 0, countTyped: "-1" }),
      "Check the PC quantity",
    ],
    ["an enabled happy hour", (pc) => (pc.happyHour.enabled = true), null],
    [
      "a happy-hour price of -5",
      (pc) => Object.assign(pc.happyHour, { enabled: true, price: "-5" }),
      "Finish PC configuration",
    ],
    [
      "a happy hour without an end",
      (pc) => Object.assign(pc.happyHour, { enabled: true, end: "" }),
      "Finish PC configuration",
    ],
    ["a disabled happy hour with a bad price", (pc) => (pc.happyHour.price = "-5"), null],
  ])("hardware step: %s", (_case, edit, expected) => {
    const pc = defaultCategoryConfig("PC");
    edit(pc);
    expect(title(checkHardwareStep(state({ categoryConfigs: { PC: pc } })))).toBe(expected);
  });

  it("refuses more seats than Settings and the storage take, with their message", () => {
    const ps5 = { ...defaultCategoryConfig("PS5"), count: 800 };
    const found = checkHardwareStep(
      state({ selectedCafeCategories: ["PC", "PS5"], categoryConfigs: { PS5: ps5 } }),
    );
    expect(found?.title).toBe("Check the PS5 quantity");
    expect(found?.message).toBe(TOO_MANY_SEATS);
    expect(found?.steps[0]).toBe("Set the PS5 quantity to 500 or fewer.");
  });

  it("refuses a quantity that is not a whole number with the same message as Settings", () => {
    const ps5 = { ...defaultCategoryConfig("PS5"), countTyped: "1e3" };
    const found = checkHardwareStep(
      state({ selectedCafeCategories: ["PC", "PS5"], categoryConfigs: { PS5: ps5 } }),
    );
    expect(found?.title).toBe("Check the PS5 quantity");
    expect(found?.message).toBe(NOT_A_SEAT_COUNT);
  });

  it("checks the first selected category that fails, in selection order", () => {
    const vr = defaultCategoryConfig("VR");
    expect(
      title(
        checkHardwareStep(
          state({ selectedCafeCategories: ["PS5", "VR"], categoryConfigs: { VR: vr } }),
        ),
      ),
    ).toBe("Finish VR configuration");
    expect(title(checkHardwareStep(state({ selectedCafeCategories: [] })))).toBe(
      "Choose a category first",
    );
  });

  it("wants a name in every custom game row", () => {
    expect(title(checkGamesStep(state({ customGames: [{ name: "  ", category: "PC" }] })))).toBe(
      "Finish the game entry",
    );
  });

  it.each([
    ["1234567", "1234567", "Create a stronger password"],
    ["12345678", "12345678 ", "Passwords do not match"],
    ["        ", "        ", null],
  ])("password %j / %j", (password, confirmPassword, expected) => {
    expect(title(checkPasswordStep(state({ password, confirmPassword })))).toBe(expected);
  });
});
