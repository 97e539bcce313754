// Window test script for what lies over the dashboard in the real window,
// which paints without compositing: the window's own scrollbar on the
// public front page at 1024 px, the add-booking dialog's time-slot list
// opened at 1024 x 768 and at 1400 x 900, the End Session dialog over the
// seeded bookings' tables, the notification panel's icons and the header
// clock's flipping tile. Each press is a real click or key: the script
// reports "do: click <x> <y>", "do: key <key>" or "do: resize <width>
// <height>" (the window's inner size), the test does it, and the script goes
// on once the page has seen it. For a picture of the window it reports
// "do: screenshot <name>" and waits for the Shift key the test presses once
// it has taken it. What it found is reported a line each:
//   home at 1024 px: wide layout <true|false>
//   time slots at <w>x<h>: <px> px high, then <px> px, errors: <none or
//     the lines above since it was pressed> (on opening and a moment later)
//   end dialog: background <r> <g> <b> strips <x> <y> <w> <h> ...
//     (the strips of the dialog's padding that lie over a table's
//     scrollbar, window pixels)
//   icon: <emoji> <x> <y> <w> <h>
//   flipping copy: <x> <y> <w> <h> on <w> <h> (where the copy of the
//     minute tile that flips lies from the tile's corner, and the tile's
//     size; layout boxes, before the flip turns them)
//   clock tile: <x> <y> <w> <h> (the minute tile, held mid-flip)
// then "done". Uncaught errors and the page's console errors and warnings
// are reported too ("page error: ...", "console error: ..."); the first
// thing that does not come about ends the walk with "failed: ...".
/* global window, document, history, MutationObserver, PopStateEvent */
(function () {
  "use strict";
  var kit = window.korvinelWindowKit;
  if (!kit) return;
  var report = kit.report;
  var problems = kit.problems;
  var sleep = kit.sleep;
  var frame = kit.frame;
  var waitFor = kit.waitFor;
  var text = kit.text;
  var visible = kit.visible;
  var shown = kit.shown;
  var box = kit.box;
  var trusted = kit.trusted;
  var within = kit.within;
  var settled = kit.settled;
  var click = kit.click;
  var screenshot = kit.screenshot;

  async function press(testId, root) {
    await click(await shown(testId, root));
  }
  async function key(name, seenAs) {
    var down = trusted("keydown", document.documentElement, seenAs);
    report("do: key " + name);
    await within("the key " + name, down);
  }
  async function resize(width, height) {
    report("do: resize " + width + " " + height);
    await waitFor("the window at " + width + " x " + height, function () {
      return window.innerWidth === width && window.innerHeight === height;
    });
    await sleep(300);
  }
  function go(path) {
    history.pushState(null, "", path);
    window.dispatchEvent(new PopStateEvent("popstate"));
  }

  // The public front page at the smallest window: the window's scrollbar
  // takes no room, so the page still sees a 1024 px wide window.
  async function homeAt1024() {
    await waitFor(
      "the sign-in page",
      function () {
        return visible("input-username");
      },
      30000,
    );
    await resize(1024, 768);
    go("/home");
    await shown("route-home");
    await waitFor("the front page taller than the window", function () {
      return document.documentElement.scrollHeight > window.innerHeight;
    });
    await sleep(300);
    report("home at 1024 px: wide layout " + window.matchMedia("(width >= 64rem)").matches);
    go("/");
  }

  async function signIn() {
    await kit.signIn("admin", "Window#Test2026");
    await shown("page-dashboard");
  }

  // An upcoming booking's time-slot list, opened with the real mouse once
  // the booking has a date, a slot and PC: its height on opening and a
  // moment later, and what the page reported meanwhile.
  async function timeSlots(tight) {
    await press("button-add-booking");
    var dialog = await shown("dialog-add-booking");
    await settled(dialog);
    await press("radio-upcoming", dialog);
    // Today, a slot and PC first: the dialog grows by the seats offered
    // then and the customer's details, and scrolls. The dialog keeps the
    // date when it closes and opens again (today picked again would clear
    // it).
    if (text(await shown("button-select-date", dialog)) === "Pick a date") {
      await press("button-select-date", dialog);
      await click(
        await waitFor("today in the calendar", function () {
          return document.querySelector("[data-slot='popover-content'] [data-today] button");
        }),
      );
      await waitFor("the calendar to close", function () {
        return !document.querySelector("[data-slot='popover-content']");
      });
    }
    await press("select-time-slot", dialog);
    await click(
      await waitFor("a time slot in view", function () {
        var list = document.querySelector("[data-slot='select-content']");
        var options = list ? list.querySelectorAll("[role='option']:not([data-disabled])") : [];
        var view = list && list.getBoundingClientRect();
        for (var i = 0; i < options.length; i++) {
          var r = options[i].getBoundingClientRect();
          var custom = options[i].getAttribute("data-testid") === "option-timeslot-custom";
          if (!custom && r.top >= view.top + 30 && r.bottom <= view.bottom - 30) return options[i];
        }
        return null;
      }),
    );
    await waitFor("the time-slot list to close", function () {
      return !document.querySelector("[data-slot='select-content']");
    });
    await press("select-category", dialog);
    await press("option-pc");
    await waitFor("PC chosen", function () {
      return text(visible("select-category", dialog)).indexOf("PC") === 0;
    });
    // The dialog scrolled to bring the list's trigger towards the window's
    // middle; in the smallest window (`tight`) neither side of it then has
    // room for a list 30rem high.
    var trigger = await shown("select-time-slot", dialog);
    trigger.scrollIntoView({ block: "center", behavior: "instant" });
    await settled(trigger);
    var place = trigger.getBoundingClientRect();
    var room = Math.max(place.top, window.innerHeight - place.bottom);
    var rem = parseFloat(window.getComputedStyle(document.documentElement).fontSize);
    if (tight && room >= 30 * rem) {
      throw new Error(
        "the time-slot list's trigger has " + Math.round(room) + " px on its roomier side",
      );
    }
    var before = problems.length;
    await click(trigger);
    var list = await waitFor("the time-slot list", function () {
      return document.querySelector("[data-slot='select-content'][data-state='open']");
    });
    await frame();
    var opened = list.offsetHeight;
    await sleep(600);
    var later = list.offsetHeight;
    report(
      "time slots at " +
        window.innerWidth +
        "x" +
        window.innerHeight +
        ": " +
        opened +
        " px high, then " +
        later +
        " px, errors: " +
        (problems.slice(before).join(" | ") || "none"),
    );
    await key("Escape", "Escape");
    await waitFor("the time-slot list to close", function () {
      return !document.querySelector("[data-slot='select-content']");
    });
    await key("Escape", "Escape");
    await waitFor("the add-booking dialog to close", function () {
      return !document.querySelector('[data-testid="dialog-add-booking"]');
    });
  }

  // The End Session dialog over the bookings' tables: the strips of its
  // side paddings, where it draws nothing but its background, that lie over
  // a table's sideways scrollbar (the table's lowest 8 px), clear of the
  // dialog's border and corners; in window pixels.
  async function endDialog() {
    var rows = await waitFor("the seeded bookings' rows", function () {
      var all = document.querySelectorAll('[data-testid^="row-booking-"]');
      return all.length >= 6 ? all : null;
    });
    // The third booking's table with its scrollbar at the window's middle
    // (the signed-in shell scrolls its main part), where the dialog opens,
    // and scrolled to its end, where its menu is pressed.
    var row = rows[2];
    var scroller = row.closest("[data-slot='table-container']");
    scroller.scrollTo({ left: scroller.scrollWidth, behavior: "instant" });
    scroller.closest("main").scrollBy({
      top: scroller.getBoundingClientRect().bottom - window.innerHeight / 2,
      behavior: "instant",
    });
    var id = row.getAttribute("data-testid").slice("row-booking-".length);
    await press("button-actions-booking-" + id);
    var end = await waitFor("the menu's End", function () {
      var items = document.querySelectorAll("[role='menuitem']");
      for (var i = 0; i < items.length; i++) if (text(items[i]) === "End") return items[i];
      return null;
    });
    await click(end);
    var dialog = await shown("dialog-end-session");
    await settled(dialog);
    var panel = dialog.getBoundingClientRect();
    var padding = parseFloat(window.getComputedStyle(dialog).paddingLeft);
    var strips = [];
    document.querySelectorAll("[data-slot='table-container']").forEach(function (scroller) {
      if (scroller.scrollWidth <= scroller.clientWidth) return;
      var r = scroller.getBoundingClientRect();
      var top = Math.max(r.bottom - 8, panel.top + 12);
      var bottom = Math.min(r.bottom, panel.bottom - 12);
      if (bottom - top < 2) return;
      [panel.left + 4, panel.right - padding + 4].forEach(function (left) {
        if (left < r.left || left + padding - 8 > r.right) return;
        strips.push([left, top, padding - 8, bottom - top].map(Math.round).join(" "));
      });
    });
    if (strips.length === 0) throw new Error("no table's sideways scrollbar under the dialog");
    var colour = window
      .getComputedStyle(dialog)
      .backgroundColor.match(/[\d.]+/g)
      .slice(0, 3);
    report("end dialog: background " + colour.join(" ") + " strips " + strips.join(" "));
    await screenshot("end-dialog");
    await key("Escape", "Escape");
    await waitFor("the End Session dialog to close", function () {
      return !document.querySelector('[data-testid="dialog-end-session"]');
    });
  }

  // The notification panel's icons, where each is drawn.
  async function notificationIcons() {
    await press("button-notifications");
    var first = await waitFor("the notifications", function () {
      return document.querySelector('[data-testid^="notification-"]');
    });
    var sheet = first.closest("[role='dialog']") || first;
    await settled(sheet);
    document.querySelectorAll('[data-testid^="notification-"]').forEach(function (row) {
      var icon = row.querySelector("span[aria-hidden='true']");
      if (icon) report("icon: " + text(icon) + " " + box(icon));
    });
    await screenshot("notifications");
    await key("Escape", "Escape");
    await waitFor("the notification panel to close", function () {
      return !document.querySelector('[data-testid^="notification-"]');
    });
  }

  // The header clock's minute tile mid-flip: the page's clock is moved on
  // to the next minute, and the tile that flips is held at 0.45 s into its
  // 0.6 s flip, in its second half. The page takes its flipping copy away
  // once the flip is over; a copy of it is kept in its place until the
  // picture is taken.
  async function clockFlip() {
    var clock = await shown("flip-clock");
    var hold = document.createElement("style");
    hold.textContent =
      '[data-testid="flip-clock"] [aria-hidden="true"] ' +
      "{ animation-delay: -0.45s !important; animation-play-state: paused !important; }";
    document.head.appendChild(hold);
    var kept = null;
    var keep = new MutationObserver(function (changes) {
      changes.forEach(function (change) {
        change.addedNodes.forEach(function (node) {
          if (kept || node.nodeType !== 1 || node.getAttribute("aria-hidden") !== "true") return;
          var tile = node.parentNode;
          var left = node.offsetLeft + tile.clientLeft;
          var top = node.offsetTop + tile.clientTop;
          report(
            "flipping copy: " +
              [left, top, node.offsetWidth, node.offsetHeight].join(" ") +
              " on " +
              tile.offsetWidth +
              " " +
              tile.offsetHeight,
          );
          kept = node.cloneNode(true);
          tile.appendChild(kept);
        });
      });
    });
    keep.observe(clock, { childList: true, subtree: true });
    var realNow = Date.now;
    var shift = 60000 - (realNow.call(Date) % 60000) + 50;
    Date.now = function () {
      return realNow.call(Date) + shift;
    };
    await waitFor("the minute tile to flip", function () {
      return kept;
    });
    keep.disconnect();
    await sleep(700);
    report("clock tile: " + box(kept.parentNode));
    await screenshot("clock");
    kept.remove();
    hold.remove();
  }

  async function run() {
    try {
      await homeAt1024();
      await signIn();
      await timeSlots(true);
      await resize(1400, 900);
      await timeSlots(false);
      await endDialog();
      await notificationIcons();
      await clockFlip();
      report("done");
    } catch (error) {
      report("failed: " + (error && error.message ? error.message : String(error)));
    }
  }

  if (document.body) void run();
  else document.addEventListener("DOMContentLoaded", run);
})();
