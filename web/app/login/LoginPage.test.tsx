// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { getToasts } from "@/ui/toast-store";
import type { LoginResult } from "../auth/auth";
import type { AuthSession } from "../auth/session";
import { LoginPage } from "./LoginPage";

// The form logic of the sign-in page with a stand-in for the sign-in call;
// the real call is covered by the session tests and the end-to-end flows.

const user: AuthSession = {
  id: "u1",
  username: "ravi",
  role: "staff",
  onboardingCompleted: 1,
  profileImageUrl: null,
  twoStepComplete: true,
};

// jsdom has no layout; the check box measures itself with a ResizeObserver.
globalThis.ResizeObserver ??= class {
  observe() {}
  unobserve() {}
  disconnect() {}
} as unknown as typeof ResizeObserver;

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

/** The wide layout's form (both layouts share one state). */
function form() {
  const heading = screen.getAllByRole("heading", { name: /Login$/ })[1]!;
  return within(heading.closest("div.w-full") as HTMLElement);
}

async function submit(username: string, password: string) {
  const f = form();
  fireEvent.change(f.getByTestId("input-username"), { target: { value: username } });
  fireEvent.change(f.getByTestId("input-password"), { target: { value: password } });
  await act(async () => {
    fireEvent.click(f.getByTestId("button-login"));
  });
}

function lastToast() {
  const [newest] = getToasts();
  return { title: newest?.title, description: newest?.description, variant: newest?.variant };
}

function renderPage(signIn: (u: string, p: string) => Promise<LoginResult>) {
  const onLoginSuccess = vi.fn();
  render(<LoginPage onLoginSuccess={onLoginSuccess} signIn={signIn} />);
  fireEvent.click(form().getByTestId("checkbox-terms"));
  return onLoginSuccess;
}

describe("LoginPage", () => {
  it("passes the fields exactly as typed and hands the user over on success", async () => {
    const signIn = vi.fn(async () => ({ success: true, user }));
    const onLoginSuccess = renderPage(signIn);
    await submit(" ravi ", "pw ");
    expect(signIn).toHaveBeenCalledWith(" ravi ", "pw ");
    expect(onLoginSuccess).toHaveBeenCalledWith(user);
    expect(lastToast()).toEqual({
      title: "Login successful",
      description: "Welcome ravi (staff)",
      variant: undefined,
    });
  });

  it("a correct sign-in after two failures starts the count again", async () => {
    const results: LoginResult[] = [
      { success: false, error: "Invalid username or password" },
      { success: false, error: "Invalid username or password" },
      { success: true, user },
      { success: false, error: "Invalid username or password" },
    ];
    renderPage(async () => results.shift()!);
    await submit("ravi", "a");
    await submit("ravi", "b");
    expect(lastToast().description).toBe("Invalid username or password. 1 attempts remaining.");
    await submit("ravi", "c");
    await submit("ravi", "d");
    expect(lastToast()).toEqual({
      title: "Login failed",
      description: "Invalid username or password. 2 attempts remaining.",
      variant: "destructive",
    });
  });

  it("reports a sign-in call that throws", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    renderPage(async () => {
      throw new Error("bridge gone");
    });
    await submit("ravi", "x");
    expect(lastToast()).toEqual({
      title: "Login failed",
      description: "An error occurred. Please try again.",
      variant: "destructive",
    });
    expect(form().getByTestId("button-login").textContent).toBe("Login");
  });

  it("does not call sign-in while the terms are not accepted", async () => {
    const signIn = vi.fn(async () => ({ success: true, user }));
    renderPage(signIn);
    fireEvent.click(form().getByTestId("checkbox-terms"));
    await submit("ravi", "x");
    fireEvent.submit(form().getByTestId("button-login").closest("form")!);
    expect(signIn).not.toHaveBeenCalled();
  });
});

