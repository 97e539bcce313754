// Window test script for the setup wizard in the real window, with the real
// mouse and keyboard (see page_kit.js): on the café step a Continue refused
// for a short address shows the problem panel, the address typed whole
// makes it go, and a click where the City list stood when the panel showed
// must still open the City list; then the schedule step's "Open-hour type"
// select and the hardware step's quantity field are taken as pictures,
// for their colours, and its happy-hour start time for where its digits
// stand. Reported a line each:
//   problem: <title>
//   city moved by <px> px
//   pressed: <the element the click reached>
//   city list opened
//   select box: <x> <y> <w> <h>    (window pixels, in schedule.png)
//   quantity box: <x> <y> <w> <h>  (in hardware.png)
//   happy-hour start box: <x> <y> <w> <h>  (in happy-hour.png)
// then "done", or "failed: ..." for the first thing that does not come about.
/* global window, document */
(function () {
  "use strict";
  var kit = window.korvinelWindowKit;
  if (!kit) return;
  var report = kit.report;
  var waitFor = kit.waitFor;
  var text = kit.text;
  var visible = kit.visible;
  var shown = kit.shown;
  var describe = kit.describe;
  var click = kit.click;
  var typeInto = kit.typeInto;
  var box = kit.box;

  function two(n) {
    return String(n).padStart(2, "0");
  }
  // The first step may wait for the page's start.
  async function onStep(n) {
    await waitFor(
      "step " + n,
      function () {
        var counter = visible("text-step-counter");
        return counter && text(counter) === "Step " + two(n) + " of 10";
      },
      n === 1 ? 60000 : 30000,
    );
  }
  function problem() {
    var panel = visible("onboarding-validation-error");
    var title = panel && panel.querySelector('[data-testid="text-problem-title"]');
    return title ? text(title) : "";
  }
  async function continueTo(n) {
    await click(await shown("button-setup-continue"));
    await onStep(n);
  }
  function list() {
    return document.querySelector("[data-slot='popover-content']");
  }
  async function cafeStep() {
    await typeInto(await shown("input-cafe-name"), "Pixel Harbour");
    var address = await shown("input-address");
    await typeInto(address, "Station Rd 4 K");
    await click(await shown("button-setup-continue"));
    var title = await waitFor("the problem panel", problem);
    report("problem: " + title);

    var city = await shown("select-city");
    await kit.settled(city);
    var first = city.getBoundingClientRect();
    // The first key replaces the short address, and the panel goes.
    await typeInto(address, "Shop 4, Lakeview Arcade, Station Road, Kalyan West");
    await waitFor("the problem panel to go", function () {
      return problem() === "";
    });
    await kit.settled(city);
    report("city moved by " + Math.round(city.getBoundingClientRect().top - first.top) + " px");
    var pressed = await kit.clickAt(
      first.left + first.width / 2,
      first.top + first.height / 2,
      "where City stood",
    );
    report("pressed: " + describe(pressed));
    var opened = await waitFor("the City list", list);
    report("city list opened");

    await typeInto(
      await waitFor("the City list's search field", function () {
        return opened.querySelector("input");
      }),
      "Kalyan",
    );
    await click(
      await waitFor("Kalyan in the City list", function () {
        var items = opened.querySelectorAll("[cmdk-item]");
        for (var i = 0; i < items.length; i++) if (text(items[i]) === "Kalyan") return items[i];
        return null;
      }),
    );
    await waitFor("the City list to close", function () {
      return !list();
    });
    await typeInto(await shown("input-phone"), "9876543210");
    await typeInto(await shown("input-whatsapp"), "9876543210");
  }

  async function walk() {
    await onStep(1);
    await typeInto(await shown("input-admin-name"), "Raj");
    await continueTo(2);
    await typeInto(await shown("input-admin-email"), "raj.cafe@gmail.com");
    await continueTo(3);
    await cafeStep();
    await continueTo(4);

    var select = await waitFor("the Open-hour type select", function () {
      return document.querySelector('[data-testid="panel-step-4"] select');
    });
    select.scrollIntoView({ block: "center" });
    await kit.settled(select);
    report("select box: " + box(select));
    await kit.screenshot("schedule");

    await continueTo(5);
    await continueTo(6);
    var quantity = await shown("input-quantity-pc");
    quantity.scrollIntoView({ block: "center" });
    await kit.settled(quantity);
    report("quantity box: " + box(quantity));
    await kit.screenshot("hardware");

    await click(document.getElementById("happy-hour-pc"));
    var starts = await shown("input-happy-start-pc");
    starts.scrollIntoView({ block: "center" });
    await kit.settled(starts);
    report("happy-hour start box: " + box(starts));
    await kit.screenshot("happy-hour");
  }

  walk().then(
    function () {
      report("done");
    },
    function (error) {
      report("failed: " + (error && error.message ? error.message : String(error)));
    },
  );
})();
