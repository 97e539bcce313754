// The café's public picture (table gallery_images). The listing shows one
// picture, so a second one is refused until the first is edited or deleted.

import { getDatabase } from "../database";
import { buildUpdateById, GALLERY_IMAGE_FIELDS } from "../fieldColumns";
import { generateId } from "../generateId";
import { mapGalleryImageRow } from "../mappers";
import type { GalleryImage } from "../records";

export const ONE_GALLERY_IMAGE_MESSAGE =
  "Only one cafe image is allowed. Edit or delete the existing image first.";

export interface NewGalleryImage {
  title: string;
  imageUrl: string;
  description?: string | null;
}

export type CreatedGalleryImage = Omit<GalleryImage, "createdAt"> & { createdAt: string };

export async function getAllGalleryImages(): Promise<GalleryImage[]> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM gallery_images ORDER BY created_at DESC");
  return rows.map((row) => mapGalleryImageRow(row)!);
}

async function getGalleryImageById(id: string): Promise<GalleryImage | null> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM gallery_images WHERE id = $1", [id]);
  return mapGalleryImageRow(rows[0]);
}

export async function createGalleryImage(image: NewGalleryImage): Promise<CreatedGalleryImage> {
  const db = await getDatabase();
  const existing = await db.select("SELECT COUNT(*) AS n FROM gallery_images");
  if (Number(existing[0]?.n) > 0) throw new Error(ONE_GALLERY_IMAGE_MESSAGE);
  const created: CreatedGalleryImage = {
    id: generateId(),
    title: image.title,
    imageUrl: image.imageUrl,
    description: image.description ?? null,
    createdAt: new Date().toISOString(),
  };
  await db.execute(
    "INSERT INTO gallery_images (id, title, image_url, description, created_at) " +
      "VALUES ($1, $2, $3, $4, $5)",
    [created.id, created.title, created.imageUrl, created.description, created.createdAt],
  );
  return created;
}

export async function updateGalleryImage(
  id: string,
  patch: Partial<Omit<GalleryImage, "id" | "createdAt">>,
): Promise<GalleryImage | null> {
  const update = buildUpdateById("gallery_images", GALLERY_IMAGE_FIELDS, id, patch);
  if (update) await (await getDatabase()).execute(update.sql, update.values);
  return getGalleryImageById(id);
}

export async function deleteGalleryImage(id: string): Promise<void> {
  const db = await getDatabase();
  await db.execute("DELETE FROM gallery_images WHERE id = $1", [id]);
}

export const galleryStorage = {
  getAllGalleryImages,
  createGalleryImage,
  updateGalleryImage,
  deleteGalleryImage,
};
