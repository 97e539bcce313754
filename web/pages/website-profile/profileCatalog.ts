// Fixed lists of the website-profile editor: game categories and the game
// catalogue, amenity options, city suggestions, hours presets and the
// ready-made texts.

export const GAME_CATEGORIES = [
  "PC",
  "PS5",
  "VR",
  "Xbox",
  "Nintendo Switch",
  "Pool Table",
  "Table Tennis",
  "Racing Simulator",
  "Custom",
] as const;
export type GameCategory = (typeof GAME_CATEGORIES)[number];

const LEGACY_CATEGORIES: Record<string, string> = {
  "PC Gaming": "PC",
  "Console Gaming": "PS5",
  "VR Gaming": "VR",
  "Esports Arena": "PC",
  Esports: "PC",
  Multiplayer: "Custom",
  "Single Player": "Custom",
};

/** Older category labels in today's vocabulary; anything else trimmed. */
export function normalizeGameCategory(text: string): string {
  const trimmed = String(text ?? "").trim();
  return LEGACY_CATEGORIES[trimmed] ?? trimmed;
}

export interface CatalogueGame {
  name: string;
  category: GameCategory;
  description: string;
}

const rows = (category: GameCategory, list: Array<[string, string]>): CatalogueGame[] =>
  list.map(([name, description]) => ({ name, category, description }));

export const GAME_CATALOG: readonly CatalogueGame[] = [
  ...rows("Xbox", [
    ["Halo Infinite", "Xbox competitive shooter"],
    ["Forza Horizon 5", "Open-world racing"],
    ["Forza Motorsport", "Circuit racing"],
    ["Gears 5", "Third-person shooter"],
    ["Sea of Thieves", "Pirate adventure with friends"],
  ]),
  ...rows("Nintendo Switch", [
    ["Mario Kart 8 Deluxe", "Kart racing party game"],
    ["Super Smash Bros. Ultimate", "Party fighting game"],
    ["Super Mario Bros. Wonder", "Side-scrolling platformer"],
    ["Mario Party Superstars", "Board-game party"],
    ["The Legend of Zelda: Tears of the Kingdom", "Open-world adventure"],
    ["Nintendo Switch Sports", "Motion sports"],
    ["Splatoon 3", "Team ink shooter"],
  ]),
  ...rows("Pool Table", [["Pool Table", "Pool and billiards"]]),
  ...rows("Table Tennis", [["Table Tennis", "Ping pong tables"]]),
  ...rows("Racing Simulator", [
    ["Forza Motorsport", "Simulator circuit racing"],
    ["Assetto Corsa", "Racing simulation"],
    ["iRacing", "Online racing simulation"],
    ["F1 25", "Formula 1 racing"],
    ["BeamNG.drive", "Soft-body driving simulation"],
    ["Dirt Rally 2.0", "Rally racing"],
    ["Euro Truck Simulator 2", "Truck driving simulation"],
    ["Project CARS 2", "Motorsport simulation"],
  ]),
  ...rows("PC", [
    ["Valorant", "5v5 tactical shooter"],
    ["Counter-Strike 2", "Competitive tactical shooter"],
    ["GTA V", "Open-world action"],
    ["Cyberpunk 2077", "Open-world RPG"],
    ["Red Dead Redemption 2", "Western open-world adventure"],
    ["The Witcher 3", "Fantasy RPG"],
    ["Call of Duty: Warzone", "Battle royale shooter"],
    ["Dota 2", "MOBA"],
    ["League of Legends", "MOBA"],
    ["Rainbow Six Siege", "Tactical team shooter"],
    ["PUBG: Battlegrounds", "Battle royale"],
    ["Overwatch 2", "Hero shooter"],
    ["Rocket League", "Car football"],
  ]),
  ...rows("Custom", [
    ["Fortnite", "Battle royale"],
    ["Apex Legends", "Hero battle royale"],
    ["Minecraft", "Sandbox building"],
    ["Roblox", "Game platform"],
    ["Call of Duty", "First-person shooter"],
    ["Rocket League", "Car football"],
    ["World War Z", "Co-op zombie shooter"],
    ["Overwatch 2", "Team hero shooter"],
    ["Fall Guys", "Party knockout"],
    ["Rocket League", "Multiplayer car football"],
    ["Left 4 Dead 2", "Co-op zombie shooter"],
    ["Phasmophobia", "Co-op ghost hunting"],
  ]),
  ...rows("PS5", [
    ["EA Sports FC 25", "Football"],
    ["Tekken 8", "Fighting game"],
    ["Mortal Kombat 1", "Fighting game"],
    ["Forza Horizon 5", "Open-world racing"],
    ["God of War", "Action adventure"],
    ["Spider-Man 2", "Superhero action"],
    ["Marvels Spider-Man 2", "Superhero open world"],
    ["God of War Ragnarök", "Norse action adventure"],
    ["Gran Turismo 7", "Racing simulation"],
    ["Mortal Kombat 1", "Versus fighting"],
    ["Forza Horizon 5", "Festival racing"],
    ["Elden Ring", "Action RPG"],
    ["Resident Evil 4", "Survival horror"],
    ["The Last of Us Part I", "Story action"],
    ["Hogwarts Legacy", "Wizarding open world"],
    ["Assassins Creed Mirage", "Stealth action"],
  ]),
  ...rows("VR", [
    ["Beat Saber", "VR rhythm game"],
    ["Half-Life: Alyx", "VR shooter adventure"],
    ["Superhot VR", "Time-bending VR shooter"],
    ["Beat Saber", "Rhythm VR game"],
    ["Job Simulator", "VR comedy simulation"],
    ["Pavlov VR", "VR multiplayer shooter"],
    ["Blade & Sorcery", "VR melee sandbox"],
    ["The Walking Dead: Saints & Sinners", "VR survival"],
  ]),
];

