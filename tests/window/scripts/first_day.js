// Window test script for the real page on a new installation: walks the
// first-run setup as the owner does, waits for the sign-in page the
// completion screen leads to, signs in with the account just made, and adds
// the café's first booking on the dashboard. Each milestone goes to the
// test's report handler, a line each; the first thing that does not come
// about ends the walk with a "failed: ..." line naming it.
/* global window, document, setTimeout, Event, PointerEvent, MouseEvent, HTMLInputElement, HTMLTextAreaElement */
(function () {
  "use strict";
  if (window.top !== window) return;
  var handlers = window.webkit && window.webkit.messageHandlers;
  var reportHandler = handlers && handlers.korvinelReport;
  if (!reportHandler) return;
  function report(text) {
    reportHandler.postMessage(String(text));
  }

  var OWNER = "Raj";
  var PASSWORD = "arcade-2026";

  function sleep(ms) {
    return new Promise(function (resolve) {
      setTimeout(resolve, ms);
    });
  }

  // Resolves with what `find` returns once it returns something, polling
  // every 50 ms; rejects naming `what` after `limitMs`.
  async function waitFor(what, find, limitMs) {
    var deadline = Date.now() + (limitMs || 15000);
    for (;;) {
      var found = find();
      if (found) return found;
      if (Date.now() > deadline) throw new Error("waiting for " + what);
      await sleep(50);
    }
  }

  // The element with the test id that is on screen (the sign-in page lays
  // its form out twice, one hidden by width).
  function visible(testId, root) {
    var all = (root || document).querySelectorAll('[data-testid="' + testId + '"]');
    for (var i = 0; i < all.length; i++) {
      if (all[i].getClientRects().length > 0) return all[i];
    }
    return null;
  }
  function shown(testId, root) {
    return waitFor(testId, function () {
      return visible(testId, root);
    });
  }
  function text(el) {
    return (el.textContent || "").replace(/\s+/g, " ").trim();
  }

  // A mouse press the way the browser sends one: the pointer moves onto
  // the element's middle, goes down, comes up, and the click follows.
  // Menus that open on the press and choose on the release see all of it.
  function press(el) {
    if (el.disabled)
      throw new Error("pressing " + (el.dataset.testid || el.tagName) + ", which is disabled");
    el.scrollIntoView({ block: "center" });
    var box = el.getBoundingClientRect();
    var at = {
      bubbles: true,
      cancelable: true,
      composed: true,
      view: window,
      clientX: box.left + box.width / 2,
      clientY: box.top + box.height / 2,
      button: 0,
    };
    var pointer = Object.assign({ pointerId: 1, pointerType: "mouse", isPrimary: true }, at);
    el.dispatchEvent(new PointerEvent("pointerover", pointer));
    el.dispatchEvent(new PointerEvent("pointermove", pointer));
    el.dispatchEvent(new MouseEvent("mousemove", at));
    el.dispatchEvent(new PointerEvent("pointerdown", Object.assign({ buttons: 1 }, pointer)));
    el.dispatchEvent(new MouseEvent("mousedown", Object.assign({ buttons: 1 }, at)));
    if (typeof el.focus === "function") el.focus();
    el.dispatchEvent(new PointerEvent("pointerup", pointer));
    el.dispatchEvent(new MouseEvent("mouseup", at));
    el.dispatchEvent(new MouseEvent("click", at));
  }

  // Types into a controlled field the way a user's typing reaches it.
  function type(el, value) {
    var proto = el instanceof HTMLTextAreaElement ? HTMLTextAreaElement : HTMLInputElement;
    Object.getOwnPropertyDescriptor(proto.prototype, "value").set.call(el, value);
    el.dispatchEvent(new Event("input", { bubbles: true }));
  }
  async function fill(testId, value, root) {
    type(await shown(testId, root), value);
  }

  async function pressTestId(testId, root) {
    press(await shown(testId, root));
  }

  function stepCounter() {
    var counter = visible("text-step-counter");
    return counter ? text(counter) : "";
  }
  function problem() {
    var panel = visible("onboarding-validation-error");
    var title = panel && panel.querySelector('[data-testid="text-problem-title"]');
    return title ? text(title) : "";
  }
  function two(n) {
    return String(n).padStart(2, "0");
  }

  // Continue on step `n`; the wizard must move to step n + 1.
  async function continueFrom(n) {
    await pressTestId("button-setup-continue");
    await waitFor("step " + (n + 1) + " after Continue on step " + n, function () {
      var shownProblem = problem();
      if (shownProblem) throw new Error("step " + n + " refused: " + shownProblem);
      return stepCounter() === "Step " + two(n + 1) + " of 10";
    });
  }

  // Picks `option` in one of the wizard's searchable lists by typing it.
  async function choose(selectTestId, option) {
    await pressTestId(selectTestId);
    var list = await waitFor(selectTestId + "'s list", function () {
      return document.querySelector("[data-slot='popover-content']");
    });
    var search = await waitFor(selectTestId + "'s search field", function () {
      return list.querySelector("input");
    });
    type(search, option);
    var item = await waitFor(option + " in " + selectTestId, function () {
      var items = list.querySelectorAll("[cmdk-item]");
      for (var i = 0; i < items.length; i++) if (text(items[i]) === option) return items[i];
      return null;
    });
    press(item);
    await waitFor(selectTestId + " showing " + option, function () {
      var select = visible(selectTestId);
      return (
        select &&
        text(select) === option &&
        !document.querySelector("[data-slot='popover-content']")
      );
    });
  }

  async function walkSetup() {
    // The splash comes first.
    await waitFor(
      "the setup wizard at step 1",
      function () {
        return stepCounter() === "Step 01 of 10";
      },
      30000,
    );
    report("wizard: step 1");

    await fill("input-admin-name", OWNER);
    await continueFrom(1);
    await fill("input-admin-email", "raj.cafe@gmail.com");
    await continueFrom(2);

    await fill("input-cafe-name", "Pixel Harbour");
    await fill("input-address", "Shop 4, Lakeview Arcade, Station Road, Kalyan West");
    await choose("select-city", "Kalyan");
    await fill("input-phone", "9876543210");
    await fill("input-whatsapp", "9876543210");
    await continueFrom(3);
    report("wizard: café step done");

    // Opening hours, categories (PC), PC hardware and prices, games,
    // amenities and the photo as they come.
    for (var n = 4; n <= 9; n++) await continueFrom(n);

    await fill("input-admin-password", PASSWORD);
    await fill("input-admin-password-confirm", PASSWORD);
    await pressTestId("button-setup-continue");
    var complete = await waitFor("the setup-complete screen", function () {
      var shownProblem = problem();
      if (shownProblem) throw new Error("setup refused: " + shownProblem);
      return visible("screen-setup-complete");
    });
    report("setup complete: " + text(await shown("text-setup-username", complete)));
  }

  // The sign-in page replaces the completion screen by itself.
  async function signIn() {
    await waitFor(
      "the sign-in page",
      function () {
        return visible("button-login");
      },
      20000,
    );
    report("sign-in page");
    await fill("input-username", OWNER);
    await fill("input-password", PASSWORD);
    await pressTestId("checkbox-terms");
    var login = await waitFor("the login button to be enabled", function () {
      var button = visible("button-login");
      return button && !button.disabled ? button : null;
    });
    press(login);
    var user = await waitFor(
      "the signed-in header",
      function () {
        return visible("text-user-info");
      },
      20000,
    );
    report("signed in: " + text(user).replace(/\s*\(\s*/, " ("));
  }

  async function firstBooking() {
    var dashboard = await shown("page-dashboard");
    await waitFor("Seat Management", function () {
      return dashboard.textContent.indexOf("Seat Management") >= 0;
    });
    report("dashboard");
    await pressTestId("button-add-booking");
    var dialog = await shown("dialog-add-booking");
    await pressTestId("radio-walk-in", dialog);
    await pressTestId("select-category", dialog);
    await pressTestId("option-pc");
    await waitFor("PC chosen", function () {
      return text(visible("select-category", dialog) || document.body).indexOf("PC") === 0;
    });
    await pressTestId("checkbox-seat-1", dialog);
    await fill("input-customer-name-1", "Asha", dialog);
    await fill("input-whatsapp-1", "9876543210", dialog);
    var total = text(await shown("text-total-amount", dialog));
    report("booking total: " + total);
    var confirm = await waitFor("the confirm button to be enabled", function () {
      var button = visible("button-confirm-booking", dialog);
      return button && !button.disabled ? button : null;
    });
    press(confirm);
    var row = await waitFor("the booking's row", function () {
      return document.querySelector('[data-testid^="row-booking-"]');
    });
    var id = row.getAttribute("data-testid").slice("row-booking-".length);
    var cell = function (name) {
      var el = row.querySelector('[data-testid="' + name + "-" + id + '"]');
      return el ? text(el) : "?";
    };
    report(
      "booked: " +
        [
          id,
          cell("badge-device"),
          cell("text-customer"),
          cell("text-whatsapp"),
          cell("text-price"),
        ].join(" | "),
    );
  }

  // A toast still open when the screen changes (the wizard's "Setup
  // complete" over the completion screen) is drawn again by the next
  // screen's toaster, and so reported again.
  var seenToasts = new WeakSet();
  function reportToasts() {
    document.querySelectorAll("li[data-slot='toast'][data-state='open']").forEach(function (toast) {
      if (seenToasts.has(toast)) return;
      seenToasts.add(toast);
      var part = function (slot) {
        var el = toast.querySelector("[data-slot='" + slot + "']");
        return el ? text(el) : "";
      };
      report("toast: " + part("toast-title") + " / " + part("toast-description"));
    });
  }

  async function run() {
    try {
      await walkSetup();
      await signIn();
      await firstBooking();
      report("done");
    } catch (error) {
      report("failed: " + (error && error.message ? error.message : String(error)));
    }
  }

  function start() {
    // The toasts are reported as they open, beside the milestones.
    new window.MutationObserver(reportToasts).observe(document.body, {
      childList: true,
      subtree: true,
      attributes: true,
    });
    void run();
  }

  if (document.body) start();
  else document.addEventListener("DOMContentLoaded", start);
})();
