import { useEffect, useState } from "react";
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

// Animation frames are costly on a counter PC that paints in software, so the
// fades and the flag's pulse move in a few visible steps rather than one frame
// per display refresh; each step still spans the same time.
const FADE_STEPS = "steps(10)";
const PULSE_STEPS = "steps(10)";
const PING_STEPS = "steps(8)";
const INDICATOR_STEPS = "steps(4)";

/** The current slide; advances every 5 s while the page is shown and the window is visible. */
export function useCarousel(): number {
  const [index, setIndex] = useState(0);
  useEffect(() => {
    const timer = setInterval(() => {
      if (document.visibilityState === "hidden") return;
      setIndex((i) => (i + 1) % SLIDES.length);
    }, SLIDE_INTERVAL_MS);
    return () => clearInterval(timer);
  }, []);
  return index;
}

export function LoginCarouselSlides({ index }: { index: number }) {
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

export function SlideLines({ index, layout }: { index: number; layout: "narrow" | "wide" }) {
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

export function SlideIndicator({ index }: { index: number }) {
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
