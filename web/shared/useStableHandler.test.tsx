// @vitest-environment jsdom
import { act, cleanup, render } from "@testing-library/react";
import { memo, useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { useStableHandler } from "./useStableHandler";

afterEach(cleanup);

describe("useStableHandler", () => {
  it("keeps one function across renders that calls the handler of the latest render", () => {
    const seen: number[] = [];
    const childRenders = vi.fn();
    const Child = memo(function Child({ onPress }: { onPress: () => void }) {
      childRenders();
      return (
        <button type="button" onClick={onPress}>
          press
        </button>
      );
    });
    let bump = () => {};
    function Parent() {
      const [count, setCount] = useState(0);
      bump = () => setCount((c) => c + 1);
      const onPress = useStableHandler(() => seen.push(count));
      return <Child onPress={onPress} />;
    }
    const view = render(<Parent />);
    act(() => bump());
    act(() => bump());
    act(() => view.getByRole("button").click());
    expect(seen).toEqual([2]);
    expect(childRenders).toHaveBeenCalledTimes(1);
  });
});
