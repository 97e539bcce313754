// Adds amenities (several at once) or edits one.

import { useState } from "react";
import { apiRequest } from "@/data/apiRequest";
import { queryClient } from "@/data/queryClient";
import type { Facility } from "@/data/records";
import { markStale, staleAfter } from "@/data/staleAfterWrite";
import { FormDialog } from "@/ui/form-dialog";
import { Label } from "@/ui/label";
import { Textarea } from "@/ui/textarea";
import { AmenityIcon } from "./amenityIcons";
import { AMENITY_OPTIONS } from "./profileCatalog";
import { amenitiesToAdd, NO_AMENITY } from "./profileContent";
import { useContentSave } from "./useContentSave";

export function refreshFacilities() {
  return markStale(queryClient, staleAfter.facilityWrite);
}

export interface AmenityDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  editing: Facility | null;
  facilities: readonly Facility[];
}

export function AmenityDialog(props: AmenityDialogProps) {
  // Mounted only while open, so every opening starts from the amenity edited.
  return props.open ? <AmenityForm {...props} /> : null;
}

function AmenityForm({ onOpenChange, editing, facilities }: AmenityDialogProps) {
  const [chosen, setChosen] = useState<Set<string>>(() => new Set());
  const [icon, setIcon] = useState(editing?.icon ?? "sofa");
  const [description, setDescription] = useState(editing?.description ?? "");
  const { saving, save: runSave } = useContentSave(onOpenChange);

  const toggle = (key: string) => {
    if (editing) {
      setIcon(key);
      return;
    }
    setChosen((current) => {
      const next = new Set(current);
      if (next.has(key)) next.delete(key);
      else next.add(key);
      return next;
    });
  };

  const save = () =>
    runSave({
      write: async () => {
        if (editing) {
          const option = AMENITY_OPTIONS.find((o) => o.key === icon);
          if (!option) throw new Error(NO_AMENITY);
          await apiRequest("PATCH", `/api/facilities/${editing.id}`, {
            name: option.label,
            icon: option.key,
            description,
          });
        } else {
          for (const option of amenitiesToAdd(chosen, facilities)) {
            await apiRequest("POST", "/api/facilities", {
              name: option.label,
              icon: option.key,
              description,
            });
          }
        }
      },
      refresh: refreshFacilities,
      saved: "Amenity/Facility saved.",
      fallback: "Failed to save",
    });

  const selected = (key: string) => (editing ? icon === key : chosen.has(key));
  const canSave = editing ? icon !== "" : chosen.size > 0;

  return (
    <FormDialog
      open
      onOpenChange={onOpenChange}
      title={editing ? "Edit Amenity" : "Add Amenity / Facility"}
      description="Tagline-style descriptions of what customers can enjoy."
      testId="dialog-amenity"
      className="max-h-[90vh] overflow-y-auto"
      submitLabel={editing ? "Update" : chosen.size > 1 ? "Add Selected" : "Add"}
      pendingLabel="Saving..."
      pending={saving}
      disabled={!canSave}
      onSubmit={() => void save()}
      submitTestId="button-save-amenity"
    >
      <Label>{editing ? "Icon" : "Select Amenities"}</Label>
      <div className="grid grid-cols-2 gap-2 sm:grid-cols-3">
        {AMENITY_OPTIONS.map((option) => (
          <button
            key={option.key}
            type="button"
            aria-pressed={selected(option.key)}
            data-testid={`option-amenity-${option.key}`}
            onClick={() => toggle(option.key)}
            className={`flex items-center gap-2 rounded-md border p-2 text-left text-sm ${
              selected(option.key) ? "border-primary bg-primary/10" : "border-border"
            }`}
          >
            <AmenityIcon icon={option.key} className="h-4 w-4" />
            {option.label}
          </button>
        ))}
      </div>
      <div className="space-y-1">
        <Label htmlFor="amenity-description">Description (short)</Label>
        <Textarea
          id="amenity-description"
          rows={2}
          placeholder="e.g. 1Gbps fiber connection"
          value={description}
          onChange={(e) => setDescription(e.target.value)}
        />
      </div>
    </FormDialog>
  );
}
