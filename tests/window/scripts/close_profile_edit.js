// Window test script for a website-profile change made just before the
// window closes: signs in, opens the website profile and types a tagline
// with the real mouse and keyboard ("do: click ...", "do: type ..."), then reports "typed" and "done"
// at once, and the test closes the window within the editor's 900 ms pause.
// The first thing that does not come about ends the walk with "failed: ...".
/* global window, document, history, PopStateEvent */
(function () {
  "use strict";
  var kit = window.korvinelWindowKit;
  if (!kit) return;
  var report = kit.report;
  var waitFor = kit.waitFor;
  var visible = kit.visible;

  var TAGLINE = "Open till midnight";

  async function run() {
    try {
      await kit.signIn("admin", "Window#Test2026");
      history.pushState(null, "", "/website-profile");
      window.dispatchEvent(new PopStateEvent("popstate"));
      var tagline = await waitFor(
        "the profile's tagline field, filled from the stored profile",
        function () {
          var field = visible("input-tagline");
          var name = visible("input-cafe-name");
          return field && name && name.value === "Pixel Harbour" ? field : null;
        },
        20000,
      );
      tagline.scrollIntoView({ block: "center" });
      var box = tagline.getBoundingClientRect();
      report("do: click " + Math.round(box.left + 40) + " " + Math.round(box.top + box.height / 2));
      await waitFor("the tagline field to take the focus", function () {
        return document.activeElement === tagline;
      });
      report("do: type " + TAGLINE);
      await waitFor(
        function () {
          return 'the tagline to read "' + TAGLINE + '" (it reads "' + tagline.value + '")';
        },
        function () {
          return tagline.value === TAGLINE;
        },
      );
      report("typed");
      report("done");
    } catch (error) {
      report("failed: " + (error && error.message ? error.message : String(error)));
    }
  }

  if (document.body) void run();
  else document.addEventListener("DOMContentLoaded", run);
})();
