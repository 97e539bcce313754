// Adds or replaces the café's one public picture: compressed in the page,
// uploaded to the café directory, and stored with the directory's address.

import { useState } from "react";
import { ImagePlus } from "lucide-react";
import { apiRequest } from "@/data/apiRequest";
import { queryClient } from "@/data/queryClient";
import type { GalleryImage } from "@/data/records";
import { markStale, staleAfter } from "@/data/staleAfterWrite";
import { errorMessage } from "@/shared/errorMessage";
import { uploadGalleryImage } from "@/sync/uploadGalleryImage";
import { FormDialog } from "@/ui/form-dialog";
import { toast } from "@/ui/use-toast";
import { canvasCodec, compressImage } from "./compressImage";
import { useContentSave } from "./useContentSave";

export const ONE_IMAGE_ONLY = "Only one café image is allowed.";

export function refreshGallery() {
  return markStale(queryClient, staleAfter.galleryWrite);
}

function readAsDataUrl(file: File): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result ?? ""));
    reader.onerror = () => reject(reader.error ?? new Error("The file could not be read."));
    reader.readAsDataURL(file);
  });
}

export interface GalleryImageDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** The image being edited, or null to add one. */
  editing: GalleryImage | null;
  images: readonly GalleryImage[];
}

export function GalleryImageDialog(props: GalleryImageDialogProps) {
  // Mounted only while open, so every opening starts from the picture edited.
  return props.open ? <GalleryForm {...props} /> : null;
}

function GalleryForm({ onOpenChange, editing, images }: GalleryImageDialogProps) {
  const [picture, setPicture] = useState(editing?.imageUrl ?? "");
  const [title, setTitle] = useState(editing?.title ?? "");
  const [previewFailed, setPreviewFailed] = useState(false);
  const { saving, save: runSave } = useContentSave(onOpenChange);

  const choose = async (file: File | undefined) => {
    if (!file) return;
    if (!file.type.startsWith("image/")) {
      toast({
        title: "Invalid file",
        description: "Please upload an image file.",
        variant: "destructive",
      });
      return;
    }
    try {
      const compressed = await compressImage(await readAsDataUrl(file), canvasCodec);
      setPicture(compressed);
      setPreviewFailed(false);
      setTitle(file.name.replace(/\.[^.]*$/, "") || `Cafe image ${images.length + 1}`);
    } catch (error) {
      toast({
        title: "Error",
        description: errorMessage(error, "Failed to save"),
        variant: "destructive",
      });
    }
  };

  const save = () =>
    runSave({
      write: async () => {
        if (!editing && images.length > 0) throw new Error(ONE_IMAGE_ONLY);
        const imageUrl = picture.startsWith("data:") ? await uploadGalleryImage(picture) : picture;
        const body = {
          title: title.trim() || (editing ? "Cafe image" : `Cafe image ${images.length + 1}`),
          imageUrl,
          description: "",
        };
        if (editing) await apiRequest("PATCH", `/api/gallery-images/${editing.id}`, body);
        else await apiRequest("POST", "/api/gallery-images", body);
      },
      refresh: refreshGallery,
      saved: "Gallery image saved.",
      fallback: "Failed to save",
    });

  return (
    <FormDialog
      open
      onOpenChange={onOpenChange}
      title={editing ? "Edit Gallery Image" : "Add Gallery Image"}
      description="Upload one café photo. Only one image is shown on the public listing."
      testId="dialog-gallery-image"
      submitLabel={editing ? "Update" : "Add"}
      pendingLabel="Saving..."
      pending={saving}
      disabled={!picture}
      onSubmit={() => void save()}
      submitTestId="button-save-gallery-image"
    >
      <label className="flex cursor-pointer flex-col items-center gap-1 rounded-md border border-dashed p-6 text-center">
        <ImagePlus className="h-6 w-6 text-muted-foreground" aria-hidden="true" />
        <span className="text-sm font-medium">Upload Image</span>
        <span className="text-sm">Choose image from your computer</span>
        <span className="text-xs text-muted-foreground">JPG, PNG, or WebP</span>
        <input
          type="file"
          accept="image/*"
          className="sr-only"
          data-testid="input-gallery-file"
          onChange={(e) => void choose(e.target.files?.[0])}
        />
      </label>
      {picture && !previewFailed && (
        <img
          src={picture}
          alt={title || "Café picture"}
          data-testid="img-gallery-preview"
          className="max-h-48 w-full rounded-md object-cover"
          onError={() => setPreviewFailed(true)}
        />
      )}
    </FormDialog>
  );
}
