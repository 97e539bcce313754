// @vitest-environment jsdom
import { act, cleanup, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { CafeNameAnswer } from "./cafeNameCheck";
import { LIVE_CHECK_DELAY_MS, useCafeNameLiveCheck } from "./useCafeNameLiveCheck";

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

/** A directory whose answers the test gives, one request at a time. */
function directory() {
  const asked: string[] = [];
  const pending: ((answer: CafeNameAnswer) => void)[] = [];
  const check = (name: string) => {
    asked.push(name);
    return new Promise<CafeNameAnswer>((resolve) => pending.push(resolve));
  };
  const answer = async (reply: CafeNameAnswer) => {
    await act(async () => pending.shift()!(reply));
  };
  return { asked, check, answer };
}

function typed(check: (name: string) => Promise<CafeNameAnswer>, first: string) {
  return renderHook(({ name }) => useCafeNameLiveCheck(name, true, check, true), {
    initialProps: { name: first },
  });
}

const wait = (ms: number) => act(() => void vi.advanceTimersByTime(ms));

describe("the café name's live check", () => {
  it("waits for two characters, then asks once 450 ms after the last change", async () => {
    const dir = directory();
    const hook = typed(dir.check, "P");
    await wait(LIVE_CHECK_DELAY_MS * 2);
    expect(hook.result.current.status).toBe("idle");
    hook.rerender({ name: "Pi" });
    expect(hook.result.current.status).toBe("searching");
    await wait(LIVE_CHECK_DELAY_MS - 50);
    hook.rerender({ name: "Pix" });
    await wait(LIVE_CHECK_DELAY_MS - 1);
    expect(dir.asked).toEqual([]);
    await wait(1);
    expect(dir.asked).toEqual(["Pix"]);
    await dir.answer("available");
    expect(hook.result.current).toEqual({ status: "available", message: "Name available" });
  });

  it("reads searching after any change of the name, a name answered before and a space added included", async () => {
    const dir = directory();
    const hook = typed(dir.check, "Pixel");
    await wait(LIVE_CHECK_DELAY_MS);
    await dir.answer("taken");
    expect(hook.result.current.status).toBe("taken");

    for (const name of ["Pixels", "Pixel", "Pixel "]) {
      hook.rerender({ name });
      expect(hook.result.current.status).toBe("searching");
    }
    await wait(LIVE_CHECK_DELAY_MS);
    // The trimmed name is sent.
    expect(dir.asked).toEqual(["Pixel", "Pixel"]);
    await dir.answer("available");
    expect(hook.result.current.status).toBe("available");
  });

  it("drops an answer for a name that has changed since it was asked", async () => {
    const dir = directory();
    const hook = typed(dir.check, "Pixel");
    await wait(LIVE_CHECK_DELAY_MS);
    hook.rerender({ name: "Pixel Harbour" });
    await dir.answer("taken");
    expect(hook.result.current.status).toBe("searching");
    await wait(LIVE_CHECK_DELAY_MS);
    await dir.answer("available");
    expect(hook.result.current.status).toBe("available");
  });
});
