import { beforeAll, describe, expect, it } from "vitest";
import { createE2ESession } from "./harness/e2e-session";
import { headerUserText, signIn, waitForSignInPage } from "./harness/screens";
import { seedAdministrator, seedCategory } from "./harness/seed";

// The signed-in shell's sidebar in Chromium: Ctrl+B is answered both by the
// sidebar itself and by the shell's shortcut list (which presses the header's
// trigger), yet one press toggles once, at a wide and at a narrow window; a
// page opened from it or by a shortcut starts at its top. The steps share
// the page and run in order.

const e2e = createE2ESession({ mode: "desktop", viewport: { width: 1280, height: 800 } });

beforeAll(async () => {
  const admin = await seedAdministrator(e2e.driver);
  await e2e.goto("/");
  await waitForSignInPage(e2e.page);
  await signIn(e2e.page, admin.username, admin.password);
  await headerUserText(e2e.page);
});

function frame() {
  return e2e.page.evaluate(() => {
    const outer = document.querySelector('[data-slot="sidebar"]');
    const gap = document.querySelector('[data-slot="sidebar-gap"]');
    const container = document.querySelector('[data-slot="sidebar-container"]');
    return {
      state: outer?.getAttribute("data-state") ?? null,
      gapWidth: gap ? gap.getBoundingClientRect().width : null,
      containerLeft: container ? container.getBoundingClientRect().left : null,
      sheet: document.querySelector('[data-mobile="true"]') !== null,
    };
  });
}

// Longer than the 200 ms slide.
const settle = () => e2e.page.waitForTimeout(400);

describe("sidebar", () => {
  it("at 1280 px one Ctrl+B slides the 16 rem column out, the next brings it back", async () => {
    expect(await frame()).toEqual({
      state: "expanded",
      gapWidth: 256,
      containerLeft: 0,
      sheet: false,
    });
    await e2e.page.keyboard.press("Control+b");
    await settle();
    expect(await frame()).toEqual({
      state: "collapsed",
      gapWidth: 0,
      containerLeft: -256,
      sheet: false,
    });
    const cookie = (await e2e.context.cookies()).find((c) => c.name === "sidebar_state");
    expect(cookie).toMatchObject({ value: "false", path: "/" });
    await e2e.page.keyboard.press("Control+b");
    await settle();
    expect((await frame()).state).toBe("expanded");
  });

  it("the header's trigger toggles it once per click", async () => {
    await e2e.page.getByTestId("button-sidebar-toggle").click();
    await settle();
    expect((await frame()).state).toBe("collapsed");
    await e2e.page.getByTestId("button-sidebar-toggle").click();
    await settle();
    expect((await frame()).state).toBe("expanded");
  });

  it("at 767 px it is a sheet that one Ctrl+B opens and the next closes", async () => {
    await e2e.page.setViewportSize({ width: 767, height: 800 });
    // The layout follows the window's width once the page has seen the
    // resize, which a loaded machine may take longer than a slide to show.
    await expect.poll(frame).toMatchObject({ gapWidth: null, sheet: false });
    await e2e.page.keyboard.press("Control+b");
    await settle();
    expect((await frame()).sheet).toBe(true);
    await expect
      .poll(() => e2e.page.getByRole("dialog", { name: "Sidebar" }).isVisible())
      .toBe(true);
    // Focus is inside the sheet now, and Ctrl+B still reaches the sidebar.
    await e2e.page.keyboard.press("Control+b");
    await expect.poll(async () => (await frame()).sheet).toBe(false);
  });

  it("back at 768 px the column shows in its own, expanded state", async () => {
    await e2e.page.setViewportSize({ width: 768, height: 800 });
    await expect.poll(frame).toMatchObject({ state: "expanded", gapWidth: 256, sheet: false });
  });

  it("a page opened by a link or a shortcut starts at its top, whatever the page before it", async () => {
    const page = e2e.page;
    const main = page.locator("main");
    const overflow = () => main.evaluate((el) => el.scrollHeight - el.clientHeight);
    const scrollTop = () => main.evaluate((el) => el.scrollTop);
    // Down the website profile's editor, which is longer than the window.
    const scrollDownTheProfile = async () => {
      await page.getByTestId("link-website-profile").click();
      await page.getByTestId("route-website-profile").waitFor();
      await expect.poll(overflow).toBeGreaterThan(300);
      await main.evaluate((el) => (el.scrollTop = el.scrollHeight));
      expect(await scrollTop()).toBeGreaterThan(300);
    };
    await page.setViewportSize({ width: 1024, height: 768 });
    // Enough categories that the settings page is longer than the window;
    // it is opened once so that its reads are in the cache and it draws
    // whole at once when opened again (a page drawn short first would
    // start at its top anyway).
    for (const name of ["Pool", "Snooker", "Darts", "Foosball", "Air Hockey"]) {
      await seedCategory(e2e.driver, name, 4);
    }
    await page.getByTestId("link-settings").click();
    await page.getByTestId("route-settings").waitFor();
    await expect.poll(overflow).toBeGreaterThan(300);

    await scrollDownTheProfile();
    await page.getByTestId("link-settings").click();
    await page.getByTestId("route-settings").waitFor();
    expect(await overflow()).toBeGreaterThan(300);
    expect(await scrollTop()).toBe(0);

    await scrollDownTheProfile();
    await page.keyboard.press("Alt+8");
    await page.getByTestId("route-settings").waitFor();
    expect(await overflow()).toBeGreaterThan(300);
    expect(await scrollTop()).toBe(0);
  });
});
