// What the seat dashboard hosts of the guidance: it registers the tour's
// steps each time it is shown, and opens the help guide when the address
// carries "?tour=true" (removing the query at once). Finishing or skipping
// the guide is reported to the local request layer, then the page reloads.

import { useEffect, useState } from "react";
import { useAuth } from "@/app/auth/AuthProvider";
import { apiRequest } from "@/data/apiRequest";
import { OnboardingGuide } from "./OnboardingGuide";
import { useTour } from "./TourProvider";
import { tourSteps } from "./tourSteps";

export function DashboardGuidance() {
  const { registerSteps } = useTour();
  const { user } = useAuth();
  const [open, setOpen] = useState(false);

  useEffect(() => {
    registerSteps(tourSteps);
  }, [registerSteps]);

  const userId = user?.id;
  useEffect(() => {
    const params = new URLSearchParams(window.location.search);
    if (params.get("tour") !== "true") return;
    setOpen(true);
    window.history.replaceState(window.history.state, "", window.location.pathname);
  }, [userId]);

  const finish = async () => {
    try {
      await apiRequest("POST", "/api/auth/complete-onboarding", {});
      setOpen(false);
      window.location.reload();
    } catch (error) {
      console.error("Failed to complete onboarding:", error);
    }
  };

  return (
    <OnboardingGuide open={open} onComplete={() => void finish()} onSkip={() => void finish()} />
  );
}
