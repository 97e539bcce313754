// Turns the finished wizard into the café's first configuration, one step
// after another: name check, administrator, devices, prices, happy hours,
// profile, amenities, games, then the photo. The administrator's new name
// and password are written first with the setup flag still 0; the flag is
// set only once everything up to the games has been written, so a setup
// that fails halfway opens the wizard again at the next start, and running
// it again updates in place and skips what already exists.
//
// The password is passed to the storage operation that hashes it and goes
// nowhere else: not into the returned record, toasts or logs.

import { storage } from "@/data/storage";
import type { User } from "@/data/records";
import { encodeOpeningHours, formatDayHours } from "@/pages/settings/openingHours";
import { formatDurationLabel } from "@/shared/durationLabels";
import { errorMessage } from "@/shared/errorMessage";
import { defaultSeatNames } from "@/shared/seatNames";
import { slugify } from "@/sync/slugify";
import { uploadGalleryImage } from "@/sync/uploadGalleryImage";
import { toast } from "@/ui/use-toast";
import { checkCafeName, NAME_CHECK_LIMIT_MS, type CafeNameAnswer } from "./cafeNameCheck";
import { downscalePhoto, readFileAsDataUrl } from "./downscalePhoto";
import { EXAMPLE_CAFE_WITH_AREA } from "./wizardChecks";
import { amenityChoices, presetGames } from "./setupCatalog";
import { chosenValue, defaultCategoryConfig, type WizardState } from "./wizardState";

export const NAME_TAKEN_AT_SAVE_MESSAGE =
  "This café name is already used. Go back and add your area or branch, such as " +
  `${EXAMPLE_CAFE_WITH_AREA}, then try again.`;

export type SetupAdmin = User & { username: string; role: "admin"; onboardingCompleted: 1 };

type ToastFn = (fields: {
  title: string;
  description: string;
  variant?: "default" | "destructive";
}) => unknown;

export type SetupStorage = Pick<
  typeof storage,
  | "getAllUsers"
  | "updateUser"
  | "createUser"
  | "upsertDeviceConfig"
  | "upsertPricingConfigs"
  | "upsertHappyHoursConfigs"
  | "upsertHappyHoursPricing"
  | "updateGamingCenterInfo"
  | "getAllFacilities"
  | "createFacility"
  | "getAllGames"
  | "createGame"
  | "createGalleryImage"
>;

export interface SaveSetupDeps {
  storage: SetupStorage;
  checkCafeName: (name: string, limitMs: number) => Promise<CafeNameAnswer>;
  uploadGalleryImage: (dataUrl: string, slug: string) => Promise<string>;
  preparePhoto: (file: File) => Promise<string>;
  toast: ToastFn;
}

export const defaultSaveSetupDeps: SaveSetupDeps = {
  storage,
  checkCafeName: (name, limitMs) => checkCafeName(name, limitMs),
  uploadGalleryImage: (dataUrl, slug) => uploadGalleryImage(dataUrl, slug),
  preparePhoto: async (file) => downscalePhoto(await readFileAsDataUrl(file)),
  toast: (fields) => toast(fields),
};

const asNumber = (text: string): number => {
  const value = Number(text.trim());
  return text.trim() !== "" && Number.isFinite(value) ? value : 0;
};

const key = (name: unknown, category: unknown) =>
  `${String(name ?? "")
    .trim()
    .toLowerCase()}\u0000${String(category ?? "")
    .trim()
    .toLowerCase()}`;

function configOf(state: WizardState, category: string) {
  return state.categoryConfigs[category] ?? defaultCategoryConfig(category);
}

async function checkNameAtSave(deps: SaveSetupDeps, name: string): Promise<void> {
  let answer: CafeNameAnswer;
  try {
    answer = await deps.checkCafeName(name, NAME_CHECK_LIMIT_MS);
  } catch (error) {
    console.warn("Café name check skipped during local setup:", error);
    return;
  }
  if (answer === "taken") throw new Error(NAME_TAKEN_AT_SAVE_MESSAGE);
}

