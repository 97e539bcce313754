import { beforeEach, describe, expect, it } from "vitest";
import { useDriverDatabase as openSuiteDatabase } from "../testing/driverDatabase";
import {
  createGalleryImage,
  deleteGalleryImage,
  getAllGalleryImages,
  updateGalleryImage,
} from "./gallery";

const db = openSuiteDatabase();

describe("gallery", () => {
  beforeEach(() => db.clear("gallery_images"));

  it("holds one picture until it is deleted", async () => {
    const first = await createGalleryImage({
      title: "Front",
      imageUrl: "data:image/png;base64,AA",
    });
    expect(first).toMatchObject({ description: null, title: "Front" });
    await expect(createGalleryImage({ title: "Second", imageUrl: "x" })).rejects.toThrow(
      "Only one cafe image is allowed. Edit or delete the existing image first.",
    );
    expect((await getAllGalleryImages()).map((image) => image.id)).toEqual([first.id]);
    await deleteGalleryImage(first.id);
    await expect(createGalleryImage({ title: "Second", imageUrl: "x" })).resolves.toMatchObject({
      title: "Second",
    });
  });

  it("updates the picture's address and refuses unknown fields", async () => {
    const image = await createGalleryImage({ title: "Front", imageUrl: "old" });
    expect(await updateGalleryImage(image.id, { imageUrl: "new" })).toMatchObject({
      imageUrl: "new",
    });
    const [row] = await db.select("SELECT image_url FROM gallery_images");
    expect(row).toEqual({ image_url: "new" });
    expect(await updateGalleryImage(image.id, {})).toMatchObject({ imageUrl: "new" });
    await expect(updateGalleryImage(image.id, { url: "x" } as never)).rejects.toThrow(
      'unknown field "url"',
    );
  });
});
