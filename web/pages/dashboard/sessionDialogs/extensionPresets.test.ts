import { describe, expect, it } from "vitest";
import type { PricingConfig } from "@/data/records";
import {
  customAmount,
  customLabel,
  extensionPresets,
  parseDurationMinutes,
} from "./extensionPresets";

const row = (duration: string, price: string, personCount = 1, category = "PC"): PricingConfig => ({
  id: `${category}-${duration}-${personCount}`,
  category,
  duration,
  price,
  personCount,
});

describe("label minutes", () => {
  it.each([
    ["30 mins", 30],
    ["1 hour", 60],
    ["1 hour 30 mins", 90],
    ["1.5 hours", 90],
    ["90", 90],
    ["none", 0],
  ])("%s is %i minutes", (label, minutes) => {
    expect(parseDurationMinutes(label)).toBe(minutes);
  });
});

describe("presets", () => {
  it("adds an hour at twice the half-hour price when the rows have none", () => {
    const rows = [
      row("30 mins", "40"),
      row("2 hours", "150"),
      row("1 hour", "99", 2),
      row("1 hour", "1", 1, "PS5"),
    ];
    expect(extensionPresets(rows, "PC", 1)).toEqual([
      { label: "30 mins", price: "40" },
      { label: "2 hours", price: "150" },
      { label: "1 hour", price: "80" },
    ]);
  });

  it("uses the rows of the person count and falls back without any", () => {
    const rows = [row("30 mins", "40"), row("1 hour", "99", 2)];
    expect(extensionPresets(rows, "PC", 2)).toEqual([{ label: "1 hour", price: "99" }]);
    expect(extensionPresets(rows, "Xbox", 1).map((p) => `${p.label}=${p.price}`)).toEqual([
      "30 mins=40",
      "1 hour=70",
      "2 hours=130",
    ]);
  });
});

describe("custom length", () => {
  const presets = [
    { label: "30 mins", price: "40" },
    { label: "1 hour", price: "70" },
  ];

  it.each([
    ["0", "45", "60", "45 mins"],
    ["1", "0", "70", "1 hour"],
    ["2", "30", "200", "2 hours 30 mins"],
    ["", "x", "1", null],
  ])("%s h %s min suggests %s and hands over %j", (hours, minutes, amount, label) => {
    expect(customAmount(presets, hours, minutes)).toBe(amount);
    expect(customLabel(hours, minutes, amount)).toBe(label);
  });

  it("suggests nothing without a matching or half-hour preset, and needs an amount", () => {
    expect(customAmount([{ label: "1 hour", price: "70" }], "0", "45")).toBe("");
    expect(customLabel("0", "45", "  ")).toBeNull();
  });
});
