// Window test script for the real pages' saved pictures and print views:
// signs the seeded administrator in, saves every chart card of the
// analytics page as a picture with its "Save as Image" button, then opens
// the expense ledger's print view ("PDF"), twice, and the inventory's stock
// report ("Export PDF"). Each press is a real click: the script reports
// "do: click <x> <y>" (window coordinates), the test clicks there, and the
// script goes on once the page has seen it. For each card it reports its
// size and where its button and its plotted marks lie in it
// ("card: <stem> <width>x<height> button <x> <y> <w> <h> plot <x> <y> <w> <h>",
// then "legend" and <x> <y> <w> <h> for each entry of its legend if it has
// one; CSS pixels from the card's corner), then what the page said of the save
// ("saved: <file name>" from its console line, "alert: <message>" for a
// modal message). Each report goes to the print dialog, where the test
// prints it to a file as the dialog offers it ("do: print-to-file <name>",
// "expenses" and then "expenses-again" for the ledger); its title and text as
// they stood when it was printed are reported ("print view: <title> | <text>",
// "print frame: ...", the text's lines parted by " / " and a table row's
// cells by " | ").
// Toasts, uncaught errors and console errors and warnings are reported too;
// the first thing that does not come about ends the walk with "failed: ...".
/* global window, document, setTimeout, clearTimeout */
(function () {
  "use strict";
  var kit = window.korvinelWindowKit;
  if (!kit) return;
  var report = kit.report;
  var sleep = kit.sleep;
  var frame = kit.frame;
  var waitFor = kit.waitFor;
  var words = kit.words;
  var text = kit.text;
  var visible = kit.visible;
  var shown = kit.shown;
  var describe = kit.describe;

  // A saved chart says so on the console; a failed one in a modal message,
  // which is reported here instead of holding the page.
  var saves = [];
  var log = window.console.log;
  window.console.log = function (first) {
    var line = String(first);
    if (line.indexOf("Chart saved as ") === 0) saves.push("saved: " + line.slice(15));
    return log.apply(window.console, arguments);
  };
  window.alert = function (message) {
    saves.push("alert: " + String(message));
  };
  // The print views the page opens, read once it has written them.
  var printViews = [];
  var open = window.open;
  window.open = function () {
    var view = open.apply(window, arguments);
    if (view) printViews.push(view);
    return view;
  };

  // Resolves once a real (trusted) press reaches `el` or an element inside it.
  function pressed(el) {
    return new Promise(function (resolve) {
      function seen(event) {
        if (!event.isTrusted || !el.contains(event.target)) return;
        window.removeEventListener("pointerup", seen, true);
        resolve();
      }
      window.addEventListener("pointerup", seen, true);
    });
  }
  // Clicks the middle of `el` with the real mouse, once it stays put.
  async function click(el) {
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
    var top = document.elementFromPoint(x, y);
    if (!top || !el.contains(top)) {
      throw new Error(
        "clicking " + describe(el) + ", which " + (top ? describe(top) : "nothing") + " covers",
      );
    }
    var up = pressed(el);
    report("do: click " + x + " " + y);
    var timer;
    await Promise.race([
      up,
      new Promise(function (_, reject) {
        timer = setTimeout(function () {
          reject(new Error("the click on " + describe(el) + " at " + x + "," + y));
        }, 10000);
      }),
    ]);
    clearTimeout(timer);
  }

  function signIn() {
    return kit.signIn("admin", "Window#Test2026");
  }

  async function openPage(path, pageTestId) {
    await click(
      await waitFor("the link to " + path, function () {
        return document.querySelector('a[href="' + path + '"]');
      }),
    );
    return shown(pageTestId);
  }

  // The rectangle around `els` from the corner of `card`, in whole CSS pixels.
  function within(card, els) {
    var outer = card.getBoundingClientRect();
    var left = Infinity;
    var top = Infinity;
    var right = -Infinity;
    var bottom = -Infinity;
    els.forEach(function (el) {
      var box = el.getBoundingClientRect();
      left = Math.min(left, box.left);
      top = Math.min(top, box.top);
      right = Math.max(right, box.right);
      bottom = Math.max(bottom, box.bottom);
    });
    return [left - outer.left, top - outer.top, right - left, bottom - top]
      .map(function (n) {
        return Math.round(n);
      })
      .join(" ");
  }

  // " legend" and where each entry of the card's legend lies, if it has one.
  function legendEntries(card) {
    var entries = card.querySelectorAll(".recharts-legend-item");
    var places = [];
    entries.forEach(function (entry) {
      places.push(within(card, [entry]));
    });
    return places.length > 0 ? " legend " + places.join(" ") : "";
  }

  // A print document's text: its lines, " / " between them, " | " between
  // the cells of a table row.
  function documentText(doc) {
    return doc.body.innerText
      .split("\n")
      .map(function (line) {
        return line.split("\t").map(words).filter(Boolean).join(" | ");
      })
      .filter(Boolean)
      .join(" / ");
  }

  // The chart cards by tab: each card's element id, file-name stem and the
  // marks that show its figures are drawn.
  var CARDS = [
    {
      tab: "Overview",
      id: "occupancy-trend-chart",
      stem: "occupancy-trend",
      marks: ".recharts-area-curve",
    },
    {
      tab: "Overview",
      id: "category-distribution-chart",
      stem: "category-distribution",
      marks: ".recharts-pie-sector",
    },
    {
      tab: "Overview",
      id: "hourly-activity-chart",
      stem: "hourly-activity",
      marks: ".recharts-bar-rectangles",
    },
    {
      tab: "Performance",
      id: "revenue-bookings-chart",
      stem: "revenue-bookings",
      marks: ".recharts-bar-rectangles",
    },
    {
      tab: "Insights",
      id: "peak-hours-chart",
      stem: "peak-hours",
      marks: '[data-testid="peak-hour-0"]',
    },
    {
      tab: "Insights",
      id: "ai-traffic-prediction-chart",
      stem: "traffic-prediction",
      marks: ".recharts-line-curve",
    },
  ];

  async function saveCharts() {
    await openPage("/analytics", "page-analytics");
    for (var i = 0; i < CARDS.length; i++) {
      var card = CARDS[i];
      var tab = await waitFor("the " + card.tab + " tab", function () {
        var tabs = document.querySelectorAll('[role="tab"]');
        for (var t = 0; t < tabs.length; t++) if (text(tabs[t]) === card.tab) return tabs[t];
        return null;
      });
      if (tab.getAttribute("data-state") !== "active") await click(tab);
      var element = await waitFor(card.id + " with its figures drawn", function () {
        var found = document.getElementById(card.id);
        return found && found.querySelector(card.marks) ? found : null;
      });
      var button = await shown("button-save-" + card.stem);
      // The card as it stands once the chart has laid itself out.
      await sleep(300);
      report(
        "card: " +
          card.stem +
          " " +
          element.scrollWidth +
          "x" +
          element.scrollHeight +
          " button " +
          within(element, [button]) +
          " plot " +
          within(element, element.querySelectorAll(card.marks)) +
          legendEntries(element),
      );
      var before = saves.length;
      await click(button);
      await waitFor(
        "the picture of " + card.stem + " to be saved",
        function () {
          return saves.length > before;
        },
        30000,
      );
      report(saves[saves.length - 1]);
    }
  }

  async function printExpenses(name) {
    if (!visible("page-expenses")) await openPage("/expenses", "page-expenses");
    await waitFor("the ledger's rows", function () {
      return document.querySelector('[data-testid^="row-expense-"]');
    });
    var before = printViews.length;
    await click(await shown("button-export-pdf"));
    report("do: print-to-file " + name + " Expense Report");
    var view = await waitFor("the print view", function () {
      return printViews[before];
    });
    // The page writes the document into the window as it opens it, and
    // prints it once it has loaded.
    await waitFor("the print view's document", function () {
      return view.closed || view.document.readyState === "complete";
    });
    if (view.closed) throw new Error("the print view closed before it could be read");
    report("print view: " + view.document.title + " | " + documentText(view.document));
    await waitFor(
      "the print view to close",
      function () {
        return view.closed;
      },
      30000,
    );
  }

  async function printInventory() {
    await openPage("/inventory", "page-inventory");
    await waitFor("the inventory's rows", function () {
      return document.querySelector('[data-testid^="row-inventory-"]');
    });
    await click(await shown("button-export-inventory-pdf"));
    report("do: print-to-file inventory");
    var frameElement = await waitFor("the report's print frame", function () {
      return document.querySelector('[data-testid="frame-inventory-report"]');
    });
    var frameDocument = frameElement.contentDocument;
    report("print frame: " + frameDocument.title + " | " + documentText(frameDocument));
    await waitFor(
      "the print frame to go",
      function () {
        return !frameElement.isConnected;
      },
      30000,
    );
  }

  async function run() {
    try {
      await signIn();
      report("signed in");
      await saveCharts();
      await printExpenses("expenses");
      await printExpenses("expenses-again");
      await printInventory();
      report("done");
    } catch (error) {
      report("failed: " + (error && error.message ? error.message : String(error)));
    }
  }

  function start() {
    kit.reportToasts();
    void run();
  }

  if (document.body) start();
  else document.addEventListener("DOMContentLoaded", start);
})();
