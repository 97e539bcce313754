// The help guide: a welcome dialog, then fifteen slides describing each
// area of the program. It points at nothing on the screen; it explains.
// Escape, a click outside or the standard close only reset it: the welcome
// dialog stays, the slides go back to it.

import { ChevronLeft, ChevronRight, Sparkles, X } from "lucide-react";
import { useState } from "react";
import { Button } from "@/ui/button";
import { Dialog, DialogContent, DialogDescription, DialogTitle } from "@/ui/dialog";
import { mergeClassNames } from "@/ui/merge-class-names";
import { guideSlides } from "./guideSlides";
import { toastKeepClear } from "@/ui/toast-placement";

export interface OnboardingGuideProps {
  open: boolean;
  onComplete: () => void;
  onSkip: () => void;
}

export function OnboardingGuide({ open, onComplete, onSkip }: OnboardingGuideProps) {
  const [index, setIndex] = useState(0);
  const [showSlides, setShowSlides] = useState(false);
  const reset = () => {
    setIndex(0);
    setShowSlides(false);
  };
  const skip = () => {
    onSkip();
    reset();
  };

  const slide = guideSlides[index]!;
  const Icon = slide.icon;
  const last = index === guideSlides.length - 1;

  return (
    <>
      <Dialog open={open && !showSlides} onOpenChange={(next) => !next && reset()}>
        <DialogContent
          data-testid="dialog-onboarding-welcome"
          className="max-w-[28rem] text-center"
        >
          <Sparkles className="mx-auto size-14 text-purple-500" aria-hidden />
          <DialogTitle className="text-2xl">Korvinel Gaming Guide</DialogTitle>
          <DialogDescription>
            Learn the updated POS workflow, Website Profile autosave, payments, reports, retention,
            and activity tracking.
          </DialogDescription>
          <div className="flex flex-col gap-2" {...toastKeepClear}>
            <Button
              className="w-full"
              data-testid="button-start-tour"
              onClick={() => setShowSlides(true)}
            >
              Start Detailed Tour
            </Button>
            <Button
              variant="outline"
              className="w-full"
              data-testid="button-dont-need-tour"
              onClick={skip}
            >
              Skip Tour
            </Button>
          </div>
        </DialogContent>
      </Dialog>

      <Dialog open={open && showSlides} onOpenChange={(next) => !next && reset()}>
        <DialogContent
          data-testid="dialog-onboarding-tour"
          className="max-w-[32rem] [&>button:last-child]:hidden"
        >
          <button
            type="button"
            data-testid="button-close-tour"
            aria-label="Close tour"
            onClick={skip}
            className="absolute right-4 top-4 rounded-sm opacity-70 hover:opacity-100 focus:outline-none focus:ring-2 focus:ring-ring"
          >
            <X className="size-4" aria-hidden />
          </button>
          <div className="space-y-2 text-center">
            <Icon className={mergeClassNames("mx-auto size-12", slide.iconClass)} aria-hidden />
            <DialogTitle className="text-xl" data-testid="text-guide-title">
              {slide.title}
            </DialogTitle>
            <DialogDescription className="font-medium">{slide.description}</DialogDescription>
          </div>
          <div className="max-h-[60vh] space-y-4 overflow-y-auto">
            <p className="text-center text-sm text-muted-foreground">{slide.content}</p>
            {slide.features ? (
              <div className="space-y-2 border-t pt-4">
                <p className="text-sm font-semibold">What you can do</p>
                <ul className="space-y-2" data-testid="list-guide-features">
                  {slide.features.map((feature) => (
                    <li key={feature.text} className="flex items-start gap-3 text-sm">
                      <feature.icon className="mt-0.5 size-4 shrink-0 text-primary" aria-hidden />
                      <span>{feature.text}</span>
                    </li>
                  ))}
                </ul>
              </div>
            ) : null}
            {slide.tips ? (
              <div className="border-t pt-4">
                <div className="space-y-1.5 rounded-lg bg-primary/10 p-3 text-sm">
                  <p className="font-semibold">Practical tips</p>
                  <ul className="space-y-1" data-testid="list-guide-tips">
                    {slide.tips.map((tip) => (
                      <li key={tip}>{tip}</li>
                    ))}
                  </ul>
                </div>
              </div>
            ) : null}
          </div>
          <div className="space-y-2">
            <div className="flex gap-1" aria-hidden>
              {guideSlides.map((entry, i) => (
                <span
                  key={entry.title}
                  className={mergeClassNames(
                    "h-1 flex-1 rounded-full",
                    i === index ? "bg-primary" : "bg-muted",
                  )}
                />
              ))}
            </div>
            <p
              className="text-center text-xs text-muted-foreground"
              data-testid="text-guide-progress"
            >
              Step {index + 1} of {guideSlides.length}
            </p>
          </div>
          <div className="flex justify-between" {...toastKeepClear}>
            <Button
              variant="outline"
              data-testid="button-tour-previous"
              disabled={index === 0}
              onClick={() => setIndex((i) => Math.max(0, i - 1))}
            >
              <ChevronLeft aria-hidden />
              Previous
            </Button>
            <Button
              data-testid="button-tour-next"
              onClick={() => {
                if (last) {
                  onComplete();
                  reset();
                } else {
                  setIndex((i) => i + 1);
                }
              }}
            >
              {last ? (
                "Finish"
              ) : (
                <>
                  Next
                  <ChevronRight aria-hidden />
                </>
              )}
            </Button>
          </div>
        </DialogContent>
      </Dialog>
    </>
  );
}
