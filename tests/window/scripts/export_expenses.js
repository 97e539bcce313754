// Window test script for the real page: signs the seeded administrator in,
// opens the expense ledger, and on each click into the window presses the
// ledger's "Excel" button. Every toast the page opens, and "ready" once the
// ledger shows, go to the test's report handler, a line each.
/* global window, document, setInterval, clearInterval, Event, HTMLInputElement */
(function () {
  "use strict";
  var kit = window.korvinelWindowKit;
  if (!kit) return;
  var report = kit.report;
  var visible = kit.visible;

  function when(find, then) {
    var timer = setInterval(function () {
      var found = find();
      if (found) {
        clearInterval(timer);
        then(found);
      }
    }, 100);
  }
  // Types into a controlled input the way a user's typing reaches it.
  function type(input, value) {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, value);
    input.dispatchEvent(new Event("input", { bubbles: true }));
  }

  function start() {
    kit.reportToasts();
    when(
      function () {
        return visible("input-username");
      },
      function (username) {
        type(username, "admin");
        type(visible("input-password"), "Window#Test2026");
        visible("checkbox-terms").click();
        when(
          function () {
            var login = visible("button-login");
            return login && !login.disabled ? login : null;
          },
          function (login) {
            login.click();
            when(
              function () {
                return document.querySelector('a[href="/expenses"]');
              },
              function (link) {
                link.click();
                when(
                  function () {
                    return document.querySelector('[data-testid^="row-expense-"]');
                  },
                  function () {
                    report("ready");
                  },
                );
              },
            );
          },
        );
      },
    );
    window.addEventListener(
      "mousedown",
      function (event) {
        if (!event.isTrusted) return;
        event.preventDefault();
        event.stopPropagation();
        var excel = visible("button-export-excel");
        if (excel) excel.click();
        else report("no Excel button to press");
      },
      true,
    );
  }

  if (document.body) start();
  else document.addEventListener("DOMContentLoaded", start);
})();
