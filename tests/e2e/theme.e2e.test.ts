import { describe, expect, it } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import { waitForSignInPage } from "./harness/screens";
import { buttonVariants } from "@/ui/button";

// The theme as Chromium renders it from the built style sheet: token values
// per mode (the dark one also for the engine's own controls, such as number
// steppers), the mode chosen from browser storage at start, and the radius
// scale and surface classes the components use.

const e2e = createE2ESession({ mode: "browser" });

async function openWithStoredTheme(stored: string | null): Promise<void> {
  await e2e.goto("/");
  await e2e.page.evaluate((value) => {
    localStorage.clear();
    if (value !== null) localStorage.setItem("theme", value);
  }, stored);
  await e2e.page.reload({ waitUntil: "load" });
  await waitForSignInPage(e2e.page);
}

function rootState() {
  return e2e.page.evaluate(() => {
    const style = getComputedStyle(document.documentElement);
    return {
      classes: [...document.documentElement.classList],
      stored: localStorage.getItem("theme"),
      background: style.getPropertyValue("--background").trim(),
      primary: style.getPropertyValue("--primary").trim(),
      controls: style.colorScheme,
    };
  });
}

describe("theme", () => {
  it.each([
    [null, ["light"], "light", "220 20% 96%", "270 75% 60%", "normal"],
    ["dark", ["dark"], "dark", "220 25% 8%", "270 80% 70%", "dark"],
    // An unknown word is kept; no dark rules match it, so the light tokens show.
    ["sepia", ["sepia"], "sepia", "220 20% 96%", "270 75% 60%", "normal"],
    // A value that cannot be a class is ignored at start.
    ["dark mode", ["light"], "light", "220 20% 96%", "270 75% 60%", "normal"],
  ])(
    "stored %j starts with root classes %j",
    async (stored, classes, kept, background, primary, controls) => {
      await openWithStoredTheme(stored);
      expect(await rootState()).toEqual({ classes, stored: kept, background, primary, controls });
    },
  );

  it("draws the body gradient from the mode's background", async () => {
    await openWithStoredTheme("dark");
    const body = await e2e.page.evaluate(() => {
      const style = getComputedStyle(document.body);
      return { image: style.backgroundImage, color: style.color };
    });
    expect(body.image).toMatch(/^linear-gradient\(135deg, rgb\(15, 19, 26\)/);
    expect(body.image).toContain("rgb(31, 21, 40)");
    expect(body.color).toBe("rgb(250, 250, 250)");
    // The light mode replaces the markup's dark splash colours.
    await openWithStoredTheme("light");
    expect(
      await e2e.page.evaluate(() => {
        const style = getComputedStyle(document.body);
        return [style.backgroundImage.includes("rgb(242, 240, 245)"), style.color];
      }),
    ).toEqual([true, "rgb(43, 48, 59)"]);
  });

  it("gives the components the radius scale and surface classes", async () => {
    await openWithStoredTheme("light");
    const seen = await e2e.page.evaluate((buttonClasses) => {
      const probe = (className: string) => {
        const element = document.createElement(className.startsWith("button") ? "button" : "div");
        element.className = className.replace(/^button /, "");
        document.body.appendChild(element);
        const style = getComputedStyle(element);
        const result = {
          radius: style.borderRadius,
          backdrop: style.backdropFilter,
          fill: style.backgroundColor,
        };
        element.remove();
        return result;
      };
      return {
        button: probe(`button ${buttonClasses}`),
        card: probe("glass-card rounded-2xl"),
        diagonal: probe("glass-card shape-diagonal-rounded"),
        radii: ["rounded-sm", "rounded-md", "rounded-lg"].map((c) => probe(c).radius),
      };
    }, buttonVariants());
    // The default button: lg radius of 9 px (not 8), primary fill over the glass.
    expect(seen.button).toEqual({
      radius: "9px",
      backdrop: "blur(20px) saturate(1.8)",
      fill: "rgb(153, 77, 230)",
    });
    expect(seen.card.radius).toBe("16px");
    expect(seen.card.backdrop).toBe("blur(16px) saturate(1.8)");
    expect(seen.diagonal.radius).toBe("32px 8px");
    expect(seen.radii).toEqual(["3px", "6px", "9px"]);
  });
});
