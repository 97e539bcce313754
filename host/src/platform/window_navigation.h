// Where the window and its print views may go, carried out in WebKit: the
// verdicts of navigation_rule.h on navigations, new windows and the top
// document, with outside links handed to the default program. Platform
// layer only; GTK thread.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "platform/navigation_rule.h"
#include "platform/shell_state.h"

namespace korvinel::platform {

// The request's address, or "" when it has none.
const char* request_uri(WebKitURIRequest* request);

// Hands an outside address to the desktop's default program, on the shell's
// own pool (not the command threads, which may all be waiting on the
// database).
void open_outside(Shell& shell, const std::string& uri);

// Carries out a verdict on a navigation or new-window decision; TRUE when it
// decided.
gboolean apply_verdict(Shell& shell, WebKitPolicyDecision* decision, Verdict verdict, const std::string& uri);

// The window's "decide-policy": the top document only from the own origin (a
// blob: address the page made is saved as a download instead of replacing
// the page), navigations and new windows as the rule says. `data` is the
// Shell.
gboolean on_main_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision,
                               WebKitPolicyDecisionType type, gpointer data);

}  // namespace korvinel::platform
