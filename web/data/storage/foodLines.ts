// Reading the food lines kept on bookings and history rows. The lines are
// stored as JSON text; old or hand-edited rows may hold anything, so every
// reader here is lenient: unreadable lines count as none, unreadable prices
// as 0 and a missing or unreadable quantity as 1.

export interface FoodLineView {
  foodId: string | null;
  foodName: string | null;
  price: number;
  quantity: number;
  /** The quantity exactly as stored, for readers with a stricter rule. */
  rawQuantity: unknown;
}

/** A stored amount (decimal text or number) as a number; unreadable gives 0. */
export function parseAmount(value: unknown): number {
  if (typeof value === "number") return Number.isFinite(value) ? value : 0;
  if (typeof value !== "string") return 0;
  const text = value.trim();
  if (text === "") return 0;
  const parsed = Number(text);
  return Number.isFinite(parsed) ? parsed : 0;
}

/** A line's quantity: a positive number as given, anything else counts as 1. */
export function lineQuantity(value: unknown): number {
  const parsed = typeof value === "string" ? Number(value.trim()) : value;
  return typeof parsed === "number" && Number.isFinite(parsed) && parsed > 0 ? parsed : 1;
}

function textField(line: Record<string, unknown>, ...names: string[]): string | null {
  for (const name of names) {
    const value = line[name];
    if (typeof value === "string") return value;
    if (typeof value === "number") return String(value);
  }
  return null;
}

/** Decodes a food-orders value (JSON text or an already decoded list). */
export function readFoodLines(value: unknown): FoodLineView[] {
  let decoded: unknown = value;
  if (typeof value === "string") {
    try {
      decoded = JSON.parse(value);
    } catch {
      return [];
    }
  }
  if (!Array.isArray(decoded)) return [];
  const lines: FoodLineView[] = [];
  for (const entry of decoded) {
    if (entry === null || typeof entry !== "object" || Array.isArray(entry)) continue;
    const line = entry as Record<string, unknown>;
    lines.push({
      foodId: textField(line, "foodId", "food_id"),
      foodName: textField(line, "foodName", "food_name", "name"),
      price: parseAmount(line.price),
      quantity: lineQuantity(line.quantity),
      rawQuantity: line.quantity,
    });
  }
  return lines;
}

export function foodLinesAmount(lines: readonly FoodLineView[]): number {
  let sum = 0;
  for (const line of lines) sum += line.price * line.quantity;
  return sum;
}

export function foodLinesUnits(lines: readonly FoodLineView[]): number {
  let sum = 0;
  for (const line of lines) sum += line.quantity;
  return sum;
}
