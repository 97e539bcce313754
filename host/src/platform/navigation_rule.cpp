/*
 * Decides for an address whether the web view loads it, the desktop's default program gets it, or
 * nothing happens. The three verdict methods sort the address into own origins, empty documents
 * and page-made data: or blob: addresses, each in its own order, and pass what is left to
 * outside(), which asks the open scope. Own origins are matched as whole strings cut out by
 * origin_of, not as prefixes.
 */
#include "platform/navigation_rule.h"

#include <algorithm>

#include "shell/shell_bridge.h"

namespace korvinel::platform {

namespace {

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool is_empty_document(std::string_view uri) {
  return uri.empty() || uri == "about:blank" || uri == "about:srcdoc";
}

// data: documents and files carry no origin of their own; blob: addresses
// name the origin that made them.
bool is_page_made(const NavigationRule& rule, std::string_view uri) {
  if (starts_with(uri, "data:")) return true;
  if (starts_with(uri, "blob:")) return rule.is_own(uri.substr(5));
  return false;
}

Verdict outside(const NavigationRule& rule, std::string_view uri, bool by_user) {
  if (by_user && rule.open_scope && shell::scope_allows(*rule.open_scope, uri)) return Verdict::kOpenOutside;
  return Verdict::kRefuse;
}

}  // namespace

std::string origin_of(std::string_view uri) {
  const auto scheme_end = uri.find("://");
  if (scheme_end == std::string_view::npos || scheme_end == 0) return {};
  const auto path_start = uri.find_first_of("/?#", scheme_end + 3);
  return std::string(uri.substr(0, path_start));
}

bool NavigationRule::is_own(std::string_view uri) const {
  const std::string origin = origin_of(uri);
  if (origin.empty()) return false;
  return std::find(own_origins.begin(), own_origins.end(), origin) != own_origins.end();
}

Verdict NavigationRule::page_navigation(std::string_view uri, bool by_user) const {
  if (is_own(uri) || is_empty_document(uri) || is_page_made(*this, uri)) return Verdict::kLoad;
  return outside(*this, uri, by_user);
}

Verdict NavigationRule::new_window(std::string_view uri) const {
  if (is_empty_document(uri)) return Verdict::kLoad;
  if (is_own(uri) || is_page_made(*this, uri)) return Verdict::kRefuse;
  // The page asked for this window itself, as it asks for the open command.
  return outside(*this, uri, true);
}

Verdict NavigationRule::print_view_navigation(std::string_view uri, bool by_user) const {
  if (is_empty_document(uri) || is_page_made(*this, uri)) return Verdict::kLoad;
  // Comes before outside(), so even a user's click on an own address is refused.
  if (is_own(uri)) return Verdict::kRefuse;
  return outside(*this, uri, by_user);
}

bool NavigationRule::main_document_allowed(std::string_view uri) const { return is_own(uri); }

std::optional<std::string> open_scope_for(const bridge::PermissionTable& table, std::string_view label,
                                          std::string_view origin) {
  const auto* rules = table.rules_for("plugin:shell|open");
  if (rules == nullptr) return std::nullopt;
  for (const auto& rule : *rules) {
    const bool window_ok = std::any_of(
        rule.windows.begin(), rule.windows.end(),
        [&](const std::string& pattern) { return bridge::window_pattern_matches(pattern, label); });
    const bool origin_ok = std::find(rule.origins.begin(), rule.origins.end(), origin) != rule.origins.end();
    // A matching rule without a scope is passed over, and a later one may still supply it.
    if (window_ok && origin_ok && rule.scope) return rule.scope;
  }
  return std::nullopt;
}

}  // namespace korvinel::platform
