import { describe, expect, it } from "vitest";
import { isAcceptedWhatsapp, whatsappDigits, whatsappHint } from "./whatsappDigits";

describe("WhatsApp digits", () => {
  it.each([
    ["", "", null, true],
    ["98765", "98765", "Please enter all 10 digits (5 more needed)", false],
    ["+91 98765-43210", "9198765432", "Valid Indian mobile number", true],
    ["98765 43210 7", "9876543210", "Valid Indian mobile number", true],
  ])("%j keeps %j", (typed, digits, hint, accepted) => {
    expect(whatsappDigits(typed)).toBe(digits);
    expect(whatsappHint(digits)).toBe(hint);
    expect(isAcceptedWhatsapp(digits)).toBe(accepted);
  });
});
