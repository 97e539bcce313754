// The café step's contact and location rules: local phone numbers per
// country, the completeness of a typed address and the Indian city-state
// consistency check. Pure functions.

/** E.164 country calling codes of the countries the fallback lists know. */
export const phoneCodeFallback: Readonly<Record<string, string>> = {
  India: "+91",
  "United States": "+1",
  Japan: "+81",
  Canada: "+1",
  Australia: "+61",
  "United Kingdom": "+44",
  "United Arab Emirates": "+971",
  Germany: "+49",
  France: "+33",
  Singapore: "+65",
  Brazil: "+55",
  Mexico: "+52",
  "South Africa": "+27",
  "New Zealand": "+64",
  Ireland: "+353",
  Netherlands: "+31",
  Switzerland: "+41",
  Italy: "+39",
  Spain: "+34",
  Portugal: "+351",
  "South Korea": "+82",
  China: "+86",
  Malaysia: "+60",
  Thailand: "+66",
  Indonesia: "+62",
  Philippines: "+63",
  "Saudi Arabia": "+966",
  Qatar: "+974",
  Kuwait: "+965",
  Bangladesh: "+880",
  "Sri Lanka": "+94",
  Nepal: "+977",
  Other: "+",
};

/** Where the larger Indian cities lie, for the city-state check. */
export const indiaCityStates: Readonly<Record<string, string>> = {
  Mumbai: "Maharashtra",
  Pune: "Maharashtra",
  Kalyan: "Maharashtra",
  Thane: "Maharashtra",
  "Navi Mumbai": "Maharashtra",
  Nagpur: "Maharashtra",
  Nashik: "Maharashtra",
  Bengaluru: "Karnataka",
  Delhi: "Delhi",
  Hyderabad: "Telangana",
  Chennai: "Tamil Nadu",
  Kolkata: "West Bengal",
  Ahmedabad: "Gujarat",
  Surat: "Gujarat",
  Jaipur: "Rajasthan",
};

/** A country's telephone code as the data set (when loaded) gives it. */
export type PhoneCodeSource = (country: string) => string | undefined;

export function phoneCodeFor(country: string, dataSet?: PhoneCodeSource): string {
  const code = dataSet?.(country)?.trim().replace(/^\+/, "");
  if (code) return `+${code}`;
  return phoneCodeFallback[country] ?? "+";
}

/** The local digits of a typed number under the country's rule. */
export function normalizePhoneDigits(text: string, country: string): string {
  let digits = text.replace(/[^0-9]/g, "");
  if (country === "India" && digits.length > 10) digits = digits.slice(-10);
  if (country === "United States" && digits.length > 10 && digits.startsWith("1")) {
    digits = digits.slice(1);
  }
  const limit =
    country === "Japan" ? 11 : country === "India" || country === "United States" ? 10 : 15;
  return digits.slice(0, limit);
}

export function isValidLocalPhone(digits: string, country: string): boolean {
  if (!/^[0-9]*$/.test(digits)) return false;
  const n = digits.length;
  if (country === "India" || country === "United States") return n === 10;
  if (country === "Japan") return n === 10 || n === 11;
  return n >= 7 && n <= 15;
}

export function isCompleteAddress(text: string): boolean {
  const collapsed = text.trim().replace(/\s+/g, " ");
  return collapsed.length >= 15 && collapsed.split(" ").length >= 3;
}

/** Empty unless an Indian city is placed in the wrong state. */
export function indiaCityStateProblem(country: string, city: string, state: string): string {
  if (country !== "India" || !city || !state || city === "Other" || state === "Other") return "";
  const actual = indiaCityStates[city];
  if (!actual || actual === state) return "";
  return `${city} is in ${actual}, not ${state}. Select the correct state or city.`;
}
