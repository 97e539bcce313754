// The café profile: one row of gaming_center_info. A save replaces every
// column, so a field the caller leaves out is cleared or reset to its
// default, never kept from the previous save.

import { getDatabase, type SqlRow, type SqlValue } from "../database";
import { generateId } from "../generateId";
import { mapGamingCenterInfoRow } from "../mappers";
import type { GamingCenterInfo } from "../records";
import { toSqlValue } from "../sqlValue";

export type GamingCenterProfile = Partial<
  Omit<GamingCenterInfo, "id" | "websiteEnabled" | "updatedAt" | "cafeCategories" | "socialLinks">
> & {
  cafeCategories?: string[] | string | null;
  socialLinks?: Record<string, string> | string | null;
};

export async function getGamingCenterInfo(): Promise<GamingCenterInfo | null> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM gaming_center_info ORDER BY rowid LIMIT 1");
  return mapGamingCenterInfoRow(rows[0]);
}

const absent = (value: unknown) => value === undefined || value === null;
const orNull = (value: unknown): SqlValue =>
  absent(value) || value === "" ? null : toSqlValue(value);
const orDefault = (value: unknown, fallback: string): SqlValue =>
  absent(value) || value === "" ? fallback : toSqlValue(value);
const jsonText = (value: unknown, fallback: unknown): string =>
  typeof value === "string" ? value : JSON.stringify(absent(value) ? fallback : value);

/** The 25 saved columns in table order, from a whole profile. */
export function profileColumns(
  profile: GamingCenterProfile,
  updatedAt: string,
): [string, SqlValue][] {
  return [
    ["name", toSqlValue(profile.name)],
    ["tagline", orNull(profile.tagline)],
    ["description", toSqlValue(profile.description)],
    ["address", toSqlValue(profile.address)],
    ["country", orDefault(profile.country, "India")],
    ["city", orNull(profile.city)],
    ["state", orNull(profile.state)],
    ["pincode", orNull(profile.pincode)],
    ["phone", toSqlValue(profile.phone)],
    ["whatsapp_number", orNull(profile.whatsappNumber)],
    ["email", orNull(profile.email)],
    ["hours", toSqlValue(profile.hours)],
    ["mon_thu_hours", orNull(profile.monThuHours)],
    ["fri_sun_hours", orNull(profile.friSunHours)],
    ["google_maps_link", orNull(profile.googleMapsLink)],
    ["slug", orNull(profile.slug)],
    ["website_enabled", 1],
    ["hero_image_url", orNull(profile.heroImageUrl)],
    ["logo_image_url", orNull(profile.logoImageUrl)],
    ["website_url", orNull(profile.websiteUrl)],
    ["starting_price", orNull(profile.startingPrice)],
    ["cafe_categories", jsonText(profile.cafeCategories, ["PC Gaming"])],
    ["social_links", jsonText(profile.socialLinks, {})],
    ["timezone", orDefault(profile.timezone, "Asia/Kolkata")],
    ["updated_at", updatedAt],
  ];
}

/** Overwrites the profile row (or creates it) and returns what was saved. */
export async function updateGamingCenterInfo(
  profile: GamingCenterProfile,
): Promise<GamingCenterInfo> {
  const current = await getGamingCenterInfo();
  const columns = profileColumns(profile, new Date().toISOString());
  const values = columns.map(([, value]) => value);
  const db = await getDatabase();
  let id: string;
  if (current) {
    id = current.id;
    const set = columns.map(([column], index) => `${column} = $${index + 1}`).join(", ");
    await db.execute(`UPDATE gaming_center_info SET ${set} WHERE id = $${columns.length + 1}`, [
      ...values,
      id,
    ]);
  } else {
    id = generateId();
    const names = ["id", ...columns.map(([column]) => column)];
    const marks = names.map((_, index) => `$${index + 1}`).join(", ");
    await db.execute(`INSERT INTO gaming_center_info (${names.join(", ")}) VALUES (${marks})`, [
      id,
      ...values,
    ]);
  }
  const written: SqlRow = { id, ...Object.fromEntries(columns) };
  return mapGamingCenterInfoRow(written)!;
}

export const profileStorage = { getGamingCenterInfo, updateGamingCenterInfo };
