// Typing latency in the real window, run by bench/typing/run.sh: on a blank
// page (the floor: a bare input and nothing else) or, as a test-build page
// script, on the signed-in dashboard (a bare input over the page, then the
// add-booking dialog's customer name and WhatsApp fields).
//
// The keys are real ones: the script focuses a field and asks through the
// test build's report handler "do: type <text>", which bench/typing/run.sh
// types on the virtual display's keyboard. (A value written from script into
// a focused field makes WebKit repaint the whole view when it paints without
// compositing; typed keys repaint the field only, so a measure must type.)
// Two times per key, from its keydown reaching the page: until a task queued
// on its "input" event runs ("script": the page's own work on the key and
// any rendering update the engine puts before that task), and until the task
// after the next animation frame runs ("frame": the key's change painted).
// Also the time the page's own "input" listeners take ("handlers": React
// rendering the change and writing it into the document). Each field
// reports one line:
//   typing {"field": "...", "handlers": [ms...], "script": [ms...], "frame": [ms...]}
// and the run ends with "typing done" (or "typing error <text>").
/* global window, document, performance, setTimeout, setInterval, clearInterval, requestAnimationFrame,
   addEventListener, removeEventListener, HTMLInputElement, Event, PointerEvent */
(function () {
  if (window.top !== window) return;
  var report = function (text) {
    window.webkit.messageHandlers.korvinelReport.postMessage(String(text));
  };
  var byTestId = function (id) {
    return document.querySelector('[data-testid="' + id + '"]');
  };
  var sleep = function (ms) {
    return new Promise(function (resolve) {
      setTimeout(resolve, ms);
    });
  };
  var waitFor = function (find, what) {
    var started = performance.now();
    return new Promise(function (resolve, reject) {
      var timer = setInterval(function () {
        var found = find();
        if (found) {
          clearInterval(timer);
          resolve(found);
        } else if (performance.now() - started > 30000) {
          clearInterval(timer);
          reject(new Error("no " + what + " within 30 s"));
        }
      }, 100);
    });
  };
  var setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set;
  var clear = function (input) {
    setValue.call(input, "");
    input.dispatchEvent(new Event("input", { bubbles: true }));
  };

  // Times each key typed into `input` until `count` keys have changed it.
  function timeKeys(input, count) {
    return new Promise(function (resolve) {
      var times = { handlers: [], script: [], frame: [] };
      var pressed = null;
      var reached = null;
      var onKey = function (event) {
        if (event.target === input) pressed = performance.now();
      };
      var onInput = function (event) {
        if (event.target !== input || pressed === null) return;
        var start = pressed;
        pressed = null;
        reached = performance.now();
        setTimeout(function () {
          times.script.push(performance.now() - start);
        }, 0);
        requestAnimationFrame(function () {
          setTimeout(function () {
            times.frame.push(performance.now() - start);
            if (times.frame.length === count) {
              removeEventListener("keydown", onKey, true);
              removeEventListener("input", onInput, true);
              removeEventListener("input", onHandled);
              resolve(times);
            }
          }, 0);
        });
      };
      // After the page's own listeners (React's, on its root) have run.
      var onHandled = function (event) {
        if (event.target !== input || reached === null) return;
        times.handlers.push(performance.now() - reached);
        reached = null;
      };
      addEventListener("keydown", onKey, true);
      addEventListener("input", onInput, true);
      addEventListener("input", onHandled);
    });
  }

  async function typed(field, input, texts) {
    var all = { field: field, handlers: [], script: [], frame: [] };
    input.focus();
    for (var i = 0; i < texts.length; i++) {
      if (i > 0) clear(input);
      await sleep(300);
      var keys = timeKeys(input, texts[i].length);
      report("do: type " + texts[i]);
      var times = await keys;
      all.handlers.push.apply(all.handlers, times.handlers);
      all.script.push.apply(all.script, times.script);
      all.frame.push.apply(all.frame, times.frame);
    }
    report("typing " + JSON.stringify(all));
  }

  async function bareInput(field) {
    var input = document.createElement("input");
    input.style.cssText = "position:fixed;left:8px;bottom:8px;width:240px;z-index:100";
    document.body.append(input);
    await typed(field, input, ["abcdefghijklmnopqrst"]);
    input.remove();
  }

  async function addBookingFields() {
    byTestId("button-add-booking").click();
    await waitFor(function () {
      return byTestId("dialog-add-booking");
    }, "add-booking dialog");
    await sleep(1000);
    byTestId("radio-walk-in").click();
    await sleep(500);
    var category = byTestId("select-category");
    category.dispatchEvent(
      new PointerEvent("pointerdown", { bubbles: true, button: 0, pointerType: "mouse" }),
    );
    var pc = await waitFor(function () {
      return byTestId("option-pc");
    }, "PC option");
    await sleep(300);
    pc.dispatchEvent(
      new PointerEvent("pointerup", { bubbles: true, button: 0, pointerType: "mouse" }),
    );
    pc.click();
    var seat = await waitFor(function () {
      return byTestId("checkbox-seat-51");
    }, "free seat PC-51");
    seat.click();
    var name = await waitFor(function () {
      return byTestId("input-customer-name-51");
    }, "customer name field");
    await sleep(500);
    await typed("add-booking customer name", name, ["Asha Customer Typed."]);
    // Ten digits fill the number; typed twice, cleared between.
    await typed("add-booking WhatsApp", byTestId("input-whatsapp-51"), [
      "9876543210",
      "9123456780",
    ]);
    report("do: shot add-booking");
    await sleep(1000);
  }

  (async function () {
    try {
      if (document.body && document.body.dataset.typing === "blank") {
        await sleep(3000);
        await bareInput("blank page, bare input");
      } else {
        await waitFor(function () {
          return byTestId("text-user-info");
        }, "signed-in page");
        // The start's compilations and first reads settle.
        await sleep(8000);
        await bareInput("dashboard, bare input");
        await addBookingFields();
      }
      report("typing done");
    } catch (error) {
      report("typing error " + error);
    }
  })();
})();
