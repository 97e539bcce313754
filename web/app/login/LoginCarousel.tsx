import { useEffect, useLayoutEffect, useRef, useState } from "react";
import luxuryUrl from "@/assets/lounge-luxury.svg";
import nightUrl from "@/assets/lounge-night.svg";
import purpleUrl from "@/assets/lounge-purple.svg";
import { createBeat, prefersReducedMotion, scheduleSteps } from "./steppedMotion";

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
// does. The fades, the indicator and the flag's pulse and ping therefore move
// in a few visible steps, each still spanning its full time, and timers take
// the steps (steppedMotion.ts): between them the page sleeps.
// The fade and the indicator take their first step with the slide change,
// which repaints the pictures anyway, and their last at the end: the fade a
// third, two thirds, all of the new picture at 0, 500 and 1000 ms; the
// indicator's bars a third, two thirds and all of the way at 0, 150 and
// 300 ms.
export const FADE_MS = 1000;
export const FADE_STEPS = 3;
export const INDICATOR_MS = 300;
export const INDICATOR_STEPS = 3;
// The pulse (opacity to 0.5 and back over 2 s) and the ping (growing to twice
// its size while it fades, then starting again, every 2 s) change on one
// 500 ms beat, so they share their frames.
export const FLAG_BEAT_MS = 500;
/** The flag's opacity on each beat of the 2 s pulse. */
export const PULSE_OPACITY = [1, 0.75, 0.5, 0.75] as const;
/** The ping's scale and opacity on each beat of its 2 s round. */
export const PING_FRAMES = [
  { scale: 1, opacity: 1 },
  { scale: 4 / 3, opacity: 2 / 3 },
  { scale: 5 / 3, opacity: 1 / 3 },
  { scale: 2, opacity: 0 },
] as const;

const flagBeat = createBeat(FLAG_BEAT_MS);

/**
 * Where the carousel stands: the slide shown, and how far the change to it
 * has come, for the pictures' fade and for the indicator (0 to 1; 1 once
 * done). A new object on every change.
 */
export interface CarouselState {
  index: number;
  fade: number;
  grown: number;
}

/**
 * The carousel's slide, shared by both layouts. Only the parts that show the
 * slide follow it: a slide change repaints the pictures, the lines and the
 * indicator, not the form beside them.
 */
export interface CarouselClock {
  current: () => CarouselState;
  subscribe: (listener: () => void) => () => void;
}

/** The page's carousel clock: advances every 5 s while the page is shown and the window is visible. */
export function useCarousel(): CarouselClock {
  const [clock] = useState(() => {
    let state: CarouselState = { index: 0, fade: 1, grown: 1 };
    const listeners = new Set<() => void>();
    const cancels: Array<() => void> = [];
    const set = (change: Partial<CarouselState>) => {
      state = { ...state, ...change };
      for (const listener of [...listeners]) listener();
    };
    const stopSteps = () => {
      for (const cancel of cancels.splice(0)) cancel();
    };
    return {
      current: () => state,
      subscribe: (listener: () => void) => {
        listeners.add(listener);
        return () => {
          listeners.delete(listener);
        };
      },
      advance: () => {
        stopSteps();
        const index = (state.index + 1) % SLIDES.length;
        if (prefersReducedMotion()) {
          set({ index, fade: 1, grown: 1 });
          return;
        }
        // The slide changes in the frame of the first steps.
        state = { ...state, index, grown: 0 };
        cancels.push(scheduleSteps(FADE_STEPS, FADE_MS, (fade) => set({ fade }), true));
        cancels.push(scheduleSteps(INDICATOR_STEPS, INDICATOR_MS, (grown) => set({ grown }), true));
      },
      stop: stopSteps,
    };
  });
  useEffect(() => {
    const timer = setInterval(() => {
      if (document.visibilityState === "hidden") return;
      clock.advance();
    }, SLIDE_INTERVAL_MS);
    return () => {
      clearInterval(timer);
      clock.stop();
    };
  }, [clock]);
  return clock;
}

/**
 * Calls `paint` with where the carousel stands before the first paint and on
 * every change after. A slide change and the fade and indicator steps set
 * their elements' text, attributes and styles themselves, as the flag's beat
 * does: nothing renders again while the page sits still, so each change runs
 * little script and leaves the script engine nothing new to compile.
 */
function useCarouselPaint(clock: CarouselClock, paint: (state: CarouselState) => void) {
  const latest = useRef(paint);
  useLayoutEffect(() => {
    latest.current = paint;
  });
  useLayoutEffect(() => {
    const update = () => latest.current(clock.current());
    update();
    return clock.subscribe(update);
  }, [clock]);
}

/** The slide shown before `index`: the slides only ever move forward by one. */
function previousOf(index: number): number {
  return (index + SLIDES.length - 1) % SLIDES.length;
}

/** How much of slide `i` shows while the change to `index` has come `progress` of the way. */
function shareOf(i: number, index: number, progress: number): number {
  if (i === index) return progress;
  return i === previousOf(index) ? 1 - progress : 0;
}

