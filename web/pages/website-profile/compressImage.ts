// Shrinks the café's picture in the page before it is uploaded: a JPEG whose
// longest side is at most 1,600 pixels and whose payload stands for at most
// 300 KB, reached by lowering the quality and then the size, in at most 14
// encodes.

export const MAX_SIDE = 1600;
export const MAX_BYTES = 300 * 1024;
export const MAX_ATTEMPTS = 14;
const START_QUALITY = 0.82;
const QUALITY_STEP = 0.08;
const QUALITY_FLOOR = 0.42;
const SCALE_STEP = 0.82;

export interface DecodedImage {
  width: number;
  height: number;
}

/** Draws the decoded picture at width × height and returns a JPEG data URL. */
export type JpegEncoder<T extends DecodedImage> = (
  image: T,
  width: number,
  height: number,
  quality: number,
) => string | Promise<string>;

export interface ImageCodec<T extends DecodedImage> {
  /** Null when the data URL does not decode as a picture. */
  decode(dataUrl: string): Promise<T | null>;
  encode: JpegEncoder<T>;
}

/** The size the data URL's Base64 payload stands for. */
export function estimatedBytes(dataUrl: string): number {
  const comma = dataUrl.indexOf(",");
  return Math.floor((comma < 0 ? 0 : dataUrl.length - comma - 1) * 0.75);
}

export async function compressImage<T extends DecodedImage>(
  dataUrl: string,
  codec: ImageCodec<T>,
): Promise<string> {
  const image = await codec.decode(dataUrl);
  if (!image || !(image.width > 0) || !(image.height > 0)) return dataUrl;
  let scale = Math.min(1, MAX_SIDE / Math.max(image.width, image.height));
  let quality = START_QUALITY;
  let encoded = dataUrl;
  for (let attempt = 0; attempt < MAX_ATTEMPTS; attempt += 1) {
    const width = Math.max(1, Math.round(image.width * scale));
    const height = Math.max(1, Math.round(image.height * scale));
    encoded = await codec.encode(image, width, height, quality);
    if (estimatedBytes(encoded) <= MAX_BYTES) break;
    if (quality > QUALITY_FLOOR) quality -= QUALITY_STEP;
    else scale *= SCALE_STEP;
  }
  return encoded;
}

/** The browser's codec: an <img> to decode, a canvas to draw and encode. */
export const canvasCodec: ImageCodec<HTMLImageElement> = {
  decode(dataUrl) {
    return new Promise((resolve) => {
      const image = new Image();
      image.onload = () => resolve(image.naturalWidth > 0 ? image : null);
      image.onerror = () => resolve(null);
      image.src = dataUrl;
    });
  },
  encode(image, width, height, quality) {
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext("2d");
    if (!context) throw new Error("This window cannot draw pictures.");
    context.drawImage(image, 0, 0, width, height);
    return canvas.toDataURL("image/jpeg", quality);
  },
};
