// Turns the renderer's picture of a chart card (an SVG image holding the
// card's copy) into a PNG of `scale` times its size, on a background.
//
// WebKit draws the box shadows inside such a picture wrongly when the picture
// is drawn scaled onto a canvas: a canvas draws shadows without its scale, and
// the "Save as Image" button's shadow comes out as a hard-edged grey block
// beside the button. A bitmap of the picture made at the full size has them
// as the screen shows them, so the picture is drawn through one. Chromium
// will not export a canvas holding a bitmap of a picture with HTML inside
// (it counts it as tainted); there, and wherever such a bitmap cannot be
// made, the picture is drawn scaled, which Chromium draws right.

function loadImage(url: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    // Decoded, and a frame later, as the renderer itself waits for its pictures.
    image.onload = () => {
      image.decode().then(() => requestAnimationFrame(() => resolve(image)), reject);
    };
    image.onerror = () => reject(new Error("The chart's picture could not be drawn."));
    image.src = url;
  });
}

function canvasToPng(canvas: HTMLCanvasElement): Promise<Blob | null> {
  return new Promise((resolve) => canvas.toBlob(resolve, "image/png", 1));
}

function canvasOf(width: number, height: number, background: string) {
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext("2d");
  if (!context) throw new Error("No canvas to draw the chart's picture on.");
  context.fillStyle = background;
  context.fillRect(0, 0, width, height);
  return { canvas, context };
}

export async function pictureToPng(
  svgUrl: string,
  size: { width: number; height: number },
  scale: number,
  background: string,
): Promise<Blob | null> {
  const image = await loadImage(svgUrl);
  const width = Math.round(size.width * scale);
  const height = Math.round(size.height * scale);
  try {
    const bitmap = await createImageBitmap(image, {
      resizeWidth: width,
      resizeHeight: height,
      resizeQuality: "high",
    });
    try {
      const { canvas, context } = canvasOf(width, height, background);
      context.drawImage(bitmap, 0, 0);
      return await canvasToPng(canvas);
    } finally {
      bitmap.close();
    }
  } catch {
    // Drawn scaled below.
  }
  const { canvas, context } = canvasOf(width, height, background);
  context.drawImage(image, 0, 0, width, height);
  return canvasToPng(canvas);
}
