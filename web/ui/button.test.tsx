// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { cleanup, render, screen } from "@testing-library/react";
import { createRef } from "react";
import { Button, buttonVariants } from "./button";

describe("Button", () => {
  afterEach(cleanup);

  it("with asChild renders the link itself carrying the button classes", () => {
    render(
      <Button asChild variant="outline">
        <a href="/home">Home</a>
      </Button>,
    );
    const link = screen.getByRole("link", { name: "Home" });
    expect(link.tagName).toBe("A");
    expect(screen.queryByRole("button")).toBeNull();
    expect(link.className).toBe(buttonVariants({ variant: "outline" }));
  });

  it("puts the caller's classes last so they win", () => {
    render(
      <Button size="sm" className="rounded-full px-1">
        Go
      </Button>,
    );
    const classes = screen.getByRole("button").className.split(" ");
    expect(classes).toContain("rounded-full");
    expect(classes).toContain("px-1");
    expect(classes).not.toContain("rounded-lg");
    expect(classes).not.toContain("rounded-md");
    expect(classes).not.toContain("px-3");
  });

  it("passes the reference and native properties through", () => {
    const ref = createRef<HTMLButtonElement>();
    render(<Button ref={ref} type="submit" disabled data-testid="save" />);
    expect(ref.current).toBe(screen.getByTestId("save"));
    expect(ref.current?.type).toBe("submit");
    expect(ref.current?.disabled).toBe(true);
  });
});
