import type { ReactNode } from "react";
import { Plus } from "lucide-react";
import { Button } from "@/ui/button";
import { CardDescription, CardHeader, CardTitle } from "@/ui/card";

/** The header of a picture, amenity or game card: its title and its add button. */
export function ContentCardHeader({
  title,
  description,
  addLabel,
  addTestId,
  addDisabled,
  onAdd,
}: {
  title: string;
  description: string;
  addLabel: ReactNode;
  addTestId: string;
  addDisabled: boolean;
  onAdd: () => void;
}) {
  return (
    <CardHeader className="flex flex-row items-start justify-between gap-4 space-y-0">
      <div>
        <CardTitle>{title}</CardTitle>
        <CardDescription>{description}</CardDescription>
      </div>
      <Button data-testid={addTestId} disabled={addDisabled} onClick={onAdd}>
        <Plus className="mr-1 h-4 w-4" aria-hidden="true" />
        {addLabel}
      </Button>
    </CardHeader>
  );
}
