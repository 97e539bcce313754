// Window test script for presses aimed at a control where it first
// appeared, on the dashboard in the real window: the add-booking dialog's
// seat boxes (the dialog grows once the first is ticked), the add-food
// dialog's "+" buttons (it grows with the first item), the payment dialog's
// Split button (the dialog is opened first for one booking, then for the
// new group of three customers),
// and the toasts the page raises meanwhile, which must not lie over the new
// group's Start, End, Time Left and Status cells nor over a dialog's buttons,
// in the default 1400 x 900 window and in a 1024 x 768 one. Each press is a
// real click at a point the script names ("do: click <x> <y>"); what the
// press reached is reported, a line each:
//   add-booking: pressed <what> <what> <what>, checked <seats>, top <px> then <px>
//   booking toasts: <n> toast(s): <lines> | over the group's times: <none or what>
//   add-food: pressed <what> <what>, Chips <quantity>, top <px> then <px>
//   payment: pressed <what> at Split's first place
//   split refused at <w>x<h>: <n> toast(s) | over its buttons: <none or what>
// then "done"; the first thing that does not come about ends the walk with
// "failed: ...". The page's errors and warnings are reported too.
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
  var type = kit.setValue;

  function centre(el) {
    var r = el.getBoundingClientRect();
    return { x: Math.round(r.left + r.width / 2), y: Math.round(r.top + r.height / 2) };
  }
  function top(el) {
    return Math.round(el.getBoundingClientRect().top);
  }

  // Waits until `el` stays put and nothing in it or on the page animates
  // (a dialog's opening zoom, a toast sliding in).
  async function settled(el) {
    var last = JSON.stringify(el.getBoundingClientRect());
    for (var still = 0, frames = 0; still < 3 && frames < 180; frames++) {
      await frame();
      var now = JSON.stringify(el.getBoundingClientRect());
      var moving = document.getAnimations().some(function (a) {
        return a.playState === "running";
      });
      still = now === last && !moving ? still + 1 : 0;
      last = now;
    }
  }

  // A real press at the window point; resolves with the element it reached.
  async function pressAt(point) {
    var down = new Promise(function (resolve) {
      function seen(event) {
        if (!event.isTrusted) return;
        window.removeEventListener("pointerdown", seen, true);
        resolve(event.target);
      }
      window.addEventListener("pointerdown", seen, true);
    });
    report("do: click " + point.x + " " + point.y);
    return within("the press at " + point.x + "," + point.y, down);
  }
  // A real press on `el` where it stands now, once nothing covers it.
  async function press(el) {
    // Out of sight (scrolled away, or under the sidebar): into view first.
    var at = centre(el);
    var hit = document.elementFromPoint(at.x, at.y);
    if (!hit || !el.contains(hit)) el.scrollIntoView({ block: "center", inline: "center" });
    await settled(el);
    var point = centre(el);
    await waitFor(describe(el) + " uncovered at " + point.x + "," + point.y, function () {
      var hit = document.elementFromPoint(point.x, point.y);
      return hit && el.contains(hit);
    });
    var reached = await pressAt(point);
    if (!el.contains(reached)) {
      throw new Error("the press on " + describe(el) + " reached " + describe(reached));
    }
  }
  async function pressTestId(testId, root) {
    await press(await shown(testId, root));
  }
  // The test id of the control a press reached (or what it was).
  function pressed(target) {
    var owner = target.closest ? target.closest("[data-testid]") : null;
    return owner ? owner.getAttribute("data-testid") : describe(target);
  }
  async function key(name) {
    var down = new Promise(function (resolve) {
      function seen(event) {
        if (!event.isTrusted) return;
        window.removeEventListener("keydown", seen, true);
        resolve();
      }
      window.addEventListener("keydown", seen, true);
    });
    report("do: key " + name);
    await within("the key " + name, down);
  }
  async function resize(width, height) {
    report("do: resize " + width + " " + height);
    await waitFor("the window at " + width + " x " + height, function () {
      return window.innerWidth === width && window.innerHeight === height;
    });
  }
  // A dialog closed, and the page behind it taking presses again (a modal
  // layer holds the body's pointer events until it has gone).
  async function gone(testId) {
    await waitFor(testId + " to close", function () {
      return !document.querySelector('[data-testid="' + testId + '"]');
    });
    await waitFor("the page to take presses again", function () {
      return document.body.style.pointerEvents !== "none";
    });
    await settled(document.body);
  }
  async function tick(testId, state) {
    await pressTestId(testId);
    await waitFor(testId + " " + state, function () {
      var box = visible(testId);
      return box && box.getAttribute("data-state") === state;
    });
  }

  function openToasts() {
    return Array.prototype.slice.call(
      document.querySelectorAll("li[data-slot='toast'][data-state='open']"),
    );
  }
  function toastText(toast) {
    var part = function (slot) {
      var el = toast.querySelector("[data-slot='" + slot + "']");
      return el ? text(el) : "";
    };
    return part("toast-title") + ": " + part("toast-description");
  }
  function booked() {
    return openToasts().filter(function (t) {
      return toastText(t).indexOf("Booking Added:") === 0;
    });
  }
  // The elements of `candidates` that an open toast lies over.
  function covered(candidates) {
    var hits = [];
    openToasts().forEach(function (toast) {
      var t = toast.getBoundingClientRect();
      candidates.forEach(function (el) {
        var r = el.getBoundingClientRect();
        var over = r.left < t.right && r.right > t.left && r.top < t.bottom && r.bottom > t.top;
        if (over && hits.indexOf(el) < 0) hits.push(el);
      });
    });
    return hits.length === 0 ? "none" : hits.map(describe).join(", ");
  }

  async function signIn() {
    await kit.signIn("admin", "Window#Test2026");
    await waitFor("the seeded bookings' rows", function () {
      return document.querySelectorAll('[data-testid^="row-booking-"]').length >= 3;
    });
    // The sign-in's toast lies over the rows' buttons for its 5 s, closing
    // animation included: a walk that went quicker would press the toast.
    await waitFor("the sign-in toast to go", function () {
      return !Array.prototype.some.call(
        document.querySelectorAll("li[data-slot='toast']"),
        function (toast) {
          return toastText(toast).indexOf("Login successful") === 0;
        },
      );
    });
  }

  // Three seats for one group: each box pressed where it was when the
  // seats were first offered, before the dialog grew with the first.
  async function addBooking() {
    await pressTestId("button-add-booking");
    var dialog = await shown("dialog-add-booking");
    await settled(dialog);
    var opened = top(dialog);
    await pressTestId("select-category", dialog);
    await pressTestId("option-pc");
    var boxes = await waitFor("the seat boxes", function () {
      var all = [1, 2, 3].map(function (n) {
        return visible("checkbox-seat-" + n, dialog);
      });
      return all.every(Boolean) ? all : null;
    });
    await settled(dialog);
    var points = boxes.map(centre);
    var reached = [];
    for (var i = 0; i < points.length; i++) {
      reached.push(pressed(await pressAt(points[i])));
      await waitFor("the dialog to take the press", function () {
        return dialog.querySelectorAll('[data-testid^="tab-device-"]').length >= 1;
      });
      await settled(dialog);
    }
    var checked = [1, 2, 3].filter(function (n) {
      var box = visible("checkbox-seat-" + n, dialog);
      return box && box.getAttribute("data-state") === "checked";
    });
    report(
      "add-booking: pressed " +
        reached.join(" ") +
        ", checked " +
        checked.join(" ") +
        ", top " +
        opened +
        " then " +
        top(dialog),
    );
    // Seats the stale presses missed are ticked where they are now, so that
    // the walk goes on to the next dialogs.
    for (var n = 1; n <= 3; n++) {
      if (checked.indexOf(n) < 0) await pressTestId("checkbox-seat-" + n, dialog);
    }
    type(await shown("input-customer-name-1", dialog), "Ravi");
    var confirm = await waitFor("the confirm button to be enabled", function () {
      var button = visible("button-confirm-booking", dialog);
      return button && !button.disabled ? button : null;
    });
    await press(confirm);
    await gone("dialog-add-booking");
    var cells = await waitFor("the group's rows", function () {
      var rows = Array.prototype.filter.call(
        document.querySelectorAll('[data-testid^="row-booking-"]'),
        function (row) {
          return !/^row-booking-b-\d$/.test(row.getAttribute("data-testid"));
        },
      );
      return rows.length === 3 ? rows : null;
    });
    var ids = cells.map(function (row) {
      return row.getAttribute("data-testid").slice("row-booking-".length);
    });
    var timeCells = [];
    cells.forEach(function (row) {
      row.querySelectorAll("[data-toast-keep-clear]").forEach(function (cell) {
        timeCells.push(cell);
      });
    });
    await waitFor("the booking toasts", function () {
      return booked().length > 0;
    });
    await settled(document.body);
    report(
      "booking toasts: " +
        booked().length +
        " toast(s): " +
        booked().map(toastText).join(" / ") +
        " | over the group's times: " +
        (timeCells.length === 12 ? covered(timeCells) : "only " + timeCells.length + " cells"),
    );
    return ids;
  }

  async function rowAction(bookingId, item) {
    await pressTestId("button-actions-booking-" + bookingId);
    var entry = await waitFor("the menu's " + item, function () {
      var items = document.querySelectorAll("[role='menuitem']");
      for (var i = 0; i < items.length; i++) if (text(items[i]) === item) return items[i];
      return null;
    });
    await press(entry);
  }

  // Chips' "+" pressed where it was before Cola's "+" grew the dialog.
  async function addFood() {
    await rowAction("b-1", "Add Food");
    var dialog = await shown("dialog-add-food-to-booking");
    var plus = await shown("button-increase-f-2", dialog);
    await settled(dialog);
    var opened = top(dialog);
    var first = centre(plus);
    await pressTestId("button-increase-f-1", dialog);
    await waitFor("Cola chosen", function () {
      return text(visible("quantity-f-1", dialog)) === "1";
    });
    await settled(dialog);
    var reached = pressed(await pressAt(first));
    await frame();
    await frame();
    report(
      "add-food: pressed button-increase-f-1 " +
        reached +
        ", Chips " +
        text(visible("quantity-f-2", dialog)) +
        ", top " +
        opened +
        " then " +
        top(dialog),
    );
    await pressTestId("button-cancel-add-food-booking", dialog);
    await gone("dialog-add-food-to-booking");
  }

  // Split, pressed where it stood for one booking, with the new group of
  // three customers selected.
  async function payment(groupIds) {
    await tick("checkbox-booking-b-1", "checked");
    await pressTestId("button-payment-method");
    var dialog = await shown("dialog-payment");
    await settled(dialog);
    var split = centre(await shown("button-payment-split", dialog));
    await key("Escape");
    await gone("dialog-payment");
    await tick("checkbox-booking-b-1", "unchecked");
    for (var i = 0; i < groupIds.length; i++) {
      await tick("checkbox-booking-" + groupIds[i], "checked");
    }
    await pressTestId("button-payment-method");
    dialog = await shown("dialog-payment");
    await settled(dialog);
    var reached = await pressAt(split);
    report("payment: pressed " + pressed(reached) + " at Split's first place");
    if (pressed(reached) !== "button-payment-split") throw new Error("Split was missed");
    await shown("dialog-split-payment");
  }

  // Confirm with more cash than the total, twice: the refusals, and the
  // dialog's buttons.
  async function splitRefused() {
    var dialog = await shown("dialog-split-payment");
    await settled(dialog);
    type(await shown("input-cash-amount", dialog), "500");
    for (var i = 0; i < 2; i++) {
      await pressTestId("button-confirm-split-payment", dialog);
      await waitFor("the refusal", function () {
        return openToasts().some(function (t) {
          return toastText(t).indexOf("Amount Mismatch") === 0;
        });
      });
      await settled(document.body);
    }
    report(
      "split refused at " +
        window.innerWidth +
        "x" +
        window.innerHeight +
        ": " +
        openToasts().length +
        " toast(s) | over its buttons: " +
        covered([visible("button-confirm-split-payment"), visible("button-cancel")]),
    );
  }

  async function run() {
    try {
      kit.reportToasts();
      await signIn();
      var group = await addBooking();
      await addFood();
      await payment(group);
      await splitRefused();
      await resize(1024, 768);
      await splitRefused();
      report("done");
    } catch (error) {
      report("failed: " + (error && error.message ? error.message : String(error)));
    }
  }

  if (document.body) void run();
  else document.addEventListener("DOMContentLoaded", run);
})();
