// The café's one public picture: added, replaced or removed here.

import { Pencil, Trash2 } from "lucide-react";
import type { GalleryImage } from "@/data/records";
import { Button } from "@/ui/button";
import { Card, CardContent } from "@/ui/card";
import { ContentCardHeader } from "./ContentCardHeader";
import { deleteProfileContent } from "./deleteProfileContent";
import { EmptyContentNote } from "./EmptyContentNote";
import { GalleryImageDialog, refreshGallery } from "./GalleryImageDialog";
import { useEditDialog } from "./useEditDialog";

export function GalleryCard({
  images,
  isAdmin,
}: {
  images: readonly GalleryImage[];
  isAdmin: boolean;
}) {
  const dialog = useEditDialog<GalleryImage>();
  const shownImage = images[0];
  return (
    <>
      <Card>
        <ContentCardHeader
          title="Photo Gallery"
          description="Upload one café photo for the public listing."
          addLabel={<>Add Image ({Math.min(images.length, 1)}/1)</>}
          addTestId="button-add-image"
          addDisabled={!isAdmin || images.length > 0}
          onAdd={() => dialog.show(null)}
        />
        <CardContent>
          {shownImage ? (
            <div className="space-y-2" data-testid={`gallery-item-${shownImage.id}`}>
              <img
                src={shownImage.imageUrl}
                alt={shownImage.title}
                className="max-h-72 w-full rounded-md object-cover"
              />
              <div className="flex items-center justify-between">
                <span className="font-medium">{shownImage.title}</span>
                <div className="flex gap-2">
                  <Button
                    size="sm"
                    variant="outline"
                    disabled={!isAdmin}
                    aria-label="Edit image"
                    onClick={() => dialog.show(shownImage)}
                  >
                    <Pencil className="h-4 w-4" aria-hidden="true" />
                  </Button>
                  <Button
                    size="sm"
                    variant="outline"
                    disabled={!isAdmin}
                    aria-label="Delete image"
                    onClick={() =>
                      void deleteProfileContent(
                        `/api/gallery-images/${shownImage.id}`,
                        refreshGallery,
                        "Gallery image removed.",
                      )
                    }
                  >
                    <Trash2 className="h-4 w-4" aria-hidden="true" />
                  </Button>
                </div>
              </div>
            </div>
          ) : (
            <EmptyContentNote
              title="No gallery images yet"
              hint="Add your first photo to showcase your cafe!"
            />
          )}
        </CardContent>
      </Card>
      <GalleryImageDialog
        open={dialog.open}
        editing={dialog.editing}
        images={images}
        onOpenChange={dialog.onOpenChange}
      />
    </>
  );
}
