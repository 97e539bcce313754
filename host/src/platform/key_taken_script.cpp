#include "platform/key_taken_script.h"

namespace korvinel::platform {

const std::string& key_taken_script() {
  // The listener is the first on the window, in the capture phase, so the
  // page's own listeners cannot stop it, and keys the page makes up
  // (untrusted events) are not told. A document written into a frame runs
  // the script again in the same window, whose listeners the writing may
  // have removed: the one listener is kept on the window and added again,
  // which adds it only when it is not there.
  static const std::string script = std::string(R"JS((function () {
  "use strict";
  var handlers = window.webkit && window.webkit.messageHandlers;
  var handler = handlers && handlers[")JS") +
                                    kKeyTakenHandlerName + R"JS("];
  if (!handler) return;
  var taken = window.__korvinelKeyTaken;
  if (typeof taken !== "function") {
    var post = handler.postMessage.bind(handler);
    taken = function (event) {
      if (event.isTrusted) post("");
    };
    Object.defineProperty(window, "__korvinelKeyTaken", { value: taken });
  }
  window.addEventListener("keydown", taken, true);
})();
)JS";
  return script;
}

}  // namespace korvinel::platform
