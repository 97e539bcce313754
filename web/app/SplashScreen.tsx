import { useEffect, useRef, useState } from "react";
import logoUrl from "@/assets/korvinel-logo.svg";
import splashPictureUrl from "@/assets/lounge-night.svg";

export const SPLASH_REVEAL_DELAY_MS = 300;
export const SPLASH_TICK_MS = 25;
export const SPLASH_STEP = 2;
export const SPLASH_FINISH_DELAY_MS = 500;

/**
 * The start screen. The percentage rises by 2 every 25 ms; the first tick that
 * finds 100 stops and calls the latest onComplete 500 ms later (about 1.78 s
 * after mounting).
 */
export function SplashScreen({ onComplete }: { onComplete: () => void }) {
  const [progress, setProgress] = useState(0);
  const [revealed, setRevealed] = useState(false);
  const latestOnComplete = useRef(onComplete);
  useEffect(() => {
    latestOnComplete.current = onComplete;
  }, [onComplete]);

  useEffect(() => {
    const reveal = setTimeout(() => setRevealed(true), SPLASH_REVEAL_DELAY_MS);
    // The percentage follows the time since mounting (2 per 25 ms), so a busy
    // computer that delays some ticks does not stretch the splash.
    const mountedAt = Date.now();
    let shown = 0;
    let finish: ReturnType<typeof setTimeout> | undefined;
    const ticker = setInterval(() => {
      if (shown >= 100) {
        clearInterval(ticker);
        finish = setTimeout(() => latestOnComplete.current(), SPLASH_FINISH_DELAY_MS);
        return;
      }
      const elapsedTicks = Math.floor((Date.now() - mountedAt) / SPLASH_TICK_MS);
      shown = Math.min(100, Math.max(shown + SPLASH_STEP, elapsedTicks * SPLASH_STEP));
      setProgress(shown);
    }, SPLASH_TICK_MS);
    return () => {
      clearTimeout(reveal);
      clearInterval(ticker);
      if (finish !== undefined) clearTimeout(finish);
    };
  }, []);

  const appear = (delayMs: number, from: string) => ({
    transition: `opacity 1500ms ease-out ${delayMs}ms, transform 1500ms ease-out ${delayMs}ms`,
    opacity: revealed ? 1 : 0,
    transform: revealed ? "none" : from,
  });

  return (
    <div
      data-testid="screen-splash"
      className="fixed inset-0 z-50 flex items-center justify-center overflow-hidden bg-white dark:bg-gray-100"
    >
      <div
        aria-hidden="true"
        className="korvinel-splash-pan absolute inset-y-0 left-0 w-[200%] opacity-20"
        style={{
          backgroundImage: `url("${splashPictureUrl}")`,
          backgroundRepeat: "repeat-x",
          backgroundSize: "auto 100%",
          animation: "korvinel-splash-pan 30s linear infinite",
        }}
      />
      <div
        aria-hidden="true"
        className="absolute inset-y-0 left-0 w-[200%] opacity-15"
        style={{
          backgroundImage: `url("${splashPictureUrl}")`,
          backgroundRepeat: "repeat-x",
          backgroundSize: "auto 100%",
          animation: "korvinel-splash-pan 40s linear infinite",
        }}
      />
      <style>{`@keyframes korvinel-splash-pan { from { transform: translateX(0); } to { transform: translateX(-50%); } }
@keyframes korvinel-splash-shimmer { from { transform: translateX(-100%); } to { transform: translateX(300%); } }`}</style>
      <div className="relative flex flex-col items-center gap-8">
        <img
          src={logoUrl}
          alt="Korvinel Gaming Logo"
          data-testid="img-splash-logo"
          className="h-48 w-48 drop-shadow-2xl md:h-64 md:w-64 lg:h-80 lg:w-80"
          style={appear(0, "scale(0.75)")}
        />
        <div className="text-center" style={appear(300, "translateY(16px)")}>
          <h1 className="bg-gradient-to-r from-violet-600 via-purple-600 to-fuchsia-600 bg-clip-text text-4xl font-black text-transparent md:text-5xl">
            KORVINEL GAMING
          </h1>
          <p className="mt-2 text-gray-600">Ultimate Gaming Experience</p>
        </div>
        <div className="w-80 md:w-96" style={appear(500, "translateY(16px)")}>
          <div className="relative h-3 overflow-hidden rounded-full bg-gray-200">
            <div
              className="relative h-full overflow-hidden rounded-full bg-gradient-to-r from-violet-500 to-purple-600 transition-all duration-300"
              style={{ width: `${progress}%` }}
            >
              <div
                className="absolute inset-y-0 left-0 w-1/3 bg-white/40"
                style={{ animation: "korvinel-splash-shimmer 2s linear infinite" }}
              />
            </div>
          </div>
          <div className="mt-2 flex justify-between text-sm text-gray-600">
            <span>Loading Experience</span>
            <span data-testid="text-splash-progress">{progress}%</span>
          </div>
        </div>
      </div>
    </div>
  );
}
