// Window test script for the real page on a new installation: walks the
// first-run setup as the owner does (first pressing Continue without a name,
// twice, at 1400 x 900 and at 1024 x 768: "wizard refusals at <w>x<h>: <n>
// toast(s) | over Continue: <none or what>", and on the amenities step
// pressing a tile and then the one below it where it stood: "amenity
// tiles: pressed <what>, selected <tiles>, resized <tiles or none>"), waits for the sign-in page the
// completion screen leads to, signs in with the account just made, and adds
// the café's first booking on the dashboard; on the program's next start it
// finds the owner still signed in, the booking still listed and Ctrl+N
// opening the next one, then ends the session, takes its payment in cash,
// moves it to the history with Refresh, finds it on the history page, and
// saves and prints the day's report. The owner's hands are the test's: for each click,
// piece of typing or key the script reports "do: click <x> <y>" (window
// coordinates), "do: type <text>" or "do: key <key>", the test does it with
// the real mouse and keyboard, and the script goes on once the page has
// seen it. Each milestone goes to the report handler, a line each; the
// first thing that does not come about ends the walk with a "failed: ..."
// line naming it. Uncaught errors and the page's console errors and
// warnings are reported too ("page error: ...", "console error: ...").
/* global window, document */
(function () {
  "use strict";
  var kit = window.korvinelWindowKit;
  if (!kit) return;
  var report = kit.report;
  var frame = kit.frame;
  var waitFor = kit.waitFor;
  var text = kit.text;
  var visible = kit.visible;
  var shown = kit.shown;
  var describe = kit.describe;
  var within = kit.within;

  var OWNER = "Raj";
  var PASSWORD = "arcade-2026";

  // Resolves once a real (trusted) event of `type` reaches `el` or an
  // element inside it.
  function trusted(type, el) {
    return new Promise(function (resolve) {
      function seen(event) {
        if (!event.isTrusted || !el.contains(event.target)) return;
        window.removeEventListener(type, seen, true);
        resolve(event);
      }
      window.addEventListener(type, seen, true);
    });
  }
  // Where the last real press went, for the message of a click that missed.
  var lastDown = null;
  window.addEventListener(
    "pointerdown",
    function (event) {
      if (event.isTrusted) lastDown = event;
    },
    true,
  );
  function lastPress() {
    if (!lastDown) return " (no press reached the page)";
    return (
      " (the last press reached " +
      describe(lastDown.target) +
      " at " +
      lastDown.clientX +
      "," +
      lastDown.clientY +
      ")"
    );
  }

  // Clicks the middle of `el` with the real mouse. Whatever covers that
  // point would take the click instead, so that ends the walk too.
  async function click(el) {
    if (el.disabled) throw new Error("clicking " + describe(el) + ", which is disabled");
    // The page scrolls smoothly: wait for the element to stay put.
    el.scrollIntoView({ block: "center" });
    var box = el.getBoundingClientRect();
    for (var still = 0, frames = 0; still < 3 && frames < 120; frames++) {
      await frame();
      var now = el.getBoundingClientRect();
      still = now.top === box.top && now.left === box.left ? still + 1 : 0;
      box = now;
    }
    var x = Math.round(box.left + box.width / 2);
    var y = Math.round(box.top + box.height / 2);
    // A menu or dialog fading out may lie over it for a moment, as it
    // would for the owner, and a toast until it goes by itself (five
    // seconds and its closing): the owner waits for it too.
    var top = null;
    await waitFor(
      function () {
        return describe(el) + " uncovered at " + x + "," + y + " (" + describe(top) + " is on it)";
      },
      function () {
        top = document.elementFromPoint(x, y);
        return top && el.contains(top);
      },
      8000,
    );
    var down = trusted("pointerdown", el);
    var up = trusted("pointerup", document.documentElement);
    report("do: click " + x + " " + y);
    await within(function () {
      return "the click on " + describe(el) + " at " + x + "," + y + lastPress();
    }, down);
    await within("the mouse button coming up over " + describe(el), up);
  }

  // Clicks into a field and types `value` with the real keyboard; done
  // once the field holds what `shows` says it shows for it.
  async function typeInto(el, value, shows) {
    await click(el);
    await waitFor(describe(el) + " to take the focus", function () {
      return document.activeElement === el;
    });
    // What the field holds already is selected, so the typing replaces it.
    if (el.value !== "") report("do: key ctrl+a");
    report("do: type " + value);
    var expected = shows ? shows(value) : value;
    await waitFor(
      function () {
        return describe(el) + ' to read "' + expected + '" (it reads "' + el.value + '")';
      },
      function () {
        return el.value === expected;
      },
    );
  }
  async function fill(testId, value, root, shows) {
    await typeInto(await shown(testId, root), value, shows);
  }

  async function pressTestId(testId, root) {
    await click(await shown(testId, root));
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
    // A problem shown before the press (a refusal on purpose) is not this one's.
    var before = visible("onboarding-validation-error");
    await pressTestId("button-setup-continue");
    await waitFor("step " + (n + 1) + " after Continue on step " + n, function () {
      var panel = visible("onboarding-validation-error");
      var shownProblem = panel && panel !== before ? problem() : "";
      if (shownProblem) throw new Error("step " + n + " refused: " + shownProblem);
      return stepCounter() === "Step " + two(n + 1) + " of 10";
    });
  }

  function openToasts() {
    return Array.prototype.slice.call(
      document.querySelectorAll("li[data-slot='toast'][data-state='open']"),
    );
  }
  function overlaps(a, b) {
    var r = a.getBoundingClientRect();
    var t = b.getBoundingClientRect();
    return r.left < t.right && r.right > t.left && r.top < t.bottom && r.bottom > t.top;
  }
  // Waits until nothing on the page moves (a toast sliding in).
  async function still() {
    for (var quiet = 0, frames = 0; quiet < 3 && frames < 180; frames++) {
      await frame();
      var moving = document.getAnimations().some(function (a) {
        return (
          a.playState === "running" &&
          a.effect &&
          a.effect.target &&
          a.effect.target.closest &&
          a.effect.target.closest("li[data-slot='toast']")
        );
      });
      quiet = moving ? 0 : quiet + 1;
    }
  }

  // Continue pressed without a name, twice, at the window's size: one
  // problem toast (the second replaces the first), and none over Continue.
  async function refusedTwice() {
    for (var i = 0; i < 2; i++) {
      var count = 0;
      await pressTestId("button-setup-continue");
      await waitFor("the refusal's toast", function () {
        count = openToasts().length;
        return count > 0;
      });
      await still();
    }
    var button = visible("button-setup-continue");
    var over = openToasts().filter(function (t) {
      return overlaps(t, button);
    });
    report(
      "wizard refusals at " +
        window.innerWidth +
        "x" +
        window.innerHeight +
        ": " +
        openToasts().length +
        " toast(s) | over Continue: " +
        (over.length ? over.map(describe).join(", ") : "none"),
    );
  }
  async function resize(width, height) {
    report("do: resize " + width + " " + height);
    await waitFor("the window at " + width + " x " + height, function () {
      return window.innerWidth === width && window.innerHeight === height;
    });
  }

  // The amenity tiles: one is selected, and the tile below it is pressed
  // near its top edge, where it was before: a tile that grew when selected
  // would push it down, and the press would go to the one selected.
  async function amenityTiles() {
    var tiles = await waitFor("the amenity tiles", function () {
      var all = document.querySelectorAll('[data-testid^="tile-amenity-"]');
      return all.length > 3 ? all : null;
    });
    tiles[0].scrollIntoView({ block: "center" });
    await still();
    // The step's panel rises into place as it fades in: measured on the
    // way, the tiles stand a fraction of a pixel off where they end.
    await kit.settled(tiles[0].closest(".korvinel-step-panel") || tiles[0]);
    for (var i = 0; i < 3; i++) await frame();
    var boxes = Array.prototype.map.call(tiles, function (tile) {
      return tile.getBoundingClientRect();
    });
    var below = boxes[3];
    await click(tiles[0]);
    await waitFor("the first tile selected", function () {
      return tiles[0].getAttribute("aria-pressed") === "true";
    });
    for (var f = 0; f < 3; f++) await frame();
    var down = trusted("pointerdown", document.documentElement);
    var x = Math.round(below.left + below.width / 2);
    var y = Math.round(below.top + 6);
    report("do: click " + x + " " + y);
    var reached = (await within("the press at " + x + "," + y, down)).target;
    var owner = reached.closest("[data-testid]");
    if (owner && /^tile-amenity-/.test(owner.getAttribute("data-testid"))) {
      var was = owner.getAttribute("aria-pressed");
      await waitFor(
        "the pressed tile to change",
        function () {
          return owner.getAttribute("aria-pressed") !== was;
        },
        3000,
      );
    }
    await frame();
    var changed = [];
    Array.prototype.forEach.call(tiles, function (tile, n) {
      var r = tile.getBoundingClientRect();
      if (r.width !== boxes[n].width || r.height !== boxes[n].height) {
        changed.push(tile.getAttribute("data-testid"));
      }
    });
    var selected = Array.prototype.filter
      .call(tiles, function (tile) {
        return tile.getAttribute("aria-pressed") === "true";
      })
      .map(function (tile) {
        return tile.getAttribute("data-testid");
      });
    report(
      "amenity tiles: pressed " +
        (owner ? owner.getAttribute("data-testid") : describe(reached)) +
        ", selected " +
        selected.join(" ") +
        ", resized " +
        (changed.join(" ") || "none"),
    );
    // As they were: nothing chosen.
    for (var k = 0; k < selected.length; k++) await pressTestId(selected[k]);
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
    await typeInto(search, option);
    var item = await waitFor(option + " in " + selectTestId, function () {
      var items = list.querySelectorAll("[cmdk-item]");
      for (var i = 0; i < items.length; i++) if (text(items[i]) === option) return items[i];
      return null;
    });
    await click(item);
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
    report("wizard: step 1");

    await refusedTwice();
    await resize(1024, 768);
    await refusedTwice();
    await resize(1400, 900);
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

    // Opening hours and categories (PC) as they come.
    await continueFrom(4);
    await continueFrom(5);
    // Ten PCs at ₹40 the half hour.
    await fill("input-quantity-pc", "10");
    await fill("input-slot-price-pc-0", "40");
    await continueFrom(6);
    // Games and amenities as they come.
    await continueFrom(7);
    await amenityTiles();
    await continueFrom(8);

    // A photo of the floor, picked in the desktop's file chooser.
    await pressTestId("button-choose-photo");
    report("do: choose-file");
    await waitFor(
      "the photo's preview",
      function () {
        return document.querySelector('img[alt="Selected gallery preview"]');
      },
      30000,
    );
    report("wizard: photo chosen");
    await continueFrom(9);

    await fill("input-admin-password", PASSWORD);
    await fill("input-admin-password-confirm", PASSWORD);
    await pressTestId("button-setup-continue");
    // Saving hashes the password first, which takes a moment.
    var complete = await waitFor(
      "the setup-complete screen",
      function () {
        var shownProblem = problem();
        if (shownProblem) throw new Error("setup refused: " + shownProblem);
        return visible("screen-setup-complete");
      },
      30000,
    );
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
    // The terms first, then the password and Return, as at the counter.
    await fill("input-username", OWNER);
    await pressTestId("checkbox-terms");
    await waitFor("the login button to be enabled", function () {
      var button = visible("button-login");
      return button && !button.disabled;
    });
    await fill("input-password", PASSWORD);
    report("do: key Return");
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
    await fill("input-whatsapp-1", "9876543210", dialog, function (digits) {
      return digits.slice(0, 5) + " " + digits.slice(5);
    });
    var total = text(await shown("text-total-amount", dialog));
    report("booking total: " + total);
    var confirm = await waitFor("the confirm button to be enabled", function () {
      var button = visible("button-confirm-booking", dialog);
      return button && !button.disabled ? button : null;
    });
    await click(confirm);
    var row = await waitFor("the booking's row", bookingRow);
    report("booked: " + bookingLine(row));
    await reportCountdown(row);
  }

  // The row's time left, once it has moved on by itself.
  async function reportCountdown(row) {
    var timer = await waitFor("the booking's countdown", function () {
      return row.querySelector('[data-testid="timer-display"]');
    });
    var before = text(timer);
    await waitFor(
      function () {
        return "the countdown to move on from " + before;
      },
      function () {
        return text(timer) !== before;
      },
      5000,
    );
    report("countdown: " + before + " then " + text(timer));
  }

  function bookingRow() {
    return document.querySelector('[data-testid^="row-booking-"]');
  }
  // "<id> | <seat> | <customer> | <WhatsApp> | <price>" as the row shows them.
  function bookingLine(row) {
    var id = row.getAttribute("data-testid").slice("row-booking-".length);
    var cell = function (name) {
      var el = row.querySelector('[data-testid="' + name + "-" + id + '"]');
      return el ? text(el) : "?";
    };
    return [
      id,
      cell("badge-device"),
      cell("text-customer"),
      cell("text-whatsapp"),
      cell("text-price"),
    ].join(" | ");
  }

  // The next start of the program: the session is still there, so the
  // dashboard shows at once with the booking still running.
  async function afterRestart() {
    report("restarted: signed in: " + text(visible("text-user-info")).replace(/\s*\(\s*/, " ("));
    await shown("page-dashboard");
    var row = await waitFor("the booking's row", bookingRow);
    report("restarted: booked: " + bookingLine(row));
    await reportCountdown(row);
    // The counter's shortcut for the next booking, and Escape to leave it.
    report("do: key ctrl+n");
    await waitFor("the add-booking dialog after Ctrl+N", function () {
      return visible("dialog-add-booking");
    });
    report("do: key Escape");
    await waitFor(
      "the add-booking dialog to close on Escape",
      function () {
        return !document.querySelector('[data-testid="dialog-add-booking"]');
      },
      5000,
    );
    report("restarted: Ctrl+N opened the add-booking dialog, Escape closed it");
  }

  // The end of the first session as the counter does it: End in the row's
  // menu and its confirmation, the booking ticked and paid in cash in the
  // payment dialog, then Refresh, which moves it to the history; then the
  // history page shows it.
  async function finishBooking() {
    var row = await waitFor("the booking's row", bookingRow);
    var id = row.getAttribute("data-testid").slice("row-booking-".length);
    var inRow = function (testId) {
      var current = document.querySelector('[data-testid="row-booking-' + id + '"]');
      return current && current.querySelector('[data-testid="' + testId + '"]');
    };

    await pressTestId("button-actions-booking-" + id);
    var end = await waitFor("the menu's End", function () {
      var items = document.querySelectorAll("[role='menuitem']");
      for (var i = 0; i < items.length; i++) if (text(items[i]) === "End") return items[i];
      return null;
    });
    await click(end);
    var confirm = await shown("dialog-end-session");
    var question = confirm.querySelector('[data-slot="alert-dialog-description"]');
    report("end asks: " + (question ? text(question) : text(confirm)));
    await pressTestId("button-confirm-end", confirm);
    var status = await waitFor("the booking to show as completed", function () {
      return inRow("badge-completed");
    });
    report("ended: " + text(status));

    await pressTestId("checkbox-booking-" + id);
    await waitFor("the booking to be ticked", function () {
      var box = inRow("checkbox-booking-" + id);
      return box && box.getAttribute("data-state") === "checked";
    });
    await pressTestId("button-payment-method");
    var payment = await shown("dialog-payment");
    report("payment total: " + text(await shown("text-grand-total", payment)));
    await pressTestId("button-payment-cash", payment);
    await waitFor("the payment dialog to close", function () {
      return !document.querySelector('[data-testid="dialog-payment"]');
    });
    // Paid, the booking is no longer ticked.
    await waitFor("the selection to be cleared", function () {
      var box = inRow("checkbox-booking-" + id);
      return box && box.getAttribute("data-state") === "unchecked";
    });

    await pressTestId("button-refresh-list");
    await waitFor("the booking to leave the live list", function () {
      return !document.querySelector('[data-testid="row-booking-' + id + '"]');
    });
    report("archived: " + id);

    await pressTestId("link-history");
    await shown("page-history");
    var customer = await shown("accordion-customer-Asha");
    await click(customer.querySelector("button"));
    var card = await shown("card-booking-" + id);
    // Its texts one by one, as the card lays them out.
    var parts = [];
    card.querySelectorAll("*").forEach(function (el) {
      if (el.children.length === 0 && text(el)) parts.push(text(el));
    });
    report("history: " + parts.join(" | "));
  }

  // The day's takings on the reports page, saved as a spreadsheet and
  // printed, as the owner does at closing time.
  async function closeTheDay() {
    await pressTestId("link-reports");
    await shown("page-reports");
    var row = await waitFor("the day's transaction", function () {
      var table = visible("table-transactions");
      var cell = table && table.querySelector('[data-testid^="text-total-"]');
      return cell && cell.closest("tr");
    });
    var id = row.querySelector('[data-testid^="text-total-"]').getAttribute("data-testid");
    id = id.slice("text-total-".length);
    var cell = function (name) {
      var el = row.querySelector('[data-testid="' + name + "-" + id + '"]');
      return el ? text(el) : "?";
    };
    report(
      "transaction: " +
        ["text-customer", "text-payment-method", "text-cash", "text-total", "text-status"]
          .map(cell)
          .join(" | "),
    );
    await pressTestId("button-export-excel");
    report("exported");
    await pressTestId("button-export-pdf");
    report("do: cancel-print");
    await waitFor("the print frame", function () {
      return document.getElementById("print-frame");
    });
    await waitFor(
      "the print frame to go",
      function () {
        return !document.getElementById("print-frame");
      },
      10000,
    );
    report("printed");
  }

  async function run() {
    try {
      // A new installation opens the setup wizard; a later start with a
      // session kept goes straight to the signed-in shell.
      var first = await waitFor(
        "the setup wizard or the signed-in shell",
        function () {
          if (stepCounter() === "Step 01 of 10") return "wizard";
          return visible("text-user-info") ? "signed in" : null;
        },
        30000,
      );
      if (first === "wizard") {
        await walkSetup();
        await signIn();
        await firstBooking();
      } else {
        await afterRestart();
        await finishBooking();
        await closeTheDay();
      }
      report("done");
    } catch (error) {
      report("failed: " + (error && error.message ? error.message : String(error)));
    }
  }

  function start() {
    // The toasts are reported as they open, beside the milestones.
    kit.reportToasts();
    void run();
  }

  if (document.body) start();
  else document.addEventListener("DOMContentLoaded", start);
})();
