// Page switches in the real window, run by bench/switch/run.sh as a
// test-build page script on the signed-in shell. run.sh puts the plan in
// front of this file:
//   window.korvinelSwitchPlan = { start: "/", startRoute: "dashboard", frameGaps: false,
//                                 steps: [{ slug, route, how, round }, ...] }
// where `how` is "click" (the sidebar link link-<slug>) or "alt+<digit>".
//
// Each step asks run.sh through the test build's report handler for a real
// click on the link ("do: click <x> <y>") or a real key ("do: key alt+<n>"),
// and times from the mousedown or keydown reaching the page until the page's
// content is drawn and still:
//   - the route's wrapper (route-<route>) holds the page, not the loading
//     fallback, and the page shows no loading state (a "Loading..." or
//     "Generating..." line, a skeleton, a spinner);
//   - nothing in the main area has changed for QUIET_MS, apart from the
//     countdowns' once-a-second text;
//   - the figure is the time of the task after the animation frame that
//     followed the last change: that change painted.
// Also timed: until the page's chunk had loaded and it first rendered in
// place of the fallback ("rendered"), with "frameGaps" in the plan the
// longest gap between two animation frames while it came (the longest
// stretch the page's thread was busy; asking for every frame costs CPU of
// its own, so only then), and the number of changes. One line per step:
//   switch {"start": <start route>, "slug": ..., "how": ..., "round": ...,
//           "eventAt": <epoch ms>, "ms": ..., ...}
// then "switch done" (or "switch error <text>").
/* global window, document, performance, history, setTimeout, setInterval, clearInterval,
   requestAnimationFrame, addEventListener, removeEventListener, MutationObserver, Node */
