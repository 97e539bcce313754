// The wizard's fixed tables: the café categories, the preset games and the
// amenity choices (the same 23 the website profile offers).

export const setupCafeCategories = [
  "PC",
  "PS5",
  "VR",
  "Xbox",
  "Racing Simulator",
  "Pool Table",
  "Table Tennis",
] as const;

/** The order of the games step: the seven categories, then "Custom". */
export const gameCategoryOrder: readonly string[] = [...setupCafeCategories, "Custom"];

export interface PresetGame {
  name: string;
  category: string;
  description: string;
}

const presets = (category: string, entries: Array<[string, string]>): PresetGame[] =>
  entries.map(([name, description]) => ({ name, category, description }));

/** One entry per name and category; "Custom" is never shown, only written. */
export const presetGames: readonly PresetGame[] = [
  ...presets("PC", [
    ["Valorant", "5v5 tactical shooter"],
    ["Counter-Strike 2", "Competitive FPS"],
    ["GTA V", "Open-world action"],
    ["Cyberpunk 2077", "Open-world sci-fi RPG"],
    ["Red Dead Redemption 2", "Open-world western adventure"],
    ["The Witcher 3", "Fantasy role-playing adventure"],
    ["Call of Duty: Warzone", "Free-to-play battle royale shooter"],
    ["Dota 2", "Competitive multiplayer MOBA"],
    ["League of Legends", "Competitive multiplayer MOBA"],
    ["Rainbow Six Siege", "Tactical competitive shooter"],
    ["PUBG: Battlegrounds", "Competitive battle royale"],
    ["Overwatch 2", "Professional team hero shooter"],
    ["Rocket League", "Competitive car football"],
  ]),
  ...presets("PS5", [
    ["EA Sports FC 25", "Football sports game"],
    ["Tekken 8", "Fighting game"],
    ["Mortal Kombat 1", "Fighting game"],
    ["Forza Horizon 5", "Racing game"],
    ["Marvels Spider-Man 2", "Superhero action adventure"],
    ["God of War Ragnarök", "Mythic action adventure"],
    ["Gran Turismo 7", "Realistic racing simulator"],
  ]),
  ...presets("VR", [
    ["Beat Saber", "VR rhythm game"],
    ["Half-Life: Alyx", "VR shooter adventure"],
    ["Superhot VR", "VR action game"],
    ["Job Simulator", "Comedic VR simulation"],
    ["Pavlov VR", "Multiplayer VR shooter"],
    ["Blade & Sorcery", "Physics-based VR combat"],
    ["The Walking Dead: Saints & Sinners", "VR survival adventure"],
  ]),
  ...presets("Xbox", [
    ["Halo Infinite", "Xbox competitive shooter"],
    ["Forza Horizon 5", "Open-world Xbox racing"],
    ["Forza Motorsport", "Xbox track racing"],
    ["Gears 5", "Xbox action shooter"],
    ["Sea of Thieves", "Xbox co-op adventure"],
  ]),
  ...presets("Racing Simulator", [
    ["Assetto Corsa", "Realistic racing simulator"],
    ["iRacing", "Competitive online racing simulator"],
    ["F1 25", "Formula racing simulator"],
    ["BeamNG.drive", "Vehicle physics simulator"],
    ["Dirt Rally 2.0", "Rally racing simulator"],
    ["Euro Truck Simulator 2", "Truck driving simulator"],
    ["Project CARS 2", "Motorsport racing simulator"],
  ]),
  ...presets("Custom", [
    ["Rocket League", "Car football"],
    ["Overwatch 2", "Team-based hero shooter"],
  ]),
];

export interface AmenityChoice {
  value: string;
  label: string;
}

export const amenityChoices: readonly AmenityChoice[] = [
  { value: "wifi", label: "High-Speed WiFi" },
  { value: "gaming-pc", label: "Gaming PCs" },
  { value: "gamepad", label: "Gaming" },
  { value: "coffee", label: "Food/Cafe" },
  { value: "console", label: "Console Gaming" },
  { value: "vr", label: "VR Zone" },
  { value: "headsets", label: "Gaming Headsets" },
  { value: "keyboard", label: "Mechanical Keyboards" },
  { value: "mouse", label: "Gaming Mice" },
  { value: "tournament", label: "Esports Arena" },
  { value: "racing", label: "Racing Setup" },
  { value: "ac", label: "Air Conditioning" },
  { value: "sofa", label: "Comfortable Seating" },
  { value: "food", label: "Food & Drinks" },
  { value: "cafe", label: "Cafe Counter" },
  { value: "private-room", label: "Private Gaming Room" },
  { value: "security", label: "CCTV Security" },
  { value: "power", label: "Power Backup" },
  { value: "parking", label: "Parking" },
  { value: "camera", label: "Streaming Setup" },
  { value: "sound", label: "Premium Sound" },
  { value: "accessible", label: "Accessible Facility" },
  { value: "globe", label: "Other" },
];

export interface HoursPreset {
  label: string;
  weekdays: string;
  weekend: string;
}

export const hoursPresets: readonly HoursPreset[] = [
  { label: "9 AM - 2 AM", weekdays: "9:00 AM - 2:00 AM", weekend: "9:00 AM - 2:00 AM" },
  { label: "9 AM - 3 AM", weekdays: "9:00 AM - 2:00 AM", weekend: "9:00 AM - 3:00 AM" },
  { label: "10 AM - 12 AM", weekdays: "10:00 AM - 12:00 AM", weekend: "10:00 AM - 12:00 AM" },
  { label: "Open 24 hours", weekdays: "Open 24 Hours", weekend: "Open 24 Hours" },
];
