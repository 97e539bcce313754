// @vitest-environment jsdom
import { act, cleanup, render } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { useProgressiveList } from "./useProgressiveList";

let observed: ((entries: { isIntersecting: boolean }[]) => void)[] = [];

class FakeObserver {
  constructor(private readonly callback: (entries: { isIntersecting: boolean }[]) => void) {}
  observe() {
    observed.push(this.callback);
  }
  disconnect() {
    observed = observed.filter((c) => c !== this.callback);
  }
}

function List({ items }: { items: number[] }) {
  const { shown, markerRef, hasMore } = useProgressiveList(items, 3, 2);
  return (
    <div>
      <span data-testid="count">{shown.length}</span>
      {hasMore && <span ref={markerRef as React.Ref<HTMLSpanElement>} />}
    </div>
  );
}

const range = (n: number) => Array.from({ length: n }, (_, i) => i);

describe("progressive list", () => {
  afterEach(() => {
    cleanup();
    vi.unstubAllGlobals();
    observed = [];
  });

  it("draws the first slice, grows when the marker nears, and starts again for a new list", () => {
    vi.stubGlobal("IntersectionObserver", FakeObserver);
    const first = range(6);
    const view = render(<List items={first} />);
    const count = () => view.getByTestId("count").textContent;
    expect(count()).toBe("3");
    act(() => observed.at(-1)!([{ isIntersecting: true }]));
    expect(count()).toBe("5");
    act(() => observed.at(-1)!([{ isIntersecting: true }]));
    expect(count()).toBe("6");
    expect(observed).toHaveLength(0);
    view.rerender(<List items={range(10)} />);
    expect(count()).toBe("3");
  });

  it("shows short lists whole without watching anything", () => {
    vi.stubGlobal("IntersectionObserver", FakeObserver);
    const view = render(<List items={range(2)} />);
    expect(view.getByTestId("count").textContent).toBe("2");
    expect(observed).toHaveLength(0);
  });
});
