import { useEffect, useState, useSyncExternalStore } from "react";
import luxuryUrl from "@/assets/lounge-luxury.svg";
import nightUrl from "@/assets/lounge-night.svg";
import purpleUrl from "@/assets/lounge-purple.svg";

export const SLIDE_INTERVAL_MS = 5000;

export const SLIDES = [
  {
    picture: purpleUrl,
    caption: "India's First Gaming Lounge Management POS",
    lines: ["India's First", "Gaming Lounge Management POS"],
  },
  {
    picture: nightUrl,
    caption: "Complete Software Solution for Gaming Centers",
    lines: ["Complete Software", "Solution for Gaming Centers"],
  },
  {
    picture: luxuryUrl,
    caption: "Advanced Booking & Billing Management System",
    lines: ["Advanced Booking", "& Billing Management System"],
  },
] as const;

// Without a GPU every frame that changes the page is painted in software and
// handed to the window as a fresh bitmap of the changed area, so a frame of
// the fading pictures (half the window) is the costliest thing the idle page
// does. The fades and the flag's pulse and ping therefore move in a few
// visible steps rather than one frame per display refresh; each still spans
// its full time. A steps() timing applies to each keyframe interval of an
// animation: the pulse (two 1 s halves) and the ping (it grows for 750 ms)
// both change every 250 ms, on the same beat, so they share their frames.
// Starting and ending a fade repaint the pictures anyway, so the fade takes
// its first step at once and its last at the end (jump-both): five frames,
// each a visible step (a fifth, two fifths, ... all of the new picture).
const FADE_STEPS = "steps(4, jump-both)";
const PULSE_STEPS = "steps(4)";
const PING_STEPS = "steps(3)";
const INDICATOR_STEPS = "steps(4)";

/**
 * The carousel's slide, shared by both layouts. Only the parts that show the
 * slide follow it: a slide change repaints the pictures, the lines and the
 * indicator, not the form beside them.
 */
export interface CarouselClock {
  current: () => number;
  subscribe: (listener: () => void) => () => void;
}

/** The page's carousel clock: advances every 5 s while the page is shown and the window is visible. */
export function useCarousel(): CarouselClock {
  const [clock] = useState(() => {
    let index = 0;
    const listeners = new Set<() => void>();
    return {
      current: () => index,
      subscribe: (listener: () => void) => {
        listeners.add(listener);
        return () => {
          listeners.delete(listener);
        };
      },
      advance: () => {
        index = (index + 1) % SLIDES.length;
        for (const listener of listeners) listener();
      },
    };
  });
  useEffect(() => {
    const timer = setInterval(() => {
      if (document.visibilityState === "hidden") return;
      clock.advance();
    }, SLIDE_INTERVAL_MS);
    return () => clearInterval(timer);
  }, [clock]);
  return clock;
}

function useSlide(clock: CarouselClock): number {
  return useSyncExternalStore(clock.subscribe, clock.current);
}

export function LoginCarouselSlides({ clock }: { clock: CarouselClock }) {
  const index = useSlide(clock);
  return (
    <>
      {SLIDES.map((slide, i) => (
        <img
          key={slide.caption}
          src={slide.picture}
          alt={slide.caption}
          className="absolute inset-0 h-full w-full object-cover transition-opacity duration-1000 motion-reduce:transition-none"
          style={{ opacity: i === index ? 1 : 0, transitionTimingFunction: FADE_STEPS }}
          aria-hidden={i === index ? undefined : true}
        />
      ))}
    </>
  );
}

function TricolourFlag() {
  return (
    <span
      className="relative inline-flex animate-pulse flex-col overflow-hidden rounded-sm align-middle motion-reduce:animate-none"
      style={{ animationTimingFunction: PULSE_STEPS }}
    >
      <span className="block h-1.5 w-6 bg-orange-500" />
      <span className="flex h-1.5 w-6 items-center justify-center bg-white">
        <span className="h-1 w-1 rounded-full bg-blue-700" />
      </span>
      <span className="block h-1.5 w-6 bg-green-600" />
      <span
        className="absolute -right-1 -top-1 h-2 w-2 animate-ping rounded-full bg-orange-400 motion-reduce:animate-none"
        style={{ animationTimingFunction: PING_STEPS }}
      />
    </span>
  );
}

export function SlideLines({ clock, layout }: { clock: CarouselClock; layout: "narrow" | "wide" }) {
  const index = useSlide(clock);
  const slide = SLIDES[index] ?? SLIDES[0];
  const size = layout === "wide" ? "text-4xl" : "text-xl";
  return (
    <div className={`font-bold leading-tight ${size}`} data-testid={`text-slide-${layout}`}>
      <div className="flex items-center gap-2">
        <span>{slide.lines[0]}</span>
        {index === 0 && <TricolourFlag />}
      </div>
      <div className="bg-gradient-to-r from-violet-300 to-pink-300 bg-clip-text text-transparent">
        {slide.lines[1]}
      </div>
    </div>
  );
}

export function SlideIndicator({ clock }: { clock: CarouselClock }) {
  const index = useSlide(clock);
  return (
    <div className="flex gap-2" aria-hidden="true">
      {SLIDES.map((slide, i) => (
        <span
          key={slide.caption}
          className="h-1 rounded-full bg-white/80 transition-all duration-300 motion-reduce:transition-none"
          style={{
            width: i === index ? 32 : 4,
            opacity: i === index ? 1 : 0.5,
            transitionTimingFunction: INDICATOR_STEPS,
          }}
        />
      ))}
    </div>
  );
}
