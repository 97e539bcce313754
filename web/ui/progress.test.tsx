// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { cleanup, render } from "@testing-library/react";
import { Progress } from "./progress";

describe("Progress", () => {
  afterEach(cleanup);

  it.each([
    [undefined, "translateX(-100%)"],
    [null, "translateX(-100%)"],
    [0, "translateX(-100%)"],
    [35, "translateX(-65%)"],
    [100, "translateX(-0%)"],
    // Out-of-range values are held to the bar's ends.
    [130, "translateX(-0%)"],
    [-5, "translateX(-100%)"],
    [Number.NaN, "translateX(-100%)"],
  ])("value %j shifts the indicator by %s", (value, transform) => {
    const { container } = render(<Progress value={value} />);
    const indicator = container.querySelector<HTMLElement>('[data-slot="progress-indicator"]');
    expect(indicator?.style.transform).toBe(transform);
  });
});
