// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { TimeSelect12h } from "./TimeSelect12h";
import { WeeklyScheduleEditor } from "./WeeklyScheduleEditor";
import { createScheduleGroup, defaultScheduleGroups, type ScheduleGroup } from "./openingHours";

afterEach(cleanup);

/** The editor with an owner that keeps the list, as the pages do. */
function Owner({
  initial,
  onChange,
}: {
  initial: ScheduleGroup[];
  onChange?: (groups: ScheduleGroup[]) => void;
}) {
  const [groups, setGroups] = useState(initial);
  return (
    <WeeklyScheduleEditor
      groups={groups}
      onChange={(next) => {
        onChange?.(next);
        setGroups(next);
      }}
    />
  );
}

const card = (position: number) => screen.getByRole("region", { name: `Schedule ${position}` });
const status = () => screen.getByRole("status").textContent;

describe("WeeklyScheduleEditor", () => {
  it("moves a day pressed on another card, keeping week order", () => {
    const changes = vi.fn();
    render(<Owner initial={defaultScheduleGroups()} onChange={changes} />);
    expect(within(card(1)).getByText("Mon–Thu · 9:00 AM – 2:00 AM")).toBeTruthy();

    fireEvent.click(within(card(1)).getByRole("button", { name: "Friday" }));

    expect(within(card(1)).getByText("Mon–Fri · 9:00 AM – 2:00 AM")).toBeTruthy();
    expect(within(card(2)).getByText("Sat–Sun · 9:00 AM – 2:00 AM")).toBeTruthy();
    expect(
      within(card(1)).getByRole("button", { name: "Friday" }).getAttribute("aria-pressed"),
    ).toBe("true");
    expect(
      within(card(2)).getByRole("button", { name: "Friday" }).getAttribute("aria-pressed"),
    ).toBe("false");
    const [groups] = changes.mock.calls[0] as [ScheduleGroup[]];
    expect(groups.map((g) => g.days)).toEqual([
      ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday"],
      ["Saturday", "Sunday"],
    ]);
    expect(status()).toBe("All seven days have one clear schedule.");

    // Pressing a day the card holds takes it off that card only.
    fireEvent.click(within(card(2)).getByRole("button", { name: "Sunday" }));
    expect(status()).toBe(
      "Still to assign: Sun. Add them to a schedule or create a closed schedule for them.",
    );
  });

  it("removing the last card leaves one empty card with the same id", () => {
    const changes = vi.fn();
    render(<Owner initial={defaultScheduleGroups()} onChange={changes} />);
    fireEvent.click(screen.getByRole("button", { name: "Remove schedule 2" }));
    fireEvent.click(screen.getByRole("button", { name: "Remove schedule 1" }));

    expect(screen.queryByRole("region", { name: "Schedule 2" })).toBeNull();
    expect(within(card(1)).getByText("Choose the days for this schedule")).toBeTruthy();
    expect(status()).toBe(
      "Still to assign: Mon, Tue, Wed, Thu, Fri, Sat, Sun. Add them to a schedule or create a closed schedule for them.",
    );
    expect(changes.mock.lastCall?.[0]).toEqual([
      { id: "schedule-weekdays", days: [], mode: "custom", openTime: "09:00", closeTime: "02:00" },
    ]);
  });

  it("adds cards, switches modes and shows the first rule a complete schedule breaks", () => {
    const changes = vi.fn();
    render(<Owner initial={defaultScheduleGroups()} onChange={changes} />);
    fireEvent.click(screen.getByRole("button", { name: "Add another schedule" }));
    expect(within(card(3)).getByText("Choose the days for this schedule")).toBeTruthy();
    expect(status()).toBe("Remove empty schedule groups or select days for them.");
    expect((changes.mock.lastCall?.[0] as ScheduleGroup[])[2]?.id).toMatch(/^schedule-\d+$/);

    fireEvent.click(within(card(3)).getByRole("button", { name: "Sunday" }));
    fireEvent.change(within(card(3)).getByLabelText("Open-hour type"), {
      target: { value: "closed" },
    });
    expect(within(card(3)).getByText("Sunday · Closed")).toBeTruthy();
    expect(within(card(3)).getByText("Customers will see this day as closed")).toBeTruthy();
    expect(within(card(3)).queryByRole("button", { name: "Opens time" })).toBeNull();
    // The times stay when the mode changes.
    expect((changes.mock.lastCall?.[0] as ScheduleGroup[])[2]).toMatchObject({
      mode: "closed",
      openTime: "09:00",
      closeTime: "02:00",
    });

    fireEvent.change(within(card(2)).getByLabelText("Open-hour type"), {
      target: { value: "open24" },
    });
    expect(within(card(2)).getByText("Fri–Sat · Open 24 hours")).toBeTruthy();
    expect(within(card(2)).getByText("Open all day and night")).toBeTruthy();
  });

  it("keys cards by position, so repeated ids still show every card", () => {
    const twin = (days: ScheduleGroup["days"]) => createScheduleGroup({ days }, "schedule-1");
    render(<Owner initial={[twin(["Monday"]), twin(["Tuesday"])]} />);
    fireEvent.click(within(card(2)).getByRole("button", { name: "Wednesday" }));
    expect(within(card(1)).getByText("Monday · 9:00 AM – 2:00 AM")).toBeTruthy();
    expect(within(card(2)).getByText("Tue–Wed · 9:00 AM – 2:00 AM")).toBeTruthy();
  });

  it("disables every control", () => {
    render(<WeeklyScheduleEditor groups={defaultScheduleGroups()} onChange={() => {}} disabled />);
    for (const button of screen.getAllByRole("button")) {
      expect((button as HTMLButtonElement).disabled).toBe(true);
    }
    for (const select of screen.getAllByLabelText("Open-hour type")) {
      expect((select as HTMLSelectElement).disabled).toBe(true);
    }
  });

  it("edits a card's times through its pickers", () => {
    const changes = vi.fn();
    render(<Owner initial={defaultScheduleGroups()} onChange={changes} />);
    fireEvent.click(within(card(2)).getByRole("button", { name: "Closes time" }));
    const hours = within(card(2)).getByRole("listbox", { name: "Closes hour" });
    fireEvent.click(within(hours).getByRole("option", { name: "11" }));
    expect((changes.mock.lastCall?.[0] as ScheduleGroup[])[1]?.closeTime).toBe("11:00");
    expect(within(card(2)).getByText("Fri–Sun · 9:00 AM – 11:00 AM")).toBeTruthy();
  });
});

