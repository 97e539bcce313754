// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { cleanup, render, screen } from "@testing-library/react";
import { createRef } from "react";
import { Card } from "./card";

describe("Card", () => {
  afterEach(cleanup);

  it.each([
    [undefined, true],
    ["p-4", true],
    ["shape-diagonal-rounded", false],
  ])("with class %j has the 16 px radius: %j", (className, rounded) => {
    render(<Card data-testid="card" className={className} />);
    const classes = screen.getByTestId("card").classList;
    expect(classes.contains("glass-card")).toBe(true);
    expect(classes.contains("rounded-2xl")).toBe(rounded);
  });

  it("passes the reference and other properties through to its element", () => {
    const ref = createRef<HTMLDivElement>();
    render(
      <Card ref={ref} id="summary" aria-label="Summary">
        body
      </Card>,
    );
    expect(ref.current?.id).toBe("summary");
    expect(ref.current?.getAttribute("aria-label")).toBe("Summary");
  });
});
