import { describe, expect, it, vi } from "vitest";
import { checkCafeName } from "./cafeNameCheck";

const config = { serverUrl: "https://directory.example", secret: "0".repeat(32) };

function answering(status: number, body: string) {
  return vi.fn(async () => new Response(body, { status }));
}

describe("checkCafeName", () => {
  it("sends one plain GET with the trimmed, encoded name", async () => {
    const fetch = answering(200, '{"available":true}');
    expect(await checkCafeName("  Café & Co ", undefined, { config, fetch })).toBe("available");
    expect(fetch).toHaveBeenCalledWith(
      "https://directory.example/api/cafes/check-name?name=Caf%C3%A9%20%26%20Co",
      { method: "GET", credentials: "omit", redirect: "manual" },
    );
  });

  it.each([
    ['{"available":false}', "taken"],
    ["{}", "taken"],
    ['{"available":"yes"}', "taken"],
  ])("reads %s as %s", async (body, answer) => {
    expect(await checkCafeName("Pixel", 8000, { config, fetch: answering(200, body) })).toBe(
      answer,
    );
  });

  it.each([
    ["an unsuccessful status", answering(500, '{"available":true}')],
    ["a body that is not JSON", answering(200, "<html>")],
    ["no connection", vi.fn(async () => Promise.reject(new TypeError("Failed to fetch")))],
  ])("fails on %s", async (_case, fetch) => {
    await expect(checkCafeName("Pixel", 8000, { config, fetch })).rejects.toThrow();
  });

  it("sends nothing when the build has no directory", async () => {
    const fetch = answering(200, "{}");
    expect(await checkCafeName("Pixel", 8000, { config: null, fetch })).toBe("unconfigured");
    expect(fetch).not.toHaveBeenCalled();
  });
});
