import { describe, expect, it } from "vitest";
import type { Facility, Game } from "@/data/records";
import {
  AMENITIES_PRESENT,
  amenitiesToAdd,
  amenityTiles,
  GAMES_PRESENT,
  gamesToAdd,
  NO_AMENITY,
  NO_GAME,
} from "./profileContent";
import { normalizeGameCategory } from "./profileCatalog";

const facility = (id: string, icon: string, name: string): Facility => ({
  id,
  icon,
  name,
  description: "",
});
const game = (name: string, category: string): Game => ({
  id: name,
  name,
  category,
  description: null,
  imageUrl: null,
});

describe("amenities to add", () => {
  it("adds only the options not listed yet, in the options' order", () => {
    const stored = [facility("f1", "WIFI", " high-speed wifi ")];
    expect(amenitiesToAdd(new Set(["parking", "wifi"]), stored).map((o) => o.label)).toEqual([
      "Parking",
    ]);
  });

  it.each([
    [new Set<string>(), [], NO_AMENITY],
    [new Set(["wifi"]), [facility("f1", "wifi", "High-Speed WiFi")], AMENITIES_PRESENT],
  ])("refuses %j", (chosen, stored, message) => {
    expect(() => amenitiesToAdd(chosen, stored)).toThrow(message);
  });

  it("folds duplicate tiles into the first one's place, showing the last", () => {
    const tiles = amenityTiles([
      facility("a", "wifi", "WiFi"),
      facility("b", "sofa", "Seats"),
      facility("c", "WIFI", "wifi "),
    ]);
    expect(tiles.map((t) => t.id)).toEqual(["c", "b"]);
  });
});

describe("games to add", () => {
  it("adds a catalogue name under every category that lists it", () => {
    expect(gamesToAdd(new Set(["Forza Horizon 5"]), "", ["Xbox"], [])).toEqual([
      { name: "Forza Horizon 5", category: "Xbox", description: "Open-world racing" },
      { name: "Forza Horizon 5", category: "PS5", description: "Open-world racing" },
    ]);
  });

  it("adds a custom game once, under the first chosen category", () => {
    expect(gamesToAdd(new Set(), " Arcade Classic ", ["VR", "PS5"], [])).toEqual([
      { name: "Arcade Classic", category: "VR", description: "" },
    ]);
  });

  it("drops pairs already stored, also under a legacy category label", () => {
    const stored = [game("rocket league", "PC Gaming")];
    expect(gamesToAdd(new Set(["Rocket League"]), "", [], stored).map((g) => g.category)).toEqual([
      "Custom",
    ]);
  });

  it.each([
    [new Set<string>(), "  ", ["PC"], [], NO_GAME],
    [new Set(["Beat Saber"]), "", [], [game("Beat Saber", "VR")], GAMES_PRESENT],
  ])("refuses %j", (names, custom, categories, stored, message) => {
    expect(() => gamesToAdd(names, custom, categories, stored)).toThrow(message);
  });

  it.each([
    ["PC Gaming", "PC"],
    [" Console Gaming ", "PS5"],
    ["VR Gaming", "VR"],
    ["Esports Arena", "PC"],
    ["Esports", "PC"],
    ["Multiplayer", "Custom"],
    ["Single Player", "Custom"],
    [" Xbox ", "Xbox"],
  ])("normalises %j to %j", (label, category) => {
    expect(normalizeGameCategory(label)).toBe(category);
  });
});