export interface AmenityOption {
  key: string;
  label: string;
}

export const AMENITY_OPTIONS: readonly AmenityOption[] = [
  { key: "wifi", label: "High-Speed WiFi" },
  { key: "gaming-pc", label: "Gaming PCs" },
  { key: "gamepad", label: "Gaming" },
  { key: "coffee", label: "Food/Cafe" },
  { key: "console", label: "Console Gaming" },
  { key: "vr", label: "VR Zone" },
  { key: "headsets", label: "Gaming Headsets" },
  { key: "keyboard", label: "Mechanical Keyboards" },
  { key: "mouse", label: "Gaming Mice" },
  { key: "tournament", label: "Esports Arena" },
  { key: "racing", label: "Racing Setup" },
  { key: "ac", label: "Air Conditioning" },
  { key: "sofa", label: "Comfortable Seating" },
  { key: "food", label: "Food & Drinks" },
  { key: "cafe", label: "Cafe Counter" },
  { key: "private-room", label: "Private Gaming Room" },
  { key: "security", label: "CCTV Security" },
  { key: "power", label: "Power Backup" },
  { key: "parking", label: "Parking" },
  { key: "camera", label: "Streaming Setup" },
  { key: "sound", label: "Premium Sound" },
  { key: "accessible", label: "Accessible Facility" },
  { key: "globe", label: "Other" },
];

export const CITY_SUGGESTIONS: readonly string[] = (
  "Mumbai|Thane|Diva|Kalwa|Mumbra|Harlal Line Station|Dadar|Andheri|Borivali|Vasai Road|Virar|" +
  "Kalyan|Dombivli|Kurla|Ghatkopar|Mulund|Bandra|Churchgate|CST Mumbai|Pune|Lonavala|Khandala|" +
  "Nashik|Nagpur|Kolhapur|Solapur|Aurangabad|Amravati|Sangli|Satara|Ahmednagar|Nanded|Jalgaon|" +
  "Goa|Panaji|Ahmedabad|Surat|Vadodara|Rajkot|Delhi|New Delhi|Noida|Gurugram|Jaipur|Udaipur|" +
  "Jodhpur|Lucknow|Kanpur|Varanasi|Prayagraj|Agra|Chandigarh|Amritsar|Ludhiana|Dehradun|" +
  "Haridwar|Shimla|Srinagar|Jammu|Kolkata|Howrah|Bhubaneswar|Patna|Ranchi|Guwahati|Bengaluru|" +
  "Mysuru|Mangaluru|Hubballi|Hyderabad|Secunderabad|Chennai|Coimbatore|Madurai|Kochi|" +
  "Thiruvananthapuram|Kozhikode|Visakhapatnam|Vijayawada|Tirupati|Bhopal|Indore|Raipur|" +
  "Rishikesh|Meerut|Ghaziabad|Faridabad|Mathura|Ayodhya|Gaya|Siliguri|Durgapur|Jamshedpur|" +
  "Vellore|Salem|Tiruchirappalli"
).split("|");

export const QUICK_CITY_STATES: ReadonlyArray<[string, string]> = [
  ["Bengaluru", "Karnataka"],
  ["Hyderabad", "Telangana"],
  ["Chennai", "Tamil Nadu"],
  ["Mumbai", "Maharashtra"],
  ["Pune", "Maharashtra"],
  ["Delhi", "Delhi"],
];

export const HOURS_PRESETS: ReadonlyArray<{ label: string; weekdays: string; weekend: string }> = [
  { label: "9 AM - 2 AM", weekdays: "9:00 AM - 2:00 AM", weekend: "9:00 AM - 2:00 AM" },
  { label: "9 AM - 3 AM", weekdays: "9:00 AM - 2:00 AM", weekend: "9:00 AM - 3:00 AM" },
  { label: "24 Hours", weekdays: "Open 24 Hours", weekend: "Open 24 Hours" },
  { label: "10 AM - 12 AM", weekdays: "10:00 AM - 12:00 AM", weekend: "10:00 AM - 12:00 AM" },
];

export const TAGLINE_SUGGESTIONS = [
  "Premium gaming lounge for PC and console players",
  "High-performance gaming cafe with food and tournaments",
  "Comfortable gaming zone for friends, events, and esports",
  "Fast PCs, latest consoles, snacks, and great vibes",
];

export const ABOUT_OPTIONS = [
  "A modern gaming cafe with high-performance systems, comfortable seating, fast internet, console gaming, food, and friendly staff for casual players and competitive teams.",
  "A complete gaming lounge built for friends, parties, tournaments, and daily play sessions with clean setups, quality equipment, and easy booking support.",
  "A premium gaming space offering PC gaming, console gaming, multiplayer sessions, snacks, drinks, and a relaxed cafe atmosphere.",
];
