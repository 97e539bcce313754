import { beforeEach, describe, expect, it } from "vitest";
import { getDatabase } from "../database";
import { useDriverDatabase as openSuiteDatabase } from "../testing/driverDatabase";
import { getGamingCenterInfo, updateGamingCenterInfo, type GamingCenterProfile } from "./profile";

const db = openSuiteDatabase();

const required: GamingCenterProfile = {
  name: "Pixel Den",
  description: "Gaming lounge",
  address: "12 MG Road",
  phone: "9840012345",
  hours: "{}",
};

describe("café profile", () => {
  beforeEach(async () => {
    await getDatabase(); // the page's opening adds the country column
    await db.clear("gaming_center_info");
  });

  it("keeps one row and clears what a later save leaves out", async () => {
    const first = await updateGamingCenterInfo({
      ...required,
      tagline: "Play late",
      country: "Nepal",
      timezone: "Asia/Kathmandu",
      cafeCategories: ["PC Gaming", "Console"],
      socialLinks: { instagram: "https://example.com/den" },
    });
    expect(first).toMatchObject({
      tagline: "Play late",
      country: "Nepal",
      websiteEnabled: 1,
      cafeCategories: ["PC Gaming", "Console"],
    });
    const second = await updateGamingCenterInfo({ ...required, name: "Pixel Den 2", city: "" });
    expect(second.id).toBe(first.id);
    expect(await db.select("SELECT COUNT(*) AS n FROM gaming_center_info")).toEqual([{ n: 1 }]);
    const [row] = await db.select("SELECT * FROM gaming_center_info");
    expect(row).toMatchObject({
      name: "Pixel Den 2",
      tagline: null,
      city: null,
      country: "India",
      timezone: "Asia/Kolkata",
      website_enabled: 1,
      cafe_categories: '["PC Gaming"]',
      social_links: "{}",
    });
    expect(await getGamingCenterInfo()).toMatchObject({ name: "Pixel Den 2", country: "India" });
  });

  it.each([
    ["already-encoded text", '["VR","PC Gaming"]', '["VR","PC Gaming"]'],
    ["a list", ["VR"], '["VR"]'],
    ["nothing", null, '["PC Gaming"]'],
  ])("stores categories given as %s", async (_, cafeCategories, stored) => {
    await updateGamingCenterInfo({ ...required, cafeCategories, socialLinks: '{"x":"y"}' });
    const [row] = await db.select("SELECT cafe_categories, social_links FROM gaming_center_info");
    expect(row).toEqual({ cafe_categories: stored, social_links: '{"x":"y"}' });
  });

  it("fails with the database's message when a required field is missing", async () => {
    const { phone: _phone, ...withoutPhone } = required;
    await expect(updateGamingCenterInfo(withoutPhone)).rejects.toThrow(/NOT NULL.*phone/);
    expect(await getGamingCenterInfo()).toBeNull();
  });
});
