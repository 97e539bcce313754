/*
 * Lets a page open links in the desktop's default program. The script catches clicks on links that
 * target a new window and invokes the command, whose handler checks the arguments, then the scope,
 * and only then calls the opener it was given. Errors travel back as results, and the script
 * ignores a rejected call.
 */
#include "shell/shell_bridge.h"

#include <regex>

#include "core/logging.h"

namespace korvinel::shell {

bool scope_allows(std::string_view scope, std::string_view address) {
  try {
    // The expression is compiled on each call. The search accepts a match anywhere in the address,
    // so a scope that must hold from the first character needs its own "^".
    const std::regex pattern{std::string(scope), std::regex::ECMAScript};
    return std::regex_search(address.begin(), address.end(), pattern);
  } catch (const std::regex_error&) {
    return false;
  }
}

void register_shell_commands(bridge::CommandRegistry& registry, UriOpener opener) {
  registry.add("plugin:shell|open",
               [opener = std::move(opener)](const nlohmann::json& args,
                                            const bridge::CommandContext& context) -> Result<nlohmann::json> {
                 const auto path = args.find("path");
                 if (path == args.end() || !path->is_string()) {
                   return make_error("plugin:shell|open needs the argument path as text");
                 }
                 // An explicit null counts as absent. Any other value is refused, even one of the
                 // wrong type, before the scope is looked at.
                 if (const auto with = args.find("with"); with != args.end() && !with->is_null()) {
                   return make_error("plugin:shell|open opens links with the default program only");
                 }
                 const std::string address = path->get<std::string>();
                 // The scope comes with the call's context, not from a constant here, so the same
                 // handler can serve rules with different scopes.
                 if (!context.scope || !scope_allows(*context.scope, address)) {
                   log::host()->debug("refused to open a link outside the open scope");
                   return make_error("The address is not allowed by the open scope: " + address);
                 }
                 // The opener's error is returned unchanged; success has no data to give, so the
                 // answer is JSON null.
                 if (auto opened = opener(address); !opened) return opened.error();
                 return nlohmann::json(nullptr);
               });
}

const std::string& link_click_script() {
  // Built on the first call and kept for the life of the process, so the returned reference stays
  // valid.
  static const std::string script = R"JS((function () {
  "use strict";
  var host = window.__KORVINEL_HOST__;
  if (!host) return;
  var schemes = ["http://", "https://", "mailto:", "tel:"];
  function onClick(event) {
    var node = event.target;
    while (node && !(node.tagName && node.tagName.toUpperCase() === "A")) node = node.parentElement;
    if (!node || node.target !== "_blank") return;
    if (!node.getAttribute("href")) return;
    var address = String(node.href);
    for (var i = 0; i < schemes.length; i++) {
      if (address.indexOf(schemes[i]) === 0) {
        event.preventDefault();
        host.invoke("plugin:shell|open", { path: address }).catch(function () {});
        return;
      }
    }
  }
  function listen() {
    if (document.body) document.body.addEventListener("click", onClick);
  }
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", listen);
  else listen();
})();
)JS";
  return script;
}

}  // namespace korvinel::shell
