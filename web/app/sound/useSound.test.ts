// @vitest-environment jsdom
import { act, cleanup, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useSound } from "./useSound";

interface Tone {
  frequency: number;
  type: string;
  startedAt: number;
  stoppedAt: number;
}

const tones: Tone[] = [];
const contexts: FakeAudioContext[] = [];

class FakeAudioContext {
  state: AudioContextState = "suspended";
  currentTime = 0;
  destination = {};
  resume = vi.fn(async () => {
    this.state = "running";
  });
  constructor() {
    contexts.push(this);
  }
  createOscillator() {
    const tone: Tone = { frequency: 0, type: "", startedAt: NaN, stoppedAt: NaN };
    tones.push(tone);
    // eslint-disable-next-line @typescript-eslint/no-this-alias
    const context = this;
    return {
      set type(value: string) {
        tone.type = value;
      },
      frequency: {
        set value(v: number) {
          tone.frequency = v;
        },
      },
      connect: () => {},
      start: () => {
        tone.startedAt = context.currentTime;
      },
      stop: (at: number) => {
        tone.stoppedAt = at;
      },
    };
  }
  createGain() {
    return {
      connect: () => {},
      gain: { setValueAtTime: vi.fn(), exponentialRampToValueAtTime: vi.fn() },
    };
  }
}

beforeEach(() => {
  vi.useFakeTimers();
  tones.length = 0;
  contexts.length = 0;
  vi.stubGlobal("AudioContext", FakeAudioContext);
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe("useSound", () => {
  it("creates the audio context on the first cue, resumes it and reuses it", () => {
    const { result } = renderHook(() => useSound());
    expect(contexts).toHaveLength(0);
    act(() => result.current.playSound("info"));
    expect(contexts).toHaveLength(1);
    expect(contexts[0]?.resume).toHaveBeenCalledTimes(1);
    act(() => result.current.playSound("success"));
    expect(contexts).toHaveLength(1);
    expect(contexts[0]?.resume).toHaveBeenCalledTimes(1);
  });

  it("plays the timer cue as three 0.2 s beeps 250 ms apart", () => {
    const { result } = renderHook(() => useSound());
    act(() => result.current.playSound("timer"));
    const context = contexts[0]!;
    // The later beeps start from timers; move the audio clock with them.
    for (const at of [250, 500]) {
      context.currentTime = at / 1000;
      act(() => {
        vi.advanceTimersByTime(250);
      });
    }
    expect(
      tones.map((t) => [t.frequency, t.type, t.startedAt, +(t.stoppedAt - t.startedAt).toFixed(3)]),
    ).toEqual([
      [1046.5, "sine", 0, 0.2],
      [1046.5, "sine", 0.25, 0.2],
      [1046.5, "sine", 0.5, 0.2],
    ]);
  });

  it("plays nothing for an unknown cue", () => {
    const { result } = renderHook(() => useSound());
    act(() => result.current.playSound("fanfare"));
    vi.advanceTimersByTime(1000);
    expect(tones).toEqual([]);
  });
});
