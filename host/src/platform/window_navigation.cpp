/*
 * Answers WebKit's policy questions for the main window. The signal handler at the end sorts a
 * decision by type, has the shell's rule judge the address, and the helpers turn the result into a
 * call on the decision object. TRUE tells WebKit the decision has been made here, FALSE leaves it
 * to WebKit's default handling. A response is judged separately from navigations and new windows,
 * which share one path.
 */
#include "platform/window_navigation.h"

#include "core/logging.h"

namespace korvinel::platform {

const char* request_uri(WebKitURIRequest* request) {
  const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
  return uri != nullptr ? uri : "";
}

void open_outside(Shell& shell, const std::string& uri) {
  log::host()->debug("handing a link to the default program instead of loading it");
  // The task runs later on a pool thread, so it keeps its own copy of the address. A failure to
  // open can only be logged there, since the policy decision has already been answered.
  const bool queued = shell.setup.pool.post([uri] {
    if (auto opened = open_with_default_program(uri); !opened)
      log::host()->error("{}", opened.error().message);
  });
  if (!queued) log::host()->error("cannot open a link: the host is shutting down");
}

gboolean apply_verdict(Shell& shell, WebKitPolicyDecision* decision, Verdict verdict,
                       const std::string& uri) {
  switch (verdict) {
    case Verdict::kLoad:
      return FALSE;  // WebKit's own handling: load it
    case Verdict::kOpenOutside:
      webkit_policy_decision_ignore(decision);
      open_outside(shell, uri);
      return TRUE;
    case Verdict::kRefuse:
      webkit_policy_decision_ignore(decision);
      log::host()->debug("refused to load {}", uri);
      return TRUE;
  }
  return FALSE;
}

namespace {

// The top frame's document: only the own origin. A blob: address the page
// made is saved as a download instead of replacing the page.
gboolean decide_response(Shell& shell, WebKitPolicyDecision* decision) {
  auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  // Frames and subresources such as images keep WebKit's default handling; only the document that
  // would fill the window is judged below.
  if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
  const std::string uri = request_uri(webkit_response_policy_decision_get_request(response));
  if (shell.rule.main_document_allowed(uri)) return FALSE;
  if (uri.rfind("blob:", 0) == 0 && shell.rule.is_own(uri.substr(5))) {
    webkit_policy_decision_download(decision);
    return TRUE;
  }
  webkit_policy_decision_ignore(decision);
  log::host()->debug("refused to show {} in the window", uri);
  return TRUE;
}

}  // namespace

gboolean on_main_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                               gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  // This must come before the cast below: a response decision is not a navigation decision and
  // carries no navigation action.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return decide_response(shell, decision);
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string uri = request_uri(webkit_navigation_action_get_request(action));
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return apply_verdict(shell, decision, shell.rule.new_window(uri), uri);
  return apply_verdict(shell, decision,
                       shell.rule.page_navigation(uri, webkit_navigation_action_is_user_gesture(action)),
                       uri);
}

}  // namespace korvinel::platform
