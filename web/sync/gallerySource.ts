// The last picture handed to the directory, kept in browser storage so that
// a picture the server has lost can be sent again.

export const GALLERY_SOURCE_KEY = "korvinel.gallery.source";

export function storeGallerySource(dataUrl: string): void {
  try {
    globalThis.localStorage?.setItem(GALLERY_SOURCE_KEY, dataUrl);
  } catch {
    // Full or unavailable storage only costs the recovery its copy.
  }
}

export function readGallerySource(): string {
  try {
    return globalThis.localStorage?.getItem(GALLERY_SOURCE_KEY) ?? "";
  } catch {
    return "";
  }
}
