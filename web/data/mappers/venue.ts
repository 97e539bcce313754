import type { SqlRow } from "../database";
import type {
  Expense,
  Facility,
  GalleryImage,
  Game,
  GamingCenterInfo,
  SocialLinks,
} from "../records";
import { isRow, jsonList, jsonObject, text, textOrNull, toDateOrNow, toDateOrNull } from "./decode";

export function mapGamingCenterInfoRow(row: SqlRow | null | undefined): GamingCenterInfo | null {
  if (!isRow(row)) return null;
  const country = textOrNull(row, "country");
  return {
    id: text(row, "id"),
    name: text(row, "name"),
    tagline: textOrNull(row, "tagline"),
    description: text(row, "description"),
    address: text(row, "address"),
    country: country && country !== "" ? country : "India",
    city: textOrNull(row, "city"),
    state: textOrNull(row, "state"),
    pincode: textOrNull(row, "pincode"),
    phone: text(row, "phone"),
    whatsappNumber: textOrNull(row, "whatsapp_number"),
    email: textOrNull(row, "email"),
    hours: text(row, "hours"),
    monThuHours: textOrNull(row, "mon_thu_hours"),
    friSunHours: textOrNull(row, "fri_sun_hours"),
    googleMapsLink: textOrNull(row, "google_maps_link"),
    slug: textOrNull(row, "slug"),
    websiteEnabled: 1,
    heroImageUrl: textOrNull(row, "hero_image_url"),
    logoImageUrl: textOrNull(row, "logo_image_url"),
    websiteUrl: textOrNull(row, "website_url"),
    startingPrice: textOrNull(row, "starting_price"),
    cafeCategories: jsonList<string>(row, "cafe_categories", ["PC Gaming"]),
    socialLinks: jsonObject<SocialLinks>(row, "social_links", {}),
    timezone: textOrNull(row, "timezone") ?? "Asia/Kolkata",
    updatedAt: toDateOrNull(row.updated_at),
  };
}

export function mapExpenseRow(row: SqlRow | null | undefined): Expense | null {
  if (!isRow(row)) return null;
  return {
    id: text(row, "id"),
    category: text(row, "category"),
    description: text(row, "description"),
    amount: text(row, "amount"),
    date: toDateOrNow(row.date),
    createdAt: toDateOrNow(row.created_at),
  };
}

export function mapGalleryImageRow(row: SqlRow | null | undefined): GalleryImage | null {
  if (!isRow(row)) return null;
  return {
    id: text(row, "id"),
    title: text(row, "title"),
    imageUrl: text(row, "image_url"),
    description: textOrNull(row, "description"),
    createdAt: toDateOrNow(row.created_at),
  };
}

export function mapFacilityRow(row: SqlRow | null | undefined): Facility | null {
  if (!isRow(row)) return null;
  return {
    id: text(row, "id"),
    name: text(row, "name"),
    description: text(row, "description"),
    icon: text(row, "icon"),
  };
}

export function mapGameRow(row: SqlRow | null | undefined): Game | null {
  if (!isRow(row)) return null;
  return {
    id: text(row, "id"),
    name: text(row, "name"),
    description: textOrNull(row, "description"),
    imageUrl: textOrNull(row, "image_url"),
    category: text(row, "category"),
  };
}
