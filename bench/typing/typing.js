// Typing latency in the real window, run by bench/typing/run.sh: on a blank
// page (the floor: a bare input and nothing else) or, as a test-build page
// script, on the signed-in dashboard (a bare input over the page, then the
// add-booking dialog's customer name and WhatsApp fields) or on the setup
// wizard of a new installation (a bare input over it, then the e-mail step's
// field and the café step's name and address).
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
//
// On the wizard each of those fields also takes a burst: 60 keys typed as
// fast as the display's keyboard goes ("do: burst <x> <y> <text>"), and at
// once a click on the next field (or Continue) at window point x, y. Keys
// the page had not taken by the click would land in the clicked field; a
// burst reports what came of its keys once the page has caught up:
//   burst {"field": "...", "keys": 60, "kept": n, "moved": n, "lost": n,
//          "arrived": {"field": n, "next": n, "elsewhere": n, "afterClick": n}}
// (kept: typed into the field aimed at; moved: found in the clicked one;
// arrived: where their keydowns went, which also counts keys the clicked
// field refuses, as the WhatsApp field refuses letters).
/* global window, document, innerHeight, performance, setTimeout, setInterval, clearInterval, requestAnimationFrame,
   addEventListener, removeEventListener, HTMLInputElement, HTMLTextAreaElement, Event, PointerEvent */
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
  var clear = function (input) {
    var proto =
      input instanceof HTMLTextAreaElement
        ? HTMLTextAreaElement.prototype
        : HTMLInputElement.prototype;
    Object.getOwnPropertyDescriptor(proto, "value").set.call(input, "");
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

  // Times the keys of each text typed into `input`, cleared between texts.
  // With `click`, the field is first clicked with the real mouse, as the
  // owner does (the pointer then moves over the page), else focused.
  async function typed(field, input, texts, click) {
    var all = { field: field, handlers: [], script: [], frame: [] };
    if (click) {
      input.scrollIntoView({ block: "nearest" });
      await sleep(300);
      report("do: click " + middle(input));
      await waitFor(function () {
        return document.activeElement === input;
      }, "the click into " + field);
    } else {
      input.focus();
    }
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
    // The burst's next field beside it.
    var next = document.createElement("input");
    next.style.cssText = "position:fixed;left:260px;bottom:8px;width:240px;z-index:100";
    document.body.append(input, next);
    await typed(field, input, ["abcdefghijklmnopqrst"]);
    await burst(field + ", then another", input, BURST_TEXT, next, function () {
      return next.value;
    });
    input.remove();
    next.remove();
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
    var whatsapp = byTestId("input-whatsapp-51");
    await burst(
      "add-booking customer name, then WhatsApp",
      name,
      BURST_TEXT,
      whatsapp,
      function () {
        return whatsapp.value.replace(/\s/g, "");
      },
    );
    clear(whatsapp);
    // Ten digits fill the number; typed twice, cleared between.
    await typed("add-booking WhatsApp", whatsapp, ["9876543210", "9123456780"]);
    report("do: shot add-booking");
    await sleep(1000);
  }

  // The middle of `el` in window coordinates (the web view fills the window).
  var middle = function (el) {
    var box = el.getBoundingClientRect();
    return Math.round(box.left + box.width / 2) + " " + Math.round(box.top + box.height / 2);
  };

  // Resolves once no key has reached the page for `quietMs` (at most 60 s).
  function keysSettled(quietMs) {
    return new Promise(function (resolve) {
      var last = performance.now();
      var started = last;
      var onKey = function () {
        last = performance.now();
      };
      addEventListener("keydown", onKey, true);
      var timer = setInterval(function () {
        var now = performance.now();
        if (now - last >= quietMs || now - started > 60000) {
          clearInterval(timer);
          removeEventListener("keydown", onKey, true);
          resolve();
        }
      }, 100);
    });
  }

  // Types `text` (60 keys) into `input` in one burst and clicks `next` at
  // once; once the page has caught up with the keys, `after` reads what the
  // clicked place took (the text typed into it, or "" when nothing) and
  // `keptText` (by default the field's value) what the field aimed at holds.
  async function burst(field, input, text, next, after, keptText) {
    // Both in view, as for the owner, who sees where the click goes.
    next.scrollIntoView({ block: "nearest" });
    input.focus({ preventScroll: true });
    if (input.value !== "") clear(input);
    await sleep(800);
    var at = middle(next).split(" ").map(Number);
    var hit = document.elementFromPoint(at[0], at[1]);
    var box = input.getBoundingClientRect();
    if (!hit || !next.contains(hit) || box.top < 0 || box.bottom > innerHeight) {
      throw new Error("the burst's fields are not both in view for " + field);
    }
    var settled = keysSettled(2000);
    var arrivals = keyArrivals(input, next);
    report("do: burst " + middle(next) + " " + text);
    await settled;
    await sleep(500);
    arrivals.stop();
    var moved = after();
    var kept = commonStart(keptText ? await keptText() : input.value, text);
    var result = {
      field: field,
      keys: text.length,
      kept: kept,
      moved: moved.length,
      lost: Math.max(0, text.length - kept - moved.length),
      arrived: arrivals.counts,
    };
    report("burst " + JSON.stringify(result));
    return result;
  }
  // Where the keys of a burst reached the page, by their keydown's target
  // (text keys only, not Shift): "field" (the field aimed at), "next" (the
  // clicked one, which takes them whether or not it keeps them: the
  // WhatsApp field drops letters) and "elsewhere"; "afterClick" of them came
  // after the click's mousedown. Keys that reached none never reached the
  // page at all (the display's keyboard, not the page).
  function keyArrivals(input, next) {
    var counts = { field: 0, next: 0, elsewhere: 0, afterClick: 0 };
    var clicked = false;
    var onKey = function (event) {
      if (event.key.length !== 1) return;
      if (event.target === input) counts.field += 1;
      else if (event.target === next) counts.next += 1;
      else counts.elsewhere += 1;
      if (clicked) counts.afterClick += 1;
    };
    var onDown = function () {
      clicked = true;
    };
    addEventListener("keydown", onKey, true);
    addEventListener("mousedown", onDown, true);
    return {
      counts: counts,
      stop: function () {
        removeEventListener("keydown", onKey, true);
        removeEventListener("mousedown", onDown, true);
      },
    };
  }

  // Sixty keys of letters only, which every field of the floor takes as typed.
  var BURST_TEXT = "Pixel Harbour Gaming Lounge and Esports Arena Shivajinagar P";
  var commonStart = function (a, b) {
    var n = 0;
    while (n < a.length && n < b.length && a[n] === b[n]) n += 1;
    return n;
  };

  var stepIs = function (n) {
    var counter = byTestId("text-step-counter");
    return counter && counter.textContent.indexOf("Step " + String(n).padStart(2, "0")) === 0;
  };
  async function toStep(n) {
    await waitFor(function () {
      return stepIs(n);
    }, "wizard step " + n);
    await sleep(800);
  }
  var continueButton = function () {
    return byTestId("button-setup-continue");
  };

  async function wizardFields() {
    await toStep(1);
    var name = byTestId("input-admin-name");
    await typed("wizard name", name, ["Rajeshwarikalyanpur."], true);
    continueButton().click();
    await toStep(2);

    var email = byTestId("input-admin-email");
    await typed("wizard e-mail", email, ["rajesh.pixelzone@gmail.com"], true);
    // Sixty keys, then Continue: the step must take the whole address and
    // the café step's first field (which takes the focus) nothing.
    var address60 = "rajesh.pixelzone.gaming.lounge.shivajinagar.pune@outlook.com";
    await burst(
      "wizard e-mail, then Continue",
      email,
      address60,
      continueButton(),
      function () {
        var cafe = stepIs(3) && byTestId("input-cafe-name");
        return cafe ? cafe.value : "";
      },
      async function () {
        if (!stepIs(3)) return byTestId("input-admin-email").value;
        // Continue took the step: what it kept, seen again after Back.
        byTestId("button-setup-back").click();
        await toStep(2);
        return byTestId("input-admin-email").value;
      },
    );
    // Continue may have come before the address was whole, and the step
    // refused it.
    var field = byTestId("input-admin-email");
    if (field.value !== address60) {
      Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(
        field,
        address60,
      );
      field.dispatchEvent(new Event("input", { bubbles: true }));
      await sleep(300);
    }
    continueButton().click();
    await toStep(3);

    var cafeName = byTestId("input-cafe-name");
    await typed("wizard café name", cafeName, ["Pixel Harbour Gaming"], true);
    await burst(
      "wizard café name, then maps link",
      cafeName,
      "Pixel Harbour Gaming Lounge and Esports Arena Shivajinagar P",
      byTestId("input-maps-link"),
      function () {
        return byTestId("input-maps-link").value;
      },
    );
    var address = byTestId("input-address");
    await typed("wizard address", address, ["Shop 4, Station Road"], true);
    var tagline = byTestId("input-tagline");
    var taglineBefore = tagline.value;
    await burst(
      "wizard address, then tagline",
      address,
      "Shop 4, Lakeview Arcade, Station Road, Shivajinagar, Pune 41",
      tagline,
      function () {
        var now = byTestId("input-tagline").value;
        return now.indexOf(taglineBefore) === 0 ? now.slice(taglineBefore.length) : now;
      },
    );
    report("do: shot wizard");
    await sleep(1000);
  }

  (async function () {
    try {
      if (document.body && document.body.dataset.typing === "blank") {
        await sleep(3000);
        await bareInput("blank page, bare input");
      } else {
        var where = await waitFor(function () {
          return byTestId("text-user-info") || byTestId("screen-setup-wizard");
        }, "signed-in page or setup wizard");
        // The start's compilations and first reads settle.
        await sleep(8000);
        if (where.dataset.testid === "screen-setup-wizard") {
          await bareInput("wizard, bare input");
          await wizardFields();
        } else {
          await bareInput("dashboard, bare input");
          await addBookingFields();
        }
      }
      report("typing done");
    } catch (error) {
      report("typing error " + error);
    }
  })();
})();
