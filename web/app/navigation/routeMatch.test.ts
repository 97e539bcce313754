import { describe, expect, it } from "vitest";
import { matchRoute } from "./routeMatch";
import { publicFallback, publicRoutes, signedInFallback, signedInRoutes } from "./routes";

describe("signed-in routes", () => {
  it.each([
    ["/", "dashboard"],
    ["/dashboard", "dashboard"],
    ["/settings", "settings"],
    ["/Settings", "settings"],
    ["/SETTINGS/", "settings"],
    ["/settings/x", "dashboard"],
    ["/settingsx", "dashboard"],
    ["/ai-maintenance", "ai-maintenance"],
    ["/terms", "terms"],
    ["/reports?period=daily", "reports"],
    ["/no-such-page", "dashboard"],
    ["", "dashboard"],
  ])("%s shows %s", (path, page) => {
    expect(matchRoute(path, signedInRoutes, signedInFallback)).toBe(page);
  });
});

describe("public routes", () => {
  it.each([
    ["/status", "status"],
    ["/Status/", "status"],
    ["/gallery", "gallery"],
    ["/staff", "login"],
    ["/", "login"],
    ["/history", "login"],
    ["/analytics", "login"],
    ["/home/more", "login"],
  ])("%s shows %s", (path, page) => {
    expect(matchRoute(path, publicRoutes, publicFallback)).toBe(page);
  });
});
