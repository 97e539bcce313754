// What every window test script needs on the real page, run before the
// script in the same file (window_test.sh puts the two together): the report
// handler, the page's problems reported as they happen, ways to wait for
// what the page shows, and a sign-in without the mouse, as `window.korvinelWindowKit`: null in frames and
// where the test build offers no report handler, and a script then does
// nothing.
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

  return {
    report: report,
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
