import { useCallback, useRef } from "react";

export type SoundCue = "success" | "error" | "warning" | "info" | "timer";

interface Tone {
  frequency: number;
  durationS: number;
  offsetMs: number;
  wave: OscillatorType;
}

const tone = (
  frequency: number,
  durationS: number,
  offsetMs: number,
  wave: OscillatorType,
): Tone => ({
  frequency,
  durationS,
  offsetMs,
  wave,
});

export const SOUND_CUES: Record<SoundCue, readonly Tone[]> = {
  success: [tone(523.25, 0.1, 0, "sine"), tone(659.25, 0.15, 100, "sine")],
  error: [tone(493.88, 0.1, 0, "square"), tone(329.63, 0.2, 100, "square")],
  warning: [tone(880, 0.1, 0, "sine"), tone(880, 0.1, 150, "sine")],
  info: [tone(523.25, 0.15, 0, "sine")],
  timer: [
    tone(1046.5, 0.2, 0, "sine"),
    tone(1046.5, 0.2, 250, "sine"),
    tone(1046.5, 0.2, 500, "sine"),
  ],
};

type AudioContextConstructor = new () => AudioContext;

function audioContextClass(): AudioContextConstructor | undefined {
  if (typeof window === "undefined") return undefined;
  if (typeof AudioContext !== "undefined") return AudioContext;
  return (window as Window & { webkitAudioContext?: AudioContextConstructor }).webkitAudioContext;
}

function playTone(context: AudioContext, { frequency, durationS, wave }: Tone): void {
  const oscillator = context.createOscillator();
  const gain = context.createGain();
  oscillator.type = wave;
  oscillator.frequency.value = frequency;
  oscillator.connect(gain);
  gain.connect(context.destination);
  const start = context.currentTime;
  gain.gain.setValueAtTime(0.3, start);
  gain.gain.exponentialRampToValueAtTime(0.01, start + durationS);
  oscillator.start(start);
  oscillator.stop(start + durationS);
}

/**
 * Generated sound cues. The audio context is created on the first cue (a
 * context made before any user gesture starts suspended) and resumed whenever
 * the web view has suspended it.
 */
export function useSound(): { playSound: (cue: SoundCue | string) => void } {
  const contextRef = useRef<AudioContext | null>(null);

  const playSound = useCallback((cue: SoundCue | string) => {
    const tones = (SOUND_CUES as Record<string, readonly Tone[] | undefined>)[cue];
    if (!tones) return;
    try {
      if (!contextRef.current) {
        const Context = audioContextClass();
        if (!Context) return;
        contextRef.current = new Context();
      }
      const context = contextRef.current;
      if (context.state === "suspended") {
        void context
          .resume()
          .catch((error: unknown) => console.warn("Could not resume audio:", error));
      }
      for (const entry of tones) {
        if (entry.offsetMs === 0) playTone(context, entry);
        else setTimeout(() => playTone(context, entry), entry.offsetMs);
      }
    } catch (error) {
      console.warn("Could not play sound cue:", error);
    }
  }, []);

  return { playSound };
}
