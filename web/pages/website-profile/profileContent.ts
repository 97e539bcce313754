// What the amenity and game dialogs add: the chosen entries less those the
// café already lists, each (name, category) or (icon, name) pair once.

import type { Facility, Game } from "@/data/records";
import {
  AMENITY_OPTIONS,
  GAME_CATALOG,
  GAME_CATEGORIES,
  normalizeGameCategory,
  type AmenityOption,
} from "./profileCatalog";

const fold = (text: unknown) =>
  String(text ?? "")
    .trim()
    .toLowerCase();

export const NO_AMENITY = "Select at least one amenity icon.";
export const AMENITIES_PRESENT = "Those amenities are already added.";
export const NO_GAME = "Choose a game or enter a custom game name.";
export const GAMES_PRESENT = "Those games are already added.";

const amenityKey = (icon: unknown, name: unknown) => `${fold(icon)}\u0000${fold(name)}`;

/** The chosen options (in the options' order) that are not listed yet; throws when none is left. */
export function amenitiesToAdd(
  chosen: ReadonlySet<string>,
  stored: readonly Facility[],
): AmenityOption[] {
  const picked = AMENITY_OPTIONS.filter((option) => chosen.has(option.key));
  if (picked.length === 0) throw new Error(NO_AMENITY);
  const present = new Set(stored.map((f) => amenityKey(f.icon, f.name)));
  const fresh = picked.filter((option) => !present.has(amenityKey(option.key, option.label)));
  if (fresh.length === 0) throw new Error(AMENITIES_PRESENT);
  return fresh;
}

/** Stored facilities with duplicates folded: one tile in the first one's place, showing the last. */
export function amenityTiles(stored: readonly Facility[]): Facility[] {
  const order: string[] = [];
  const last = new Map<string, Facility>();
  for (const facility of stored) {
    const key = amenityKey(facility.icon, facility.name);
    if (!last.has(key)) order.push(key);
    last.set(key, facility);
  }
  return order.map((key) => last.get(key)!);
}

export interface NewGame {
  name: string;
  category: string;
  description: string;
}

/**
 * The games to post: every catalogue row of a selected name (whatever chip
 * was clicked), else one custom game under the first chosen category; pairs
 * already stored or repeated are dropped. Throws when nothing is left.
 */
export function gamesToAdd(
  selectedNames: ReadonlySet<string>,
  customName: string,
  chosenCategories: readonly string[],
  stored: readonly Game[],
): NewGame[] {
  let candidates: NewGame[];
  if (selectedNames.size > 0) {
    candidates = GAME_CATALOG.filter((row) => selectedNames.has(row.name)).map((row) => ({
      name: row.name,
      category: row.category,
      description: row.description,
    }));
  } else if (customName.trim() !== "" && chosenCategories.length > 0) {
    candidates = [{ name: customName.trim(), category: chosenCategories[0]!, description: "" }];
  } else {
    candidates = [];
  }
  if (candidates.length === 0) throw new Error(NO_GAME);
  const seen = new Set(
    stored.map((g) => `${fold(g.name)}\u0000${fold(normalizeGameCategory(g.category))}`),
  );
  const fresh: NewGame[] = [];
  for (const game of candidates) {
    const key = `${fold(game.name)}\u0000${fold(game.category)}`;
    if (seen.has(key)) continue;
    seen.add(key);
    fresh.push(game);
  }
  if (fresh.length === 0) throw new Error(GAMES_PRESENT);
  return fresh;
}

/** Stored games under the nine categories by their normalised category. */
export function gamesByCategory(
  stored: readonly Game[],
): Array<{ category: string; games: Game[] }> {
  return GAME_CATEGORIES.map((category) => ({
    category,
    games: stored.filter((g) => normalizeGameCategory(g.category) === category),
  })).filter((group) => group.games.length > 0);
}