function Picker({ initial, onChange }: { initial: string; onChange: (value: string) => void }) {
  const [value, setValue] = useState(initial);
  return (
    <div>
      <TimeSelect12h
        label="Opens"
        value={value}
        onChange={(next) => {
          onChange(next);
          setValue(next);
        }}
      />
      <p>outside</p>
    </div>
  );
}

describe("TimeSelect12h", () => {
  const button = () => screen.getByRole("button", { name: "Opens time" });
  const isOpen = () => screen.queryByRole("group", { name: "Opens time options" }) !== null;
  const list = (part: string) => screen.getByRole("listbox", { name: `Opens ${part}` });

  it("shows the time in 12-hour form and opens from the keyboard", () => {
    render(<Picker initial="21:05" onChange={() => {}} />);
    expect(button().textContent).toBe("9:05 PM▾");
    expect(button().getAttribute("aria-expanded")).toBe("false");
    for (const key of ["ArrowDown", "Enter", " "]) {
      fireEvent.keyDown(button(), { key });
      expect(isOpen()).toBe(true);
      fireEvent.keyDown(button(), { key: "Escape" });
      expect(isOpen()).toBe(false);
    }
    fireEvent.click(button());
    expect(button().getAttribute("aria-expanded")).toBe("true");
    expect(screen.getByText("Select opens")).toBeTruthy();
    expect(screen.getByText("Use Tab and arrow keys to adjust")).toBeTruthy();
    expect(
      within(list("hour")).getByRole("option", { name: "9" }).getAttribute("aria-selected"),
    ).toBe("true");
    fireEvent.click(screen.getByRole("button", { name: "Close time picker" }));
    expect(isOpen()).toBe(false);
  });

  it("hands over each choice at once and stays open", () => {
    const changes = vi.fn();
    render(<Picker initial="09:30" onChange={changes} />);
    fireEvent.click(button());
    fireEvent.click(within(list("hour")).getByRole("option", { name: "12" }));
    expect(changes).toHaveBeenLastCalledWith("00:30");
    fireEvent.click(within(list("period")).getByRole("option", { name: "PM" }));
    expect(changes).toHaveBeenLastCalledWith("12:30");
    fireEvent.click(within(list("minute")).getByRole("option", { name: "05" }));
    expect(changes).toHaveBeenLastCalledWith("12:05");
    expect(isOpen()).toBe(true);
  });

  it.each([
    ["minute", "00", "ArrowUp", "09:59"],
    ["minute", "00", "ArrowLeft", "09:59"],
    ["minute", "00", "ArrowDown", "09:01"],
    ["hour", "12", "ArrowRight", "01:00"],
    ["hour", "9", "ArrowDown", "10:00"],
    ["period", "AM", "ArrowUp", "21:00"],
  ])("on %s %s, %s wraps through the choices", (part, option, key, expected) => {
    const changes = vi.fn();
    render(<Picker initial="09:00" onChange={changes} />);
    fireEvent.click(button());
    fireEvent.keyDown(within(list(part)).getByRole("option", { name: option }), { key });
    expect(changes).toHaveBeenCalledWith(expected);
  });

  it("closes on a mouse press outside but not inside", () => {
    render(<Picker initial="09:00" onChange={() => {}} />);
    fireEvent.click(button());
    fireEvent.mouseDown(within(list("hour")).getByRole("option", { name: "3" }));
    expect(isOpen()).toBe(true);
    act(() => {
      fireEvent.mouseDown(screen.getByText("outside"));
    });
    expect(isOpen()).toBe(false);
  });
});
