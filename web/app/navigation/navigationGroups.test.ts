import { describe, expect, it } from "vitest";
import { countLowStock, navigationSlug, visibleNavigationGroups } from "./navigationGroups";

describe("sidebar model", () => {
  it("hides the admin-only entry from staff only", () => {
    const titles = (role: string | undefined) =>
      visibleNavigationGroups(role).map((g) => [g.label, g.items.map((i) => i.title)]);
    expect(titles("staff")).toContainEqual(["Tools", ["Maintenance", "Activity Logs", "Settings"]]);
    expect(titles("admin")).toContainEqual([
      "Tools",
      ["Maintenance", "Activity Logs", "Settings", "Terms & Conditions"],
    ]);
    expect(titles("staff").map(([label]) => label)).toEqual([
      "Main Menu",
      "Operations",
      "Management",
      "Tools",
    ]);
  });

  it.each([
    ["Dashboard", "dashboard"],
    ["Website Profile", "website-profile"],
    ["Activity Logs", "activity-logs"],
    ["Terms & Conditions", "terms-&-conditions"],
  ])("slug of %s is %s", (title, slug) => {
    expect(navigationSlug(title)).toBe(slug);
  });

  it("counts trackable items at or below their minimum stock", () => {
    const items = [
      { category: "trackable", currentStock: 2, minStockLevel: 5 },
      { category: "trackable", currentStock: 5, minStockLevel: 5 },
      { category: "trackable", currentStock: 6, minStockLevel: 5 },
      { category: "made-to-order", currentStock: 0, minStockLevel: 5 },
    ];
    expect(countLowStock(items)).toBe(2);
    expect(countLowStock(undefined)).toBe(0);
    expect(countLowStock(null)).toBe(0);
  });
});