(function () {
  if (window.top !== window) return;
  var handlers = window.webkit && window.webkit.messageHandlers;
  if (!handlers || !handlers.korvinelReport) return;
  var plan = window.korvinelSwitchPlan;
  if (!plan) return;
  var report = function (text) {
    handlers.korvinelReport.postMessage(String(text));
  };
  // The page reads its address when it starts: the start page is set before.
  if (plan.start && window.location.pathname !== plan.start) {
    history.replaceState(null, "", plan.start);
  }

  var QUIET_MS = 1000;
  var STEP_LIMIT_MS = 30000;
  var COUNTDOWN = /^\d\d:\d\d:\d\d$/;
  var LOADING_TEXT = /^(Loading|Generating)\b/;

  var sleep = function (ms) {
    return new Promise(function (resolve) {
      setTimeout(resolve, ms);
    });
  };
  var byTestId = function (id) {
    return document.querySelector('[data-testid="' + id + '"]');
  };
  var waitFor = function (find, what, limitMs) {
    var started = performance.now();
    return new Promise(function (resolve, reject) {
      var timer = setInterval(function () {
        var found = find();
        if (found) {
          clearInterval(timer);
          resolve(found);
        } else if (performance.now() - started > (limitMs || 30000)) {
          clearInterval(timer);
          reject(new Error("no " + what + " within " + (limitMs || 30000) / 1000 + " s"));
        }
      }, 50);
    });
  };
  // Resolves in the task after the next animation frame: what changed
  // before it has been drawn.
  var drawn = function () {
    return new Promise(function (resolve) {
      requestAnimationFrame(function () {
        setTimeout(function () {
          resolve(performance.now());
        }, 0);
      });
    });
  };

  // A change the measure counts: not a countdown's second, not a tooltip.
  function counts(record) {
    var node = record.target;
    if (record.type === "characterData" && COUNTDOWN.test(node.nodeValue || "")) return false;
    var element = node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement;
    return !(element && element.closest && element.closest('[role="tooltip"]'));
  }

  function showsLoading(root) {
    if (root.querySelector('.animate-spin, [data-slot="skeleton"]')) return true;
    var candidates = root.querySelectorAll("p, div, span");
    for (var i = 0; i < candidates.length; i++) {
      var element = candidates[i];
      if (
        element.childElementCount === 0 &&
        LOADING_TEXT.test((element.textContent || "").trim())
      ) {
        return true;
      }
    }
    return false;
  }

  // The route wrapper of `route` holding its page (the fallback is a
  // role="status" line).
  function pageShown(main, route) {
    var wrapper = main.querySelector('[data-testid="route-' + route + '"]');
    return (
      wrapper !== null &&
      wrapper.firstElementChild !== null &&
      !wrapper.querySelector(':scope > [role="status"]')
    );
  }

  // Waits until the main area has been still for QUIET_MS with `route`
  // shown and loading nothing; resolves with when its last change was drawn.
  function untilStill(main, route, since) {
    return new Promise(function (resolve, reject) {
      var lastChange = since;
      var lastDrawn = null;
      var changes = 0;
      var renderedAt = null;
      var renderSeen = false;
      var pendingDraws = 0;
      var longestFrameGap = 0;
      var lastFrame = null;
      // A frame requested on every frame keeps the page rendering, which
      // costs CPU of its own: only on request.
      var frames = Boolean(plan.frameGaps);
      var onFrame = function (now) {
        if (!frames) return;
        if (lastFrame !== null) longestFrameGap = Math.max(longestFrameGap, now - lastFrame);
        lastFrame = now;
        requestAnimationFrame(onFrame);
      };
      if (frames) requestAnimationFrame(onFrame);
      var observer = new MutationObserver(function (records) {
        var counted = records.filter(counts).length;
        if (counted === 0) return;
        changes += counted;
        lastChange = performance.now();
        var firstRender = !renderSeen && pageShown(main, route);
        if (firstRender) renderSeen = true;
        pendingDraws += 1;
        drawn().then(function (at) {
          pendingDraws -= 1;
          if (lastDrawn === null || at > lastDrawn) lastDrawn = at;
          if (firstRender) renderedAt = at;
        });
      });
      observer.observe(main, {
        subtree: true,
        childList: true,
        attributes: true,
        characterData: true,
      });
      var started = performance.now();
      var check = setInterval(function () {
        var now = performance.now();
        if (now - started > STEP_LIMIT_MS) {
          finish();
          reject(new Error("route " + route + " not still within " + STEP_LIMIT_MS / 1000 + " s"));
          return;
        }
        if (now - lastChange < QUIET_MS || pendingDraws > 0) return;
        if (!pageShown(main, route) || showsLoading(main)) return;
        finish();
        resolve({
          drawnAt: lastDrawn,
          renderedAt: renderedAt,
          changes: changes,
          longestFrameGap: plan.frameGaps ? longestFrameGap : null,
        });
      }, 50);
      function finish() {
        clearInterval(check);
        observer.disconnect();
        frames = false;
      }
    });
  }

  // The next mousedown or keydown that reaches the page, in the page's time.
  function nextInput(type) {
    return new Promise(function (resolve) {
      var listener = function (event) {
        if (type === "keydown" && (!event.altKey || event.key === "Alt")) return;
        removeEventListener(type, listener, true);
        var now = performance.now();
        // WebKit stamps the event when it arrives; fall back to now if the
        // stamp is in another time base.
        var stamp = event.timeStamp;
        resolve(stamp > 0 && stamp <= now && now - stamp < 1000 ? stamp : now);
      };
      addEventListener(type, listener, true);
    });
  }

  // The page the program started on.
  var start = plan.startRoute;

  async function step(main, plan) {
    var input;
    if (plan.how === "click") {
      var link = byTestId("link-" + plan.slug);
      if (!link) throw new Error("no sidebar link link-" + plan.slug);
      var box = link.getBoundingClientRect();
      input = nextInput("mousedown");
      report(
        "do: click " +
          Math.round(box.left + box.width / 2) +
          " " +
          Math.round(box.top + box.height / 2),
      );
    } else {
      input = nextInput("keydown");
      report("do: key " + plan.how);
    }
    var eventAt = await input;
    var firstFrame = drawn();
    var still = await untilStill(main, plan.route, eventAt);
    // No change at all (the page was already shown): the frame after the input.
    var drawnAt = still.drawnAt !== null ? still.drawnAt : await firstFrame;
    return {
      start: start,
      slug: plan.slug,
      route: plan.route,
      how: plan.how,
      round: plan.round,
      eventAt: performance.timeOrigin + eventAt,
      ms: drawnAt - eventAt,
      renderedMs: still.renderedAt !== null ? still.renderedAt - eventAt : null,
      longestFrameGapMs: still.longestFrameGap,
      changes: still.changes,
    };
  }

  (async function () {
    try {
      var main = await waitFor(function () {
        return byTestId("text-user-info") && document.querySelector("main");
      }, "signed-in shell");
      await untilStill(main, start, performance.now());
      // The start's own work (its reconciliation, the first listing push
      // after 5 s, the script engine's first compilations) is behind us.
      await sleep(plan.settleMs || 6000);
      for (var i = 0; i < plan.steps.length; i++) {
        var result = await step(main, plan.steps[i]);
        report("switch " + JSON.stringify(result));
        await sleep(500);
      }
      report("switch done");
    } catch (error) {
      report("switch error " + (error && error.message ? error.message : error));
    }
  })();
})();
