// What every window test script needs on the real page, run before the
// script in the same file (window_test.sh puts the two together): the report
// handler, the page's problems reported as they happen, ways to wait for
// what the page shows, a sign-in without the mouse, and the owner's hands:
// clicks, typing and pictures that window_test.sh's drive_page does with the
// real mouse and keyboard ("do: click <x> <y>", "do: key <key>", "do: type
// <text>", "do: screenshot <name>"), as `window.korvinelWindowKit`: null
// in frames and where the test build offers no report handler, and a script
// then does nothing.
//
// Reported problems, a line each: "page error: <message>" for an uncaught
// error, "page error: unhandled <reason>" for a refused promise nobody
// handled, "console error: ..." and "console warn: ..." for the page's own
// error and warning lines. `problems` keeps them too, so that a step can tell
// the ones on its way.
/* global window, document, setTimeout, clearTimeout, requestAnimationFrame, MutationObserver */
window.korvinelWindowKit = (function () {
  "use strict";
  if (window.top !== window) return null;
  var handlers = window.webkit && window.webkit.messageHandlers;
  var reportHandler = handlers && handlers.korvinelReport;
  if (!reportHandler) return null;
  function report(text) {
    reportHandler.postMessage(String(text));
  }

  var problems = [];
  function problem(line) {
    problems.push(line);
    report(line);
  }
  window.addEventListener("error", function (event) {
    problem("page error: " + (event.message || String(event.error)));
  });
  window.addEventListener("unhandledrejection", function (event) {
    var reason = event.reason;
    problem(
      "page error: unhandled " + (reason && reason.message ? reason.message : String(reason)),
    );
  });
  ["error", "warn"].forEach(function (level) {
    var original = window.console[level];
    window.console[level] = function () {
      var parts = [];
      for (var i = 0; i < arguments.length; i++) {
        var value = arguments[i];
        parts.push(value && value.message ? value.message : String(value));
      }
      problem("console " + level + ": " + parts.join(" "));
      return original.apply(window.console, arguments);
    };
  });

  function sleep(ms) {
    return new Promise(function (resolve) {
      setTimeout(resolve, ms);
    });
  }
  function frame() {
    return new Promise(function (resolve) {
      requestAnimationFrame(function () {
        resolve();
      });
    });
  }
  // Resolves with what `find` returns once it returns something, polling
  // every 50 ms; rejects naming `what` (a text, or a function giving one)
  // after `limitMs` (15 s if not given).
  async function waitFor(what, find, limitMs) {
    var deadline = Date.now() + (limitMs || 15000);
    for (;;) {
      var found = find();
      if (found) return found;
      if (Date.now() > deadline) {
        throw new Error("waiting for " + (typeof what === "function" ? what() : what));
      }
      await sleep(50);
    }
  }

  // Resolves or rejects as `promise` does; rejects naming `what` (a text,
  // or a function giving one) if it has not settled after `limitMs` (10 s
  // if not given).
  async function within(what, promise, limitMs) {
    var timer;
    var limit = new Promise(function (_, reject) {
      timer = setTimeout(function () {
        reject(new Error(typeof what === "function" ? what() : what));
      }, limitMs || 10000);
    });
    try {
      return await Promise.race([promise, limit]);
    } finally {
      clearTimeout(timer);
    }
  }

  // Gives a text field a value as typing would (the page hears an input
  // event), without the keyboard.
  function setValue(input, value) {
    Object.getOwnPropertyDescriptor(window.HTMLInputElement.prototype, "value").set.call(
      input,
      value,
    );
    input.dispatchEvent(new window.Event("input", { bubbles: true }));
  }

  // Signs in on the sign-in page with the terms ticked, without the mouse
  // and keyboard; resolves once the signed-in shell shows.
  async function signIn(username, password) {
    setValue(
      await waitFor(
        "the sign-in page",
        function () {
          return visible("input-username");
        },
        30000,
      ),
      username,
    );
    setValue(visible("input-password"), password);
    visible("checkbox-terms").click();
    var login = await waitFor("the login button to be enabled", function () {
      var button = visible("button-login");
      return button && !button.disabled ? button : null;
    });
    login.click();
    await waitFor(
      "the signed-in shell",
      function () {
        return visible("text-user-info");
      },
      20000,
    );
  }

  function words(value) {
    return String(value).replace(/\s+/g, " ").trim();
  }
  function text(el) {
    return words(el.textContent || "");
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
  // An element as a failure message names it: its test id, or its tag (and
  // kit slot), with the start of its text.
  function describe(el) {
    if (!el || !el.tagName) return String(el);
    var id = el.getAttribute("data-testid");
    var slot = el.getAttribute("data-slot");
    var label = id ? '"' + id + '"' : el.tagName.toLowerCase() + (slot ? "[" + slot + "]" : "");
    var start = text(el).slice(0, 40);
    return start ? label + " (" + start + ")" : label;
  }

  // From now on reports each toast element once, as it opens ("toast:
  // <title> / <description>"): a toast drawn again (by a toaster mounted
  // anew when the screen changes, say) is reported again, one that only
  // closes is not. Call it once the document has a body.
  function reportToasts() {
    var seen = new WeakSet();
    function look() {
      document
        .querySelectorAll("li[data-slot='toast'][data-state='open']")
        .forEach(function (toast) {
          if (seen.has(toast)) return;
          seen.add(toast);
          var part = function (slot) {
            var el = toast.querySelector("[data-slot='" + slot + "']");
            return el ? text(el) : "";
          };
          report("toast: " + part("toast-title") + " / " + part("toast-description"));
        });
    }
    new MutationObserver(look).observe(document.body, {
      childList: true,
      subtree: true,
      attributes: true,
    });
  }

  // Resolves once a real (trusted) event of `type` reaches `el` or an
  // element inside it (`key`, when given, for a key event's key).
  function trusted(type, el, key) {
    return new Promise(function (resolve) {
      function seen(event) {
        if (!event.isTrusted || !el.contains(event.target)) return;
        if (key && event.key !== key) return;
        window.removeEventListener(type, seen, true);
        resolve(event);
      }
      window.addEventListener(type, seen, true);
    });
  }
  // An element's box in window pixels: "<x> <y> <w> <h>".
  function box(el) {
    var r = el.getBoundingClientRect();
    return [r.left, r.top, r.width, r.height].map(Math.round).join(" ");
  }
  // Waits until `el` stays put and has no animation running.
  async function settled(el) {
    var last = box(el);
    for (var still = 0, frames = 0; still < 3 && frames < 120; frames++) {
      await frame();
      var now = box(el);
      var moving = el.getAnimations({ subtree: true }).some(function (a) {
        return a.playState === "running";
      });
      still = now === last && !moving ? still + 1 : 0;
      last = now;
    }
  }
  // Clicks window point x, y with the real mouse ("do: click <x> <y>"); done
  // once the press has reached the page. Resolves with the element pressed.
  async function clickAt(x, y, what) {
    var down = trusted("pointerdown", document.documentElement);
    report("do: click " + Math.round(x) + " " + Math.round(y));
    var event = await within("the click on " + what + " at " + x + "," + y, down);
    return event.target;
  }
  // Clicks the middle of `el` with the real mouse, scrolled into view and
  // settled first; whatever covers that point would take the click, so
  // that is a failure.
  async function click(el) {
    if (el.disabled) throw new Error("clicking " + describe(el) + ", which is disabled");
    var r = el.getBoundingClientRect();
    if (r.top < 0 || r.bottom > window.innerHeight) el.scrollIntoView({ block: "center" });
    await settled(el);
    r = el.getBoundingClientRect();
    var x = Math.round(r.left + r.width / 2);
    var y = Math.round(r.top + r.height / 2);
    await waitFor(describe(el) + " uncovered at " + x + "," + y, function () {
      var top = document.elementFromPoint(x, y);
      return top && el.contains(top);
    });
    var pressed = await clickAt(x, y, describe(el));
    if (!el.contains(pressed)) {
      throw new Error("the click on " + describe(el) + " reached " + describe(pressed));
    }
  }
  // Clicks into a field and types `value` with the real keyboard ("do: type
  // <text>", after Ctrl+A when it holds something); done once it reads
  // `value`.
  async function typeInto(el, value) {
    await click(el);
    await waitFor(describe(el) + " to take the focus", function () {
      return document.activeElement === el;
    });
    if (el.value !== "") report("do: key ctrl+a");
    report("do: type " + value);
    await waitFor(
      function () {
        return describe(el) + ' to read "' + value + '" (it reads "' + el.value + '")';
      },
      function () {
        return el.value === value;
      },
    );
  }
  // The test takes the window's picture into <name>.png ("do: screenshot
  // <name>"), then presses Shift.
  async function screenshot(name) {
    await frame();
    await frame();
    var taken = trusted("keydown", document.documentElement, "Shift");
    report("do: screenshot " + name);
    await within("the picture " + name, taken, 20000);
  }

  return {
    report: report,
    box: box,
    trusted: trusted,
    settled: settled,
    clickAt: clickAt,
    click: click,
    typeInto: typeInto,
    screenshot: screenshot,
    problems: problems,
    sleep: sleep,
    frame: frame,
    waitFor: waitFor,
    within: within,
    setValue: setValue,
    signIn: signIn,
    words: words,
    text: text,
    visible: visible,
    shown: shown,
    describe: describe,
    reportToasts: reportToasts,
  };
})();
