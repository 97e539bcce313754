import { describe, expect, it } from "vitest";
import { directoryFreshness } from "./directoryFreshness";

const NOW = Date.parse("2026-12-15T12:00:00.000Z");
const ago = (seconds: number) => new Date(NOW - seconds * 1000).toISOString();

describe("directory freshness", () => {
  it.each([
    [ago(30), "Live", true],
    [ago(90), "Sent 2 min ago", true],
    [ago(5 * 60 + 20), "Sent 5 min ago", true],
    [ago(5 * 60 + 40), "Offline · last sent 6 min ago", false],
    [ago(-120), "Live", true],
    [null, "Not connected", false],
    ["", "Not connected", false],
    ["yesterday-ish", "Not connected", false],
  ])("last success %j reads %j", (lastSuccessAt, label, live) => {
    expect(directoryFreshness(lastSuccessAt, NOW)).toEqual({ label, live });
  });
});
