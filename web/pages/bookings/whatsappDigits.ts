// The WhatsApp number as the booking dialogs take it: digits only, at most
// ten, and either none or exactly ten.

export const WHATSAPP_LENGTH = 10;

export function whatsappDigits(text: string): string {
  return text.replace(/\D/g, "").slice(0, WHATSAPP_LENGTH);
}

/** The hint under the field, or null for an empty one. */
export function whatsappHint(digits: string): string | null {
  if (digits.length === 0) return null;
  if (digits.length < WHATSAPP_LENGTH) {
    return `Please enter all 10 digits (${WHATSAPP_LENGTH - digits.length} more needed)`;
  }
  return "Valid Indian mobile number";
}

export function isAcceptedWhatsapp(digits: string): boolean {
  return digits.length === 0 || digits.length === WHATSAPP_LENGTH;
}
