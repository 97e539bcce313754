import { describe, expect, it } from "vitest";
import { keepsDefaultNavigation } from "./Link";

const click = (overrides: Partial<Parameters<typeof keepsDefaultNavigation>[0]> = {}) => ({
  defaultPrevented: false,
  button: 0,
  metaKey: false,
  ctrlKey: false,
  shiftKey: false,
  altKey: false,
  ...overrides,
});

describe("Link navigation", () => {
  it.each([
    ["a plain primary click on a page path", click(), "/settings", undefined, false],
    ["target _self", click(), "/food", "_self", false],
    [
      "the caller prevented the default",
      click({ defaultPrevented: true }),
      "/food",
      undefined,
      true,
    ],
    ["the middle button", click({ button: 1 }), "/food", undefined, true],
    ["Ctrl held", click({ ctrlKey: true }), "/food", undefined, true],
    ["Meta held", click({ metaKey: true }), "/food", undefined, true],
    ["Shift held", click({ shiftKey: true }), "/food", undefined, true],
    ["Alt held", click({ altKey: true }), "/food", undefined, true],
    ["a new window", click(), "/food", "_blank", true],
    ["a web link", click(), "https://maps.example.org/x", undefined, true],
    ["a plain web link", click(), "http://example.org", undefined, true],
    ["mail", click(), "mailto:owner@example.org", undefined, true],
    ["telephone", click(), "tel:+911234567890", undefined, true],
    ["an anchor", click(), "#top", undefined, true],
  ])("%s: browser handles it = %s", (_name, event, href, target, keeps) => {
    expect(keepsDefaultNavigation(event, href, target)).toBe(keeps);
  });
});
