// Where the window may go: the rule behind the web view's navigation and
// new-window decisions. No GTK here, so the rule is tested on its own.
//
// The window shows only the host's own page. A document of another address
// is never loaded: a web, mail or telephone address that the shell's open
// rule allows goes to the desktop's default program instead, and anything
// else is refused. A new window is only ever a print view (an empty window
// the page writes a document into). Any thread; the rule is read-only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/permissions.h"

namespace korvinel::platform {

enum class Verdict {
  kLoad,         // let the web view load it
  kOpenOutside,  // hand it to the default program, load nothing
  kRefuse,       // load nothing
};

struct NavigationRule {
  // Origins whose documents the window shows, such as "korvinel://localhost".
  std::vector<std::string> own_origins;
  // The scope of the shell's open rule for the window; none: nothing is
  // handed out.
  std::optional<std::string> open_scope;

  // A navigation in the main window's page. WebKit does not say whether it
  // is the top frame or an inner frame, so this allows what frames need
  // (empty documents, the page's own blob: and data: addresses, which are
  // also how downloads arrive); main_document_allowed holds the top frame
  // to the own origins once its document answers. An outside address goes
  // to the default program only when the user caused the navigation, so a
  // frame or a script cannot start another program on its own.
  [[nodiscard]] Verdict page_navigation(std::string_view uri, bool by_user) const;

  // A request for a new window (window.open, a link with a target): an empty
  // address opens a print view; an outside address the open rule allows goes
  // to the default program; the own page is not opened twice.
  [[nodiscard]] Verdict new_window(std::string_view uri) const;

  // A navigation inside a print view: it keeps its written document.
  [[nodiscard]] Verdict print_view_navigation(std::string_view uri, bool by_user) const;

  // The document the top frame is about to show: the own origins only.
  [[nodiscard]] bool main_document_allowed(std::string_view uri) const;

  [[nodiscard]] bool is_own(std::string_view uri) const;
};

// "scheme://host[:port]" of an absolute address, or "" when it has none.
std::string origin_of(std::string_view uri);

// The scope of the first rule for "plugin:shell|open" that admits the window
// `label` on `origin`, if any.
std::optional<std::string> open_scope_for(const bridge::PermissionTable& table, std::string_view label,
                                          std::string_view origin);

}  // namespace korvinel::platform
