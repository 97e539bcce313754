import { afterEach, describe, expect, it, vi } from "vitest";
import { AUTH_SESSION_KEY, readCurrentSession } from "./currentSession";

function withStoredText(text: string | null) {
  const items = new Map<string, string>();
  if (text !== null) items.set(AUTH_SESSION_KEY, text);
  vi.stubGlobal("localStorage", { getItem: (key: string) => items.get(key) ?? null });
}

afterEach(() => vi.unstubAllGlobals());

describe("readCurrentSession", () => {
  it("reads the identity fields of a stored session", () => {
    withStoredText(
      JSON.stringify({
        id: "u1",
        username: "asha",
        role: "staff",
        onboardingCompleted: 1,
        profileImageUrl: null,
        twoStepComplete: true,
      }),
    );
    expect(readCurrentSession()).toEqual({ id: "u1", username: "asha", role: "staff" });
  });

  it.each([
    ["nothing stored", null],
    ["empty text", ""],
    ["text that is not JSON", "{not json"],
    ["a JSON null", "null"],
    ["no id", JSON.stringify({ username: "a", role: "admin" })],
    ["an unknown role", JSON.stringify({ id: "u1", username: "a", role: "owner" })],
  ])("gives null for %s", (_label, text) => {
    withStoredText(text);
    expect(readCurrentSession()).toBeNull();
  });

  it("gives null when browser storage is unavailable", () => {
    vi.stubGlobal("localStorage", {
      getItem: () => {
        throw new Error("SecurityError");
      },
    });
    expect(readCurrentSession()).toBeNull();
  });
});
