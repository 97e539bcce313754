import { describe, expect, it } from "vitest";
import { mapsLinkHref } from "./mapsLinkHref";

describe("mapsLinkHref", () => {
  it.each<[string, string | null]>([
    ["https://maps.app.goo.gl/AbC123", "https://maps.app.goo.gl/AbC123"],
    [
      "  HTTPS://www.google.com/maps/place/Pixel+Harbour  ",
      "https://www.google.com/maps/place/Pixel+Harbour",
    ],
    // Plain http and scheme-less links open over https.
    ["http://maps.google.com/?q=Kalyan", "https://maps.google.com/?q=Kalyan"],
    ["HTTP://goo.gl/maps/xyz", "https://goo.gl/maps/xyz"],
    ["maps.app.goo.gl/AbC123", "https://maps.app.goo.gl/AbC123"],
    ["www.google.com/maps?q=19.24,73.13", "https://www.google.com/maps?q=19.24,73.13"],
    ["google.com", "https://google.com/"],
    // No web address: no link.
    ["", null],
    ["Shop 4, Station Road", null],
    ["javascript:alert(1)", null],
    ["ftp://maps.example.com/x", null],
    ["https://", null],
    ["maps app goo gl", null],
  ])("%j opens %j", (typed, expected) => {
    expect(mapsLinkHref(typed)).toBe(expected);
  });
});
