/*
 * Builds the script that gives the page its command bridge. Fixed pieces of JavaScript are joined
 * with three values spliced in as string literals: the handler name, the invocation key and the
 * name of the download entry. In the page, invoke posts a JSON message and settles its promise
 * from the JSON reply, while downloadEnded passes each report to the registered listeners.
 */
#include "bridge/page_script.h"

#include <nlohmann/json.hpp>

namespace korvinel::bridge {

std::string js_string_literal(std::string_view text) {
  // nlohmann escapes quotes, backslashes and control characters; "</" is
  // broken up as well so the text could sit in a script element.
  std::string out = nlohmann::json(std::string(text)).dump(-1, ' ', true);
  std::string safe;
  safe.reserve(out.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '<' && i + 1 < out.size() && out[i + 1] == '/') {
      safe += "<\\/";
      // Skips the slash, which was already written with the pair.
      ++i;
    } else {
      safe += out[i];
    }
  }
  return safe;
}

std::string bridge_init_script(std::string_view invocation_key) {
  std::string script = R"JS((function () {
  "use strict";
  var handlers = window.webkit && window.webkit.messageHandlers;
  var handler = handlers && handlers[)JS";
  script += js_string_literal(kMessageHandlerName);
  // Without the message handler nothing is defined. A second run in the same document also stops
  // here, before it would try to redefine properties that are not configurable.
  script += R"JS(];
  if (!handler || Object.prototype.hasOwnProperty.call(window, "__KORVINEL_HOST__")) return;
  var key = )JS";
  script += js_string_literal(invocation_key);
  // These are captured at start, so page code that later reassigns JSON.parse or window.Promise
  // does not change the ones invoke uses. The key stays a local of this closure and is not set on
  // window.
  script += R"JS(;
  var post = handler.postMessage.bind(handler);
  var stringify = JSON.stringify;
  var parse = JSON.parse;
  var P = Promise;
  function asText(error) {
    if (typeof error === "string") return error;
    if (error && typeof error.message === "string") return error.message;
    return String(error);
  }
  function invoke(cmd, args) {
    if (typeof cmd !== "string") return P.reject("invoke: the command must be a string");
    var message;
    try {
      message = stringify({ key: key, cmd: cmd, args: args === undefined ? {} : args });
    } catch (e) {
      return P.reject("invoke: the arguments cannot be sent: " + asText(e));
    }
    return new P(function (resolve, reject) {
      post(message).then(function (text) {
        var reply;
        try {
          reply = parse(text);
        } catch (e) {
          reject("invoke: unreadable reply from the host");
          return;
        }
        if (reply && reply.ok === true) resolve(reply.result);
        else reject(reply && typeof reply.error === "string" ? reply.error : "invoke: the command failed");
      }, function (e) {
        reject(asText(e));
      });
    });
  }
  // How each download the page started ended: the host calls the entry
  // below with one JSON text per download, and every listener gets it.
  var downloadListeners = [];
  function onDownloadEnded(listener) {
    if (typeof listener !== "function") throw new TypeError("onDownloadEnded: the listener must be a function");
    downloadListeners.push(listener);
    return function () {
      var at = downloadListeners.indexOf(listener);
      if (at >= 0) downloadListeners.splice(at, 1);
    };
  }
  function downloadEnded(text) {
    var ended;
    try {
      ended = parse(text);
    } catch (e) {
      return;
    }
    downloadListeners.slice().forEach(function (listener) {
      try {
        listener(ended);
      } catch (e) {
        // one listener's fault stays its own
      }
    });
  }
  var downloads = Object.freeze({ onEnded: onDownloadEnded });
  var host = Object.freeze({ invoke: invoke, downloads: downloads });
  var property = { value: host, writable: false, enumerable: false, configurable: false };
  Object.defineProperty(window, "__KORVINEL_HOST__", property);
  Object.defineProperty(window, "__KORVINEL_IPC__", property);
  Object.defineProperty(window, )JS";
  script += js_string_literal(kDownloadEndedEntry);
  script += R"JS(, { value: downloadEnded, writable: false, enumerable: false, configurable: false });
})();
)JS";
  return script;
}

}  // namespace korvinel::bridge