/** The slide shown when a component first renders: later slides are painted, not rendered. */
function useFirstIndex(clock: CarouselClock): number {
  const [index] = useState(() => clock.current().index);
  return index;
}

export function LoginCarouselSlides({ clock }: { clock: CarouselClock }) {
  const index = useFirstIndex(clock);
  const pictures = useRef<Array<HTMLImageElement | null>>([]);
  useCarouselPaint(clock, (state) => {
    pictures.current.forEach((picture, i) => {
      if (!picture) return;
      picture.style.opacity = String(shareOf(i, state.index, state.fade));
      if (i === state.index) picture.removeAttribute("aria-hidden");
      else picture.setAttribute("aria-hidden", "true");
    });
  });
  return (
    <>
      {SLIDES.map((slide, i) => (
        <img
          key={slide.caption}
          ref={(element) => {
            pictures.current[i] = element;
          }}
          src={slide.picture}
          alt={slide.caption}
          className="absolute inset-0 h-full w-full object-cover"
          aria-hidden={i === index ? undefined : true}
        />
      ))}
    </>
  );
}

/** The first slide's flag: shown, and pulsing, only while that slide is. */
function TricolourFlag({ clock }: { clock: CarouselClock }) {
  const flag = useRef<HTMLSpanElement>(null);
  const dot = useRef<HTMLSpanElement>(null);
  const stopBeat = useRef<(() => void) | null>(null);
  useCarouselPaint(clock, (state) => {
    const shown = state.index === 0;
    if (flag.current) flag.current.style.display = shown ? "" : "none";
    if (!shown) {
      stopBeat.current?.();
      stopBeat.current = null;
      return;
    }
    stopBeat.current ??= flagBeat.subscribe((beat) => {
      const ping = PING_FRAMES[beat % PING_FRAMES.length] ?? PING_FRAMES[0];
      if (flag.current) {
        flag.current.style.opacity = String(PULSE_OPACITY[beat % PULSE_OPACITY.length] ?? 1);
      }
      if (dot.current) {
        dot.current.style.opacity = String(ping.opacity);
        dot.current.style.transform = ping.scale === 1 ? "" : `scale(${ping.scale})`;
      }
    });
  });
  useEffect(
    () => () => {
      stopBeat.current?.();
      stopBeat.current = null;
    },
    [],
  );
  return (
    <span
      ref={flag}
      data-testid="flag-tricolour"
      className="relative inline-flex flex-col overflow-hidden rounded-sm align-middle"
    >
      <span className="block h-1.5 w-6 bg-orange-500" />
      <span className="flex h-1.5 w-6 items-center justify-center bg-white">
        <span className="h-1 w-1 rounded-full bg-blue-700" />
      </span>
      <span className="block h-1.5 w-6 bg-green-600" />
      <span ref={dot} className="absolute -right-1 -top-1 h-2 w-2 rounded-full bg-orange-400" />
    </span>
  );
}

export function SlideLines({ clock, layout }: { clock: CarouselClock; layout: "narrow" | "wide" }) {
  const index = useFirstIndex(clock);
  const first = useRef<HTMLSpanElement>(null);
  const second = useRef<HTMLDivElement>(null);
  useCarouselPaint(clock, (state) => {
    const slide = SLIDES[state.index] ?? SLIDES[0];
    if (first.current && first.current.textContent !== slide.lines[0]) {
      first.current.textContent = slide.lines[0];
    }
    if (second.current && second.current.textContent !== slide.lines[1]) {
      second.current.textContent = slide.lines[1];
    }
  });
  const slide = SLIDES[index] ?? SLIDES[0];
  const size = layout === "wide" ? "text-4xl" : "text-xl";
  return (
    <div className={`font-bold leading-tight ${size}`} data-testid={`text-slide-${layout}`}>
      <div className="flex items-center gap-2">
        <span ref={first}>{slide.lines[0]}</span>
        <TricolourFlag clock={clock} />
      </div>
      <div
        ref={second}
        className="bg-gradient-to-r from-violet-300 to-pink-300 bg-clip-text text-transparent"
      >
        {slide.lines[1]}
      </div>
    </div>
  );
}

export function SlideIndicator({ clock }: { clock: CarouselClock }) {
  const bars = useRef<Array<HTMLSpanElement | null>>([]);
  useCarouselPaint(clock, (state) => {
    bars.current.forEach((bar, i) => {
      if (!bar) return;
      const share = shareOf(i, state.index, state.grown);
      bar.style.width = `${4 + 28 * share}px`;
      bar.style.opacity = String(0.5 + 0.5 * share);
    });
  });
  return (
    <div className="flex gap-2" aria-hidden="true">
      {SLIDES.map((slide, i) => (
        <span
          key={slide.caption}
          ref={(element) => {
            bars.current[i] = element;
          }}
          className="h-1 rounded-full bg-white/80"
        />
      ))}
    </div>
  );
}
