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
//   KORVINEL_TEST_PROBE_REPORT  a file: what a probe page (or the test page
//                               script) posts to its report handler
//                               "korvinelReport" is appended to it, a line each
//   KORVINEL_TEST_PAGE_SCRIPT   a JavaScript file: the real page runs it at
//                               the start of every document, after the
//                               page's own start scripts (a window test
//                               drives the page with it)
//   KORVINEL_TEST_PAINT_MARKS   any value: the page's splash and sign-in page
//                               each write "page mark: splash painted" and
//                               "page mark: sign-in page painted" to standard
//                               error once painted (the cold-start benchmark)
//
// A probe page also gets message handlers beside the command bridge, for
// the bridge benchmark (bench/host/bridge_probe.html): "korvinelEcho"
// answers with the message's own text at once, on the GTK thread;
// "korvinelWorkerEcho" answers with it after a hop to a command worker and
// back to the GTK loop, the way a command travels; "korvinelClock" records
// when each message (echo or command) arrives, between a "begin" and an
// "end", and answers the "end" with the arrival times ("replies" then gives
// when each command's reply came back to the GTK thread and was handed to
// WebKit, "cpu" the CPU time used meanwhile by thread kind and by WebKit's
// processes); "korvinelBlob" holds a text and answers it, also fetched at
// /__probe__.json, to time moving an answer of that size to the page
// (test_hooks.cpp).
#pragma once

#include <string>
#include <vector>

#include "core/worker_pool.h"
#include "platform/shell_window.h"

namespace korvinel::test_hooks {

// True when the configuration must fail. Any thread.
bool fail_context();

// The window's hooks from the environment; the worker echo runs on `pool`.
// Main thread, at start.
platform::TestHooks window_hooks(WorkerPool& pool);

// Scripts the test build adds after the page's own start scripts. Main
// thread, at start.
std::vector<std::string> page_scripts();

}  // namespace korvinel::test_hooks
