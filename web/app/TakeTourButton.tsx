import { Sparkles } from "lucide-react";
import { useTour } from "@/onboarding/TourProvider";
import { Button } from "@/ui/button";
import { tourTarget } from "./tourTarget";

export function TakeTourButton() {
  const { startTour } = useTour();
  return (
    <Button
      variant="ghost"
      size="sm"
      data-testid="button-take-tour"
      aria-label="Take Tour"
      className="hidden sm:inline-flex"
      onClick={startTour}
      {...tourTarget("take-tour-button")}
    >
      <Sparkles />
      <span className="hidden md:inline">Take Tour</span>
    </Button>
  );
}
