// The hooks of the program's test build, korvinel-pos-test (compiled with
// KORVINEL_TEST_HOOKS). The release program korvinel-pos does not contain
// this file and reads none of these variables.
//
//   KORVINEL_TEST_FAIL_CONTEXT  any value: building the configuration fails,
//                               so the start-failure path can be checked
//   KORVINEL_TEST_PRINT_RECORD  a file: each print request is appended to it
//                               instead of opening the print dialog
//   KORVINEL_TEST_PROBE_PAGE    an HTML file: the window starts on this page,
//                               served from the host's own origin
#pragma once

#include "platform/shell_window.h"

namespace korvinel::test_hooks {

// True when the configuration must fail. Any thread.
bool fail_context();

// The window's hooks from the environment. Main thread, at start.
platform::TestHooks window_hooks();

}  // namespace korvinel::test_hooks
