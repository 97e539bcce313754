#include "platform/print_title_script.h"

namespace korvinel::platform {

const std::string& print_title_script() {
  // A document written into a frame runs the script again in the same
  // window, which keeps its print function: it is wrapped once. print()
  // returns before the dialog opens, as the host answers first.
  static const std::string script = std::string(R"JS((function () {
  "use strict";
  if (window.top === window) return;
  var handlers = window.webkit && window.webkit.messageHandlers;
  var handler = handlers && handlers[")JS") +
                                    kPrintTitleHandlerName + R"JS("];
  var print = window.print;
  if (!handler || typeof print !== "function" || print.__korvinelTitled) return;
  var post = handler.postMessage.bind(handler);
  function printNow() {
    print.call(window);
  }
  var titled = function () {
    var told;
    try {
      told = post(String(document.title));
    } catch (e) {
      told = null;
    }
    // Without the host's answer the frame prints under the window's title.
    if (told && typeof told.then === "function") told.then(printNow, printNow);
    else printNow();
  };
  Object.defineProperty(titled, "__korvinelTitled", { value: true });
  window.print = titled;
})();
)JS";
  return script;
}

}  // namespace korvinel::platform
