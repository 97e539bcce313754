// Saves one chart card as a PNG picture at twice its on-screen size, on the
// theme's background, named "<stem>-<UTC date>.png". Never throws: the two
// failures (a picture the desktop host could not save among them) are told
// in a modal message.

import { toSvg } from "html-to-image";
import { downloadBlob, utcFileDate } from "@/shared/exportFormat";
import { offScreenBox } from "@/shared/offScreenBox";
import { pictureToPng } from "./pictureToPng";

export const CHART_NOT_FOUND = "Chart element not found. Please try again.";
export const CHART_SAVE_FAILED = "Failed to save chart. Please try again.";

/** Lets the chart finish its last layout before it is copied. */
const SETTLE_MS = 100;
const SCALE = 2;

const wait = (ms: number) => new Promise<void>((resolve) => window.setTimeout(resolve, ms));

/** hsl(--background) of the document root, or white when the theme sets none. */
export function chartBackground(root: Element = document.documentElement): string {
  const value = getComputedStyle(root).getPropertyValue("--background").trim();
  return value === "" ? "#ffffff" : `hsl(${value})`;
}

function onScreenSize(svg: SVGSVGElement): { width: number; height: number } {
  const rect = svg.getBoundingClientRect();
  if (rect.width > 0 && rect.height > 0) return { width: rect.width, height: rect.height };
  try {
    const box = svg.getBBox();
    return { width: box.width, height: box.height };
  } catch {
    return { width: rect.width, height: rect.height };
  }
}

/**
 * A copy of the element with its drawings pinned to their on-screen sizes
 * and fonts, so the renderer draws exactly what the screen shows. Drawings
 * and size-following chart boxes are matched to the originals by position.
 */
function pinnedCopy(element: HTMLElement): HTMLElement {
  const copy = element.cloneNode(true) as HTMLElement;
  copy.removeAttribute("id");
  const liveSvgs = element.querySelectorAll("svg");
  const copiedSvgs = copy.querySelectorAll("svg");
  liveSvgs.forEach((live, index) => {
    const pinned = copiedSvgs[index];
    if (!pinned) return;
    const { width, height } = onScreenSize(live);
    pinned.setAttribute("width", String(width));
    pinned.setAttribute("height", String(height));
    pinned.style.removeProperty("width");
    pinned.style.removeProperty("height");
    pinned.style.display = "block";
    const liveTexts = live.querySelectorAll("text");
    const copiedTexts = pinned.querySelectorAll("text");
    liveTexts.forEach((text, i) => {
      copiedTexts[i]?.setAttribute("font-family", getComputedStyle(text).fontFamily);
    });
  });
  const liveBoxes = element.querySelectorAll<HTMLElement>(".recharts-responsive-container");
  const copiedBoxes = copy.querySelectorAll<HTMLElement>(".recharts-responsive-container");
  liveBoxes.forEach((live, index) => {
    const box = copiedBoxes[index];
    if (!box) return;
    const rect = live.getBoundingClientRect();
    box.style.width = `${rect.width}px`;
    box.style.height = `${rect.height}px`;
  });
  // The renderer pins each legend entry to the width it measured, and the
  // chart lets an entry's name break anywhere: in WebKit's picture "Trend"
  // came out as "Tren" over "d". A name stays on one line, as on screen.
  copy.querySelectorAll<HTMLElement>(".recharts-legend-item-text").forEach((name) => {
    name.style.whiteSpace = "nowrap";
  });
  return copy;
}

async function renderPng(element: HTMLElement): Promise<Blob | null> {
  const width = element.scrollWidth;
  const height = element.scrollHeight;
  const copy = pinnedCopy(element);
  // The copy is laid out off screen at the original's width so its styles compute.
  copy.style.margin = "0";
  copy.style.width = `${width}px`;
  const holder = offScreenBox({ width: `${width}px` });
  holder.appendChild(copy);
  try {
    const background = chartBackground();
    const picture = await toSvg(copy, {
      backgroundColor: background,
      width,
      height,
      cacheBust: false,
    });
    return await pictureToPng(picture, { width, height }, SCALE, background);
  } finally {
    holder.remove();
  }
}

export async function saveChartAsImage(elementId: string, stem = "chart"): Promise<void> {
  const element = document.getElementById(elementId);
  if (!element) {
    console.error(`Chart element not found: #${elementId}`);
    window.alert(CHART_NOT_FOUND);
    return;
  }
  try {
    await wait(SETTLE_MS);
    const picture = await renderPng(element);
    if (!picture) return;
    const fileName = `${stem}-${utcFileDate(new Date())}.png`;
    await downloadBlob(fileName, picture);
    console.log(`Chart saved as ${fileName}`);
  } catch (error) {
    console.error("Error saving chart as image:", error);
    window.alert(CHART_SAVE_FAILED);
  }
}