describe("LoginPage before the class merging has loaded", () => {
  // The page in every state it can be drawn in, one after another, each with
  // what shows it was reached. The toasts and the terms dialog are drawn by
  // code that waits for the class merging (lazyScreen), so only the page's
  // own elements need merges ahead.
  async function classesInEachState(withMerging: boolean): Promise<string[][]> {
    vi.resetModules();
    const merging = await import("@/ui/merge-class-names");
    if (withMerging) await merging.loadClassMerging();
    const { LoginPage: FreshLoginPage } = await import("./LoginPage");
    const toasts = await import("@/ui/toast-store");
    let answerPending: (result: LoginResult) => void = () => {};
    const answers: (() => Promise<LoginResult>)[] = [
      () => new Promise((resolve) => (answerPending = resolve)),
      () => Promise.reject(new Error("bridge gone")),
      async () => ({ success: false, error: "Invalid username or password" }),
      async () => ({ success: false, error: "Invalid username or password" }),
    ];
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { container, unmount } = render(
      <FreshLoginPage onLoginSuccess={() => {}} signIn={() => answers.shift()!()} />,
    );
    const classes = () =>
      [...container.querySelectorAll("[class]")].map((element) => element.getAttribute("class")!);
    const button = () => form().getByTestId("button-login");
    const newestToast = () => toasts.getToasts()[0]?.description;
    const click = (testId: string) => () => fireEvent.click(form().getByTestId(testId));
    const type = () => {
      fireEvent.change(form().getByTestId("input-username"), { target: { value: "ravi" } });
      fireEvent.change(form().getByTestId("input-password"), { target: { value: "pw" } });
    };
    const steps: [state: string, step: () => void, reached: () => boolean | Promise<boolean>][] = [
      ["terms accepted", click("checkbox-terms"), () => !button().hasAttribute("disabled")],
      ["fields filled", type, () => form().getByDisplayValue("ravi") !== null],
      [
        "password shown",
        click("button-toggle-password"),
        () => form().queryByDisplayValue("pw")?.getAttribute("type") === "text",
      ],
      [
        "password hidden",
        click("button-toggle-password"),
        () => form().queryByDisplayValue("pw")?.getAttribute("type") === "password",
      ],
      ["signing in", click("button-login"), () => button().textContent === "Signing in..."],
      [
        "a failed sign-in",
        () => answerPending({ success: false, error: "Invalid username or password" }),
        () =>
          button().textContent === "Login" &&
          newestToast() === "Invalid username or password. 2 attempts remaining.",
      ],
      [
        "a sign-in call that throws",
        click("button-login"),
        () => newestToast() === "An error occurred. Please try again.",
      ],
      [
        "a second failed sign-in",
        click("button-login"),
        () => newestToast() === "Invalid username or password. 1 attempts remaining.",
      ],
      [
        "locked out",
        click("button-login"),
        () =>
          button().textContent === "Wait 30s" &&
          form().getByTestId("input-username").hasAttribute("disabled"),
      ],
      [
        "the admin form",
        click("link-admin-login"),
        () => form().queryByTestId("link-staff-login") !== null,
      ],
      [
        "terms unchecked",
        click("checkbox-terms"),
        () => form().getByTestId("checkbox-terms").getAttribute("data-state") === "unchecked",
      ],
      [
        "the terms opened",
        click("button-view-terms"),
        async () => (await screen.findByTestId("dialog-terms")) !== null,
      ],
    ];
    const states = [classes()];
    for (const [state, step, reached] of steps) {
      await act(async () => step());
      expect(await reached(), state).toBe(true);
      states.push(classes());
    }
    unmount();
    return states;
  }

  it("draws every element with the classes it has once tailwind-merge is there", async () => {
    const early = await classesInEachState(false);
    const merged = await classesInEachState(true);
    // What merged-ahead.ts lacks, as its entries: the early classes are the
    // kit's joined ones there.
    const missing = new Map<string, string>();
    early.forEach((state, s) =>
      state.forEach((classes, e) => {
        const wanted = merged[s]![e]!;
        if (classes !== wanted) missing.set(classes, wanted);
      }),
    );
    expect(
      [...missing].map(
        ([joined, wanted]) => `${JSON.stringify(joined)}: ${JSON.stringify(wanted)}`,
      ),
    ).toEqual([]);
    expect(early.map((state) => state.length)).toEqual(merged.map((state) => state.length));
  });

  it("keeps merges ahead that tailwind-merge still makes", async () => {
    const { twMerge } = await import("tailwind-merge");
    const { mergedAhead } = await import("@/ui/merged-ahead");
    for (const [joined, wanted] of Object.entries(mergedAhead)) {
      expect(twMerge(joined)).toBe(wanted);
    }
  });
});