export async function saveSetup(
  state: WizardState,
  deps: SaveSetupDeps = defaultSaveSetupDeps,
): Promise<SetupAdmin> {
  const db = deps.storage;
  const username = state.name.trim();
  const cafeName = state.cafeName.trim();
  const categories = state.selectedCafeCategories;

  // 1. Only a reply saying the name is taken stops setup here.
  await checkNameAtSave(deps, cafeName);

  // 2. The administrator: first admin, else first user; created when none.
  const users = await db.getAllUsers();
  const existing = users.find((user) => user.role === "admin") ?? users[0];
  let adminId: string;
  if (existing) {
    adminId = existing.id;
    await db.updateUser(adminId, { username, password: state.password, role: "admin" });
  } else {
    adminId = (await db.createUser({ username, password: state.password, role: "admin" })).id;
  }

  // 3. Device categories with their seat lists.
  await Promise.all(
    categories.map((category) => {
      const count = Math.max(0, Math.trunc(configOf(state, category).count));
      const seats = defaultSeatNames(category, count).map((name) => ({ name, visible: true }));
      return db.upsertDeviceConfig({ category, count, seats });
    }),
  );

  // 4. Regular prices, category by category, slot by slot.
  await db.upsertPricingConfigs(
    categories.flatMap((category) => {
      const config = configOf(state, category);
      return config.pricing.map((slot) => ({
        category,
        duration: formatDurationLabel(slot.durationMinutes),
        price: asNumber(slot.price),
        personCount: config.personPricing ? Math.max(1, Math.trunc(slot.personCount)) : 1,
      }));
    }),
  );

  // 5 and 6. Happy hours of the categories that enabled one.
  const happy = categories.filter((category) => configOf(state, category).happyHour.enabled);
  if (happy.length > 0) {
    await db.upsertHappyHoursConfigs(
      happy.map((category) => {
        const { start, end } = configOf(state, category).happyHour;
        return { category, enabled: true, startTime: start, endTime: end };
      }),
    );
    await db.upsertHappyHoursPricing(
      happy.map((category) => ({
        category,
        duration: "30 mins",
        price: asNumber(configOf(state, category).happyHour.price),
        personCount: 1,
      })),
    );
  }

  // 7. The café profile, written whole.
  const slug = slugify(cafeName);
  const address = state.address.trim() || state.googleMapsLink.trim();
  const phone = state.phone.trim();
  await db.updateGamingCenterInfo({
    name: cafeName,
    slug,
    tagline: state.tagline.trim(),
    description: state.description.trim(),
    googleMapsLink: state.googleMapsLink.trim(),
    pincode: state.pincode.trim(),
    phone,
    email: state.email.trim(),
    address,
    country: chosenValue(state.country, state.countryOther).trim(),
    state: chosenValue(state.state, state.stateOther).trim(),
    city: chosenValue(state.city, state.cityOther).trim(),
    whatsappNumber: state.whatsappNumber.trim() || phone,
    hours: encodeOpeningHours(state.scheduleGroups),
    monThuHours: formatDayHours(state.scheduleGroups, "Monday"),
    friSunHours: formatDayHours(state.scheduleGroups, "Friday"),
    cafeCategories: [...categories],
    timezone: "Asia/Kolkata",
  });

  // 8. Amenities not already listed (compared by lower-cased name).
  const facilityNames = new Set(
    (await db.getAllFacilities()).map((f) =>
      String(f.name ?? "")
        .trim()
        .toLowerCase(),
    ),
  );
  await Promise.all(
    amenityChoices
      .filter(
        (choice) =>
          state.selectedAmenities.includes(choice.value) &&
          !facilityNames.has(choice.label.toLowerCase()),
      )
      .map((choice) =>
        db.createFacility({
          name: choice.label,
          icon: choice.value,
          description: "Selected during first-run setup",
        }),
      ),
  );

  // 9. Preset games chosen by name, in every category that lists the name.
  const existingPairs = new Set((await db.getAllGames()).map((g) => key(g.name, g.category)));
  const presetPairs = new Set<string>();
  const newPresets = presetGames.filter((entry) => {
    const pair = key(entry.name, entry.category);
    if (!state.selectedGamePresets.includes(entry.name) || presetPairs.has(pair)) return false;
    presetPairs.add(pair);
    return !existingPairs.has(pair);
  });
  await Promise.all(
    newPresets.map((entry) =>
      db.createGame({ name: entry.name, category: entry.category, description: entry.description }),
    ),
  );

  // 10. Custom games not listed before this setup wrote anything.
  await Promise.all(
    state.customGames
      .filter(
        (game) => game.name.trim() !== "" && !existingPairs.has(key(game.name, game.category)),
      )
      .map((game) =>
        db.createGame({
          name: game.name.trim(),
          category: game.category,
          description: "Added during first-run setup",
        }),
      ),
  );

  // Everything but the photo is written: setup counts as done from here on.
  const admin = await db.updateUser(adminId, { onboardingCompleted: 1 });

  // 11. The photo; a failure is reported and setup goes on without it.
  if (state.galleryFile) {
    try {
      const dataUrl = await deps.preparePhoto(state.galleryFile);
      const imageUrl = await deps.uploadGalleryImage(dataUrl, slug);
      await db.createGalleryImage({
        title: state.galleryTitle.trim() || `${cafeName} gallery`,
        imageUrl,
        description: "Uploaded during Korvinel first-run setup",
      });
      deps.toast({
        title: "Gallery image uploaded",
        description: "The image preview was saved and is being sent to the live POS listing.",
      });
    } catch (error) {
      const message = errorMessage(error);
      deps.toast({
        title: "Gallery upload failed",
        description:
          message || "Setup was saved; upload the image later from Café Website Profile.",
        variant: "destructive",
      });
    }
  }

  // 12. Done.
  deps.toast({ title: "Setup complete", description: `Admin login created for ${username}.` });
  const record = admin ?? ({ id: adminId, profileImageUrl: null } as unknown as User);
  return { ...record, username, role: "admin", onboardingCompleted: 1 };
}
