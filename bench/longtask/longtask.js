// The longest stretches the page's thread was held after the signed-in shell
// drew, run by bench/longtask/run.sh as a test-build page script. run.sh
// puts the plan in front of this file:
//   window.korvinelLongtaskPlan = { start: "/", startRoute: "dashboard", seconds: 15, movesEveryMs: 1000 }
//
// WebKitGTK has no long-task entries for a PerformanceObserver, so a chain
// of 5 ms timers notes how late each one ran: a gap between two of them,
// less the 5 ms asked for, is a stretch in which the page's thread ran
// something else and could not have handled a key or a click. The chain
// starts once the shell (its header's user line and the main area) is in
// the document and runs for `seconds`. Also noted: when the start page was
// first drawn and still (its route holds the page, no loading line, nothing
// in the main area changed for a second but the countdowns' text), so the
// start page's own drawing, which the person waits for anyway, can be told
// from what runs after it; and when the page's code chunks were asked for
// (Vite's loader adds a modulepreload link for each chunk a page imports
// besides its own), which places the pages' code loading ahead. With
// `movesEveryMs`, the pointer is moved over the page that often (a
// pointermove and a mousemove on the document), as by somebody at the
// window.
// One line: "longtask {...}", or "longtask error <text>".
/* global window, document, performance, history, setTimeout, setInterval, clearInterval,
   MutationObserver, PointerEvent, MouseEvent, PerformanceObserver, Node */
(function () {
  if (window.top !== window) return;
  var handlers = window.webkit && window.webkit.messageHandlers;
  if (!handlers || !handlers.korvinelReport) return;
  var plan = window.korvinelLongtaskPlan;
  if (!plan) return;
  var report = function (text) {
    handlers.korvinelReport.postMessage(String(text));
  };
  // The page reads its address when it starts: the start page is set before.
  if (plan.start && window.location.pathname !== plan.start) {
    history.replaceState(null, "", plan.start);
  }

  var INTERVAL_MS = 5;
  var QUIET_MS = 1000;
  var NOTED_MS = 20;
  var COUNTDOWN = /^\d\d:\d\d:\d\d$/;
  var LOADING_TEXT = /^(Loading|Generating)\b/;

  var chunks = [];
  new MutationObserver(function (records) {
    var now = performance.now();
    records.forEach(function (record) {
      record.addedNodes.forEach(function (node) {
        if (node.nodeType === Node.ELEMENT_NODE && node.tagName === "LINK" && node.href) {
          chunks.push({
            at: now,
            name: node.href.replace(/^.*\//, "").replace(/-[\w-]{8}\./, "."),
          });
        }
      });
    });
  }).observe(document.documentElement, { childList: true, subtree: true });

  var entries = null;
  var types = (window.PerformanceObserver && PerformanceObserver.supportedEntryTypes) || [];
  if (types.indexOf("longtask") >= 0) {
    entries = [];
    new PerformanceObserver(function (list) {
      list.getEntries().forEach(function (entry) {
        entries.push({ at: entry.startTime, ms: entry.duration });
      });
    }).observe({ type: "longtask", buffered: true });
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

  function pageShown(main) {
    var wrapper = main.querySelector('[data-testid="route-' + plan.startRoute + '"]');
    return (
      wrapper !== null &&
      wrapper.firstElementChild !== null &&
      !wrapper.querySelector(':scope > [role="status"]')
    );
  }

  function counts(record) {
    return !(record.type === "characterData" && COUNTDOWN.test(record.target.nodeValue || ""));
  }

  var shell = setInterval(function () {
    var main = document.querySelector("main");
    if (!main || !document.querySelector('[data-testid="text-user-info"]')) return;
    clearInterval(shell);
    try {
      watch(main);
    } catch (error) {
      report("longtask error " + (error && error.message ? error.message : error));
    }
  }, 20);

  function watch(main) {
    var start = performance.now();
    var end = start + plan.seconds * 1000;
    var gaps = [];
    var lastChange = start;
    var settledAt = null;
    var changes = new MutationObserver(function (records) {
      if (records.some(counts)) lastChange = performance.now();
    });
    changes.observe(main, {
      subtree: true,
      childList: true,
      attributes: true,
      characterData: true,
    });
    var mover = null;
    if (plan.movesEveryMs) {
      mover = setInterval(function () {
        ["pointermove", "mousemove"].forEach(function (type) {
          var Move = type === "pointermove" && window.PointerEvent ? PointerEvent : MouseEvent;
          document.documentElement.dispatchEvent(
            new Move(type, { bubbles: true, clientX: 800, clientY: 500 }),
          );
        });
      }, plan.movesEveryMs);
    }
    var last = start;
    var lastLook = start;
    var tick = function () {
      var now = performance.now();
      var held = now - last - INTERVAL_MS;
      if (held >= NOTED_MS) gaps.push({ at: last - start, ms: held });
      last = now;
      // Looked at every 100 ms at most: the look itself walks the main area.
      if (settledAt === null && now - lastChange >= QUIET_MS && now - lastLook >= 100) {
        lastLook = now;
        if (pageShown(main) && !showsLoading(main)) {
          settledAt = lastChange - start;
          changes.disconnect();
        }
      }
      if (now < end) setTimeout(tick, INTERVAL_MS);
      else finish();
    };
    setTimeout(tick, INTERVAL_MS);

    function finish() {
      changes.disconnect();
      if (mover !== null) clearInterval(mover);
      var longest = function (list) {
        return list.reduce(function (top, gap) {
          return top === null || gap.ms > top.ms ? gap : top;
        }, null);
      };
      // The start page's drawing is the stretch that begins with its last
      // change and those that follow it back to back (its layout and
      // painting come after the task that changed it, a stretch of their
      // own): after it is what follows.
      var drawnAt = settledAt;
      gaps.forEach(function (gap) {
        var ends = gap.at + gap.ms + INTERVAL_MS;
        if (drawnAt !== null && ends >= settledAt && gap.at <= drawnAt + INTERVAL_MS) {
          drawnAt = Math.max(drawnAt, ends);
        }
      });
      var after = gaps.filter(function (gap) {
        return drawnAt !== null && gap.at > drawnAt;
      });
      var named = gaps.map(function (gap) {
        // The chunks asked for in the 300 ms before the stretch or during it.
        var near = chunks
          .filter(function (chunk) {
            return chunk.at - start >= gap.at - 300 && chunk.at - start <= gap.at + gap.ms;
          })
          .map(function (chunk) {
            return chunk.name;
          });
        return { at: Math.round(gap.at), ms: Math.round(gap.ms), chunks: near };
      });
      var top = longest(gaps);
      var topAfter = longest(after);
      report(
        "longtask " +
          JSON.stringify({
            start: plan.start,
            movesEveryMs: plan.movesEveryMs || null,
            settledAt: settledAt === null ? null : Math.round(settledAt),
            longest: top ? Math.round(top.ms) : 0,
            longestAt: top ? Math.round(top.at) : null,
            longestAfterSettled: topAfter ? Math.round(topAfter.ms) : 0,
            longestAfterSettledAt: topAfter ? Math.round(topAfter.at) : null,
            gaps: named,
            chunksAsked: chunks.length,
            observedLongtasks: entries,
          }),
      );
    }
  }
})();
