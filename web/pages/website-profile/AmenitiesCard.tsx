// The amenities and facilities the listing shows.

import { Pencil, Trash2 } from "lucide-react";
import type { Facility } from "@/data/records";
import { Button } from "@/ui/button";
import { Card, CardContent } from "@/ui/card";
import { ContentCardHeader } from "./ContentCardHeader";
import { AmenityDialog, refreshFacilities } from "./AmenityDialog";
import { AmenityIcon } from "./amenityIcons";
import { deleteProfileContent } from "./deleteProfileContent";
import { EmptyContentNote } from "./EmptyContentNote";
import { amenityTiles } from "./profileContent";
import { useEditDialog } from "./useEditDialog";

export function AmenitiesCard({
  facilities,
  isAdmin,
}: {
  facilities: readonly Facility[];
  isAdmin: boolean;
}) {
  const dialog = useEditDialog<Facility>();
  return (
    <>
      <Card>
        <ContentCardHeader
          title="Amenities & Facilities"
          description="What do you offer? AC, WiFi, Food, Tournaments, etc."
          addLabel="Add Amenity"
          addTestId="button-add-amenity"
          addDisabled={!isAdmin}
          onAdd={() => dialog.show(null)}
        />
        <CardContent>
          {facilities.length === 0 ? (
            <EmptyContentNote
              title="No amenities added yet"
              hint="Show visitors what makes your cafe great!"
            />
          ) : (
            <div className="grid gap-2 md:grid-cols-2">
              {amenityTiles(facilities).map((facility) => (
                <div
                  key={facility.id}
                  className="flex items-center gap-3 rounded-md border p-3"
                  data-testid={`amenity-${facility.id}`}
                >
                  <AmenityIcon icon={facility.icon} className="h-5 w-5" />
                  <div className="flex-1">
                    <div className="font-medium">{facility.name}</div>
                    {facility.description && (
                      <div className="text-xs text-muted-foreground">{facility.description}</div>
                    )}
                  </div>
                  <Button
                    size="sm"
                    variant="ghost"
                    disabled={!isAdmin}
                    aria-label={`Edit ${facility.name}`}
                    onClick={() => dialog.show(facility)}
                  >
                    <Pencil className="h-4 w-4" aria-hidden="true" />
                  </Button>
                  <Button
                    size="sm"
                    variant="ghost"
                    disabled={!isAdmin}
                    aria-label={`Delete ${facility.name}`}
                    onClick={() =>
                      void deleteProfileContent(
                        `/api/facilities/${facility.id}`,
                        refreshFacilities,
                        "Amenity removed.",
                      )
                    }
                  >
                    <Trash2 className="h-4 w-4" aria-hidden="true" />
                  </Button>
                </div>
              ))}
            </div>
          )}
        </CardContent>
      </Card>
      <AmenityDialog
        open={dialog.open}
        editing={dialog.editing}
        facilities={facilities}
        onOpenChange={dialog.onOpenChange}
      />
    </>
  );
}
