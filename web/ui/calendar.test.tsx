// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { cleanup, render, screen } from "@testing-library/react";
import { Calendar } from "./calendar";

const december = new Date(2026, 11, 1);

function dayCell(label: string) {
  return screen.getAllByText(label).map((button) => button.closest("td")!);
}

describe("Calendar", () => {
  afterEach(cleanup);

  it("shows the days of neighbouring months unless told not to", () => {
    const { rerender } = render(<Calendar month={december} />);
    // 29 and 30 November lead into December 2026.
    expect(dayCell("30").map((td) => td.classList.contains("text-muted-foreground"))).toEqual([
      true,
      false,
    ]);
    rerender(<Calendar month={december} showOutsideDays={false} />);
    expect(dayCell("30")).toHaveLength(1);
  });

  it("marks the selected day and lets the caller replace a part's classes", () => {
    render(
      <Calendar
        mode="single"
        month={december}
        selected={new Date(2026, 11, 15)}
        classNames={{ selected: "picked" }}
      />,
    );
    const [cell] = dayCell("15");
    expect(cell?.classList.contains("picked")).toBe(true);
    expect(cell?.className).not.toContain("bg-primary");
  });
});
