// "/facilities": what the café offers.

import { Sparkles } from "lucide-react";
import { queryKeys } from "@/data/queryKeys";
import { Card, CardContent } from "@/ui/card";
import { Skeleton } from "@/ui/skeleton";
import { facilitiesPageIcon } from "./publicIcons";
import { usePublicList, type PublicFacility } from "./publicData";

export function ConsumerFacilitiesPage() {
  const facilities = usePublicList<PublicFacility>(queryKeys.consumerFacilities);
  if (facilities.isLoading) {
    return (
      <div className="grid gap-4 p-6 md:grid-cols-3">
        {Array.from({ length: 6 }, (_, i) => (
          <Skeleton key={i} className="h-32" />
        ))}
      </div>
    );
  }
  if (facilities.list.length === 0) {
    return (
      <div className="mx-auto max-w-5xl space-y-4 p-6 text-center">
        <h1 className="text-3xl font-bold" data-testid="heading-facilities">
          Facilities
        </h1>
        <div className="flex flex-col items-center gap-2 py-12 text-muted-foreground">
          <Sparkles className="h-8 w-8" aria-hidden="true" />
          No facilities information available yet
        </div>
      </div>
    );
  }
  return (
    <div className="mx-auto max-w-5xl space-y-4 p-6">
      <h1 className="text-3xl font-bold" data-testid="heading-facilities">
        Our Facilities
      </h1>
      <p className="text-muted-foreground">Everything you need for the perfect gaming experience</p>
      <div className="grid gap-4 md:grid-cols-2 lg:grid-cols-3">
        {facilities.list.map((facility) => {
          const Icon = facilitiesPageIcon(facility.icon);
          return (
            <Card key={facility.id} data-testid={`facility-${facility.id}`}>
              <CardContent className="space-y-2 p-4">
                <div
                  className="flex h-10 w-10 items-center justify-center rounded-lg bg-primary/10 text-primary"
                  data-testid={`icon-${facility.id}`}
                >
                  <Icon className="h-5 w-5" aria-hidden="true" />
                </div>
                <div className="font-medium" data-testid={`text-name-${facility.id}`}>
                  {facility.name}
                </div>
                <p
                  className="text-sm text-muted-foreground"
                  data-testid={`text-description-${facility.id}`}
                >
                  {facility.description}
                </p>
              </CardContent>
            </Card>
          );
        })}
      </div>
    </div>
  );
}
