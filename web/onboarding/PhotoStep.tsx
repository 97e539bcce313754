// The photo step: one optional picture of the floor with its title. The
// file is only read when setup is saved.

import { ImageUp } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { mergeClassNames } from "@/ui/merge-class-names";
import { WizardField } from "./wizardParts";
import type { WizardState } from "./wizardState";
import { wz } from "./wizardStyles";

export interface PhotoStepProps {
  state: WizardState;
  onChange: (patch: Partial<WizardState>) => void;
}

/** An object address for the picked file, released when it changes or the step closes. */
function usePreview(file: File | null): string | null {
  const [url, setUrl] = useState<string | null>(null);
  useEffect(() => {
    if (!file) {
      setUrl(null);
      return;
    }
    const next = URL.createObjectURL(file);
    setUrl(next);
    return () => URL.revokeObjectURL(next);
  }, [file]);
  return url;
}

export function PhotoStep({ state, onChange }: PhotoStepProps) {
  const input = useRef<HTMLInputElement>(null);
  const preview = usePreview(state.galleryFile);
  return (
    <div className="space-y-4">
      <button
        type="button"
        data-testid="button-choose-photo"
        onClick={() => input.current?.click()}
        className={mergeClassNames(
          "flex w-full flex-col items-center justify-center gap-2 rounded-xl border-2 border-dashed p-6 text-center",
          wz.hairline,
          "hover:border-[#A78BFA]/60",
        )}
      >
        {preview ? (
          <img
            src={preview}
            alt="Selected gallery preview"
            className="max-h-48 rounded-md object-contain"
          />
        ) : (
          <ImageUp className={mergeClassNames("size-10", wz.muted)} aria-hidden />
        )}
        <span className="text-sm font-medium">{state.galleryFile?.name ?? "Choose an image"}</span>
        <span className={wz.hint}>PNG, JPG, or WEBP</span>
      </button>
      <input
        ref={input}
        type="file"
        data-testid="input-gallery-file"
        accept="image/png,image/jpeg,image/webp"
        className="hidden"
        onChange={(e) => {
          const file = e.target.files?.[0] ?? null;
          e.target.value = "";
          if (file) onChange({ galleryFile: file });
        }}
      />
      {state.galleryFile ? (
        <div className="space-y-3">
          <WizardField label="Image title" htmlFor="gallery-title">
            <input
              id="gallery-title"
              data-testid="input-gallery-title"
              className={wz.field}
              placeholder="Main gaming floor"
              value={state.galleryTitle}
              onChange={(e) => onChange({ galleryTitle: e.target.value })}
            />
          </WizardField>
          <button
            type="button"
            data-testid="button-remove-photo"
            className={wz.secondary}
            onClick={() => onChange({ galleryFile: null, galleryTitle: "" })}
          >
            Remove image
          </button>
        </div>
      ) : null}
    </div>
  );
}
