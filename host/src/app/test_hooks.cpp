#include "app/test_hooks.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/logging.h"

namespace korvinel::test_hooks {

namespace {

std::optional<std::filesystem::path> path_from(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || value[0] == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

using Answer = std::function<void(const std::string&)>;
using Clock = std::chrono::steady_clock;

// Nanoseconds a thread (its /proc task folder) has run on a CPU so far.
std::uint64_t task_run_ns(const std::filesystem::path& task) {
  std::ifstream in(task / "schedstat");
  std::uint64_t ns = 0;
  return in >> ns ? ns : 0;
}

// Page faults a thread has taken so far that needed no disk (fresh or
// returned memory touched again): the stat file's tenth field.
std::uint64_t task_minor_faults(const std::filesystem::path& task) {
  std::ifstream in(task / "stat");
  std::string line;
  std::getline(in, line);
  // pid (comm) state ...: the name may hold spaces, so read after its
  // closing parenthesis; minflt is the eighth field after it.
  const auto close = line.rfind(')');
  unsigned long long faults = 0;
  if (close == std::string::npos ||
      std::sscanf(line.c_str() + close + 1, " %*c %*d %*d %*d %*d %*d %*u %llu", &faults) != 1)
    return 0;
  return faults;
}

// This process's children (WebKit's web and network processes), found once.
const std::vector<std::string>& child_pids() {
  static const std::vector<std::string> children = [] {
    std::vector<std::string> found;
    const std::string self = std::to_string(getpid());
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
      const std::string name = entry.path().filename().string();
      if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::ifstream in(entry.path() / "stat");
      std::string line;
      std::getline(in, line);
      // pid (comm) state ppid ...: the name may hold spaces, so read after
      // its closing parenthesis.
      const auto close = line.rfind(')');
      char state = 0;
      long parent = 0;
      if (close != std::string::npos &&
          std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &parent) == 2 &&
          std::to_string(parent) == self)
        found.push_back(name);
    }
    return found;
  }();
  return children;
}

// CPU time in nanoseconds: of this process's GTK thread, of its threads
// that run the commands (named after the program), of its other threads
// (WebKit's and GLib's), and of its children.
struct CpuTimes {
  std::uint64_t gtk = 0;
  std::uint64_t workers = 0;
  std::uint64_t others = 0;
  std::uint64_t children = 0;
  // Of it, the children's main threads (the web process's runs the page's
  // script, takes in the replies and parses them).
  std::uint64_t children_main = 0;
  // Minor page faults of the GTK thread and of the command threads.
  std::uint64_t gtk_faults = 0;
  std::uint64_t worker_faults = 0;
  // The same time by thread name, of WebKit's threads here ("host: ...")
  // and of the children's threads ("<process>: <thread>").
  std::map<std::string, std::uint64_t> by_name;

  static CpuTimes now() {
    CpuTimes times;
    const std::string self = std::to_string(getpid());
    std::string program;
    {
      std::ifstream in("/proc/self/comm");
      std::getline(in, program);
    }
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
      const std::uint64_t ns = task_run_ns(task.path());
      std::ifstream in(task.path() / "comm");
      std::string name;
      std::getline(in, name);
      if (task.path().filename() == self) {
        times.gtk += ns;
        times.gtk_faults += task_minor_faults(task.path());
      } else if (name == program) {
        times.workers += ns;
        times.worker_faults += task_minor_faults(task.path());
      } else {
        times.others += ns;
        times.by_name["host: " + name] += ns;
      }
    }
    for (const auto& child : child_pids()) {
      const std::filesystem::path process = "/proc/" + child;
      std::string process_name;
      {
        std::ifstream in(process / "comm");
        std::getline(in, process_name);
      }
      for (const auto& task : std::filesystem::directory_iterator(process / "task", ec)) {
        const std::uint64_t ns = task_run_ns(task.path());
        std::ifstream in(task.path() / "comm");
        std::string name;
        std::getline(in, name);
        times.children += ns;
        if (task.path().filename() == child) {
          times.children_main += ns;
          name = "main";
        }
        times.by_name[process_name + ": " + name] += ns;
      }
    }
    return times;
  }

  // by_name since `start`, in microseconds, as a JSON object.
  [[nodiscard]] std::string by_name_json(const CpuTimes& start) const {
    std::string out = "{";
    for (const auto& [name, ns] : by_name) {
      const auto before = start.by_name.find(name);
      const std::uint64_t used = ns - (before == start.by_name.end() ? 0 : before->second);
      char number[32];
      std::snprintf(number, sizeof number, "%.1f", static_cast<double>(used) / 1000);
      if (out.size() > 1) out += ',';
      // Thread names are short printable words; quotes and backslashes
      // are dropped rather than escaped.
      out += '"';
      for (const char c : name)
        if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) out += c;
      out += "\":";
      out += number;
    }
    return out + "}";
  }

  [[nodiscard]] CpuTimes since(const CpuTimes& start) const {
    return {gtk - start.gtk,
            workers - start.workers,
            others - start.others,
            children - start.children,
            children_main - start.children_main,
            gtk_faults - start.gtk_faults,
            worker_faults - start.worker_faults,
            {}};
  }
};

// When each message reached the GTK thread, from a "begin" to an "end" of
// the clock handler. The page's own clock ticks in whole milliseconds; when
// the page awaits each call before sending the next, the time from one
// arrival to the next is one whole round trip as the page sees it. GTK
// thread only.
struct Arrivals {
  bool recording = false;
  std::vector<Clock::time_point> times;
  // While recording, for each command's reply: when it came back to the
  // GTK thread and when it had been handed to WebKit.
  std::vector<Clock::time_point> replies;
  // The CPU time used between the last "begin" and "end".
  CpuTimes cpu_begun, cpu_used;
  // The CPU time by thread name between them, as JSON.
  std::string cpu_by_name = "{}";

  void mark() {
    if (recording) times.push_back(Clock::now());
  }

  void mark_reply() {
    if (recording) replies.push_back(Clock::now());
  }

  // The reply marks in microseconds from the first arrival, as a JSON list.
  [[nodiscard]] std::string replies_json() const {
    std::string out = "[";
    for (std::size_t i = 0; i < replies.size() && !times.empty(); ++i) {
      char number[32];
      const double us = std::chrono::duration<double, std::micro>(replies[i] - times.front()).count();
      std::snprintf(number, sizeof number, "%s%.1f", i == 0 ? "" : ",", us);
      out += number;
    }
    return out + "]";
  }

  // The arrivals in microseconds from the first, as a JSON list.
  [[nodiscard]] std::string offsets_json() const {
    std::string out = "[";
    for (std::size_t i = 0; i < times.size(); ++i) {
      char number[32];
      const double us = std::chrono::duration<double, std::micro>(times[i] - times.front()).count();
      std::snprintf(number, sizeof number, "%s%.1f", i == 0 ? "" : ",", us);
      out += number;
    }
    return out + "]";
  }
};

// The blob handler's text and the time each answer of it took. GTK thread
// only.
struct HeldText {
  std::string text;
  // The same, as the probe's fetched resource (kProbeTextPath).
  std::shared_ptr<const std::vector<std::uint8_t>> bytes = std::make_shared<std::vector<std::uint8_t>>();
  std::vector<double> handover_us;

  void answer(const Answer& answer) {
    const auto started = Clock::now();
    answer(text);
    handover_us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - started).count());
  }

  [[nodiscard]] std::string handover_json() {
    std::string out = "[";
    for (std::size_t i = 0; i < handover_us.size(); ++i) {
      char number[32];
      std::snprintf(number, sizeof number, "%s%.1f", i == 0 ? "" : ",", handover_us[i]);
      out += number;
    }
    handover_us.clear();
    return out + "]";
  }
};

// Appends each message's text to `file`, a line each.
platform::ProbeHandler report_handler(const std::filesystem::path& file) {
  return {"korvinelReport", [file](std::string text, Answer answer) {
            std::ofstream out(file, std::ios::app);
            out << text << '\n';
            if (!out) log::host()->error("cannot write the probe's report to {}", file.string());
            answer(out ? "ok" : "failed");
          }};
}

std::vector<platform::ProbeHandler> probe_handlers(WorkerPool& pool,
                                                   std::optional<std::filesystem::path> report,
                                                   const std::shared_ptr<Arrivals>& arrivals,
                                                   const std::shared_ptr<HeldText>& blob) {
  std::vector<platform::ProbeHandler> handlers;
  handlers.push_back({"korvinelEcho", [arrivals](std::string text, Answer answer) {
                        arrivals->mark();
                        answer(text);
                      }});
  handlers.push_back({"korvinelWorkerEcho", [&pool, arrivals](std::string text, Answer answer) {
                        arrivals->mark();
                        auto shared_answer = std::make_shared<Answer>(std::move(answer));
                        auto shared_text = std::make_shared<std::string>(std::move(text));
                        const bool queued = pool.post([shared_answer, shared_text] {
                          platform::post_to_main_loop(
                              [shared_answer, shared_text] { (*shared_answer)(*shared_text); });
                        });
                        if (!queued) (*shared_answer)("the host is shutting down");
                      }});
  // A held text, answered as the bridge answers a command: "set:<text>"
  // keeps the text; "get" answers it at once on the GTK thread, "worker"
  // after a hop to a worker and back; "handover" answers the microseconds
  // each answer took on the GTK thread (the text made a JavaScript string
  // and handed to WebKit) since the last "handover". Shows what moving an
  // answer of a given size to the page costs, apart from making it.
  handlers.push_back(
      {"korvinelBlob", [&pool, arrivals, blob](std::string text, Answer answer) {
         arrivals->mark();
         if (text.starts_with("set:")) {
           blob->text = text.substr(4);
           blob->bytes =
               std::make_shared<const std::vector<std::uint8_t>>(blob->text.begin(), blob->text.end());
           answer("ok");
         } else if (text == "get") {
           blob->answer(answer);
         } else if (text == "worker") {
           auto shared_answer = std::make_shared<Answer>(std::move(answer));
           const bool queued = pool.post([shared_answer, blob] {
             platform::post_to_main_loop([shared_answer, blob] { blob->answer(*shared_answer); });
           });
           if (!queued) (*shared_answer)("the host is shutting down");
         } else {
           answer(blob->handover_json());
         }
       }});
  // "begin" starts a new record; "end" closes it and answers its offsets;
  // "replies" answers the reply marks, "cpu" the CPU time used between
  // them, "threads" the same by thread name.
  handlers.push_back(
      {"korvinelClock", [arrivals](std::string text, Answer answer) {
         if (text == "begin") {
           arrivals->times.clear();
           arrivals->replies.clear();
           arrivals->recording = true;
           arrivals->cpu_begun = CpuTimes::now();
           arrivals->mark();
           answer("[]");
         } else if (text == "replies") {
           answer(arrivals->replies_json());
         } else if (text == "threads") {
           answer(arrivals->cpu_by_name);
         } else if (text == "cpu") {
           const CpuTimes& used = arrivals->cpu_used;
           char json[256];
           std::snprintf(json, sizeof json,
                         R"({"gtk":%.1f,"workers":%.1f,"others":%.1f,"children":%.1f,"childrenMain":%.1f,)"
                         R"("gtkFaults":%llu,"workerFaults":%llu})",
                         static_cast<double>(used.gtk) / 1000, static_cast<double>(used.workers) / 1000,
                         static_cast<double>(used.others) / 1000, static_cast<double>(used.children) / 1000,
                         static_cast<double>(used.children_main) / 1000,
                         static_cast<unsigned long long>(used.gtk_faults),
                         static_cast<unsigned long long>(used.worker_faults));
           answer(json);
         } else {
           arrivals->mark();
           const CpuTimes ended = CpuTimes::now();
           arrivals->cpu_used = ended.since(arrivals->cpu_begun);
           arrivals->cpu_by_name = ended.by_name_json(arrivals->cpu_begun);
           arrivals->recording = false;
           answer(arrivals->offsets_json());
         }
       }});
  if (report) handlers.push_back(report_handler(*report));
  return handlers;
}

bool paint_marks() { return std::getenv("KORVINEL_TEST_PAINT_MARKS") != nullptr; }

// Marks the first frame painted with the splash's logo, then the first with
// the sign-in page: two animation frames after the element is in the
// document, that frame has been drawn.
constexpr const char* kPaintMarkScript = R"JS((function () {
  "use strict";
  var handlers = window.webkit && window.webkit.messageHandlers;
  var mark = handlers && handlers.korvinelMark;
  if (!mark) return;
  var waiting = [
    ["splash painted", '[data-testid="img-splash-logo"]'],
    ["sign-in page painted", '[data-testid="page-login"]'],
  ];
  var observer = new MutationObserver(check);
  function painted(name) {
    requestAnimationFrame(function () {
      requestAnimationFrame(function () {
        mark.postMessage(name);
      });
    });
  }
  function check() {
    while (waiting.length > 0 && document.querySelector(waiting[0][1])) painted(waiting.shift()[0]);
    if (waiting.length === 0) observer.disconnect();
  }
  observer.observe(document, { childList: true, subtree: true });
})();
)JS";

}  // namespace

std::vector<std::string> page_scripts() {
  std::vector<std::string> scripts;
  if (paint_marks()) scripts.emplace_back(kPaintMarkScript);
  if (const auto file = path_from("KORVINEL_TEST_PAGE_SCRIPT")) {
    std::ifstream in(*file, std::ios::binary);
    std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
      log::host()->error("cannot read the test page script {}", file->string());
    } else {
      scripts.push_back(std::move(script));
    }
  }
  return scripts;
}

bool fail_context() { return std::getenv("KORVINEL_TEST_FAIL_CONTEXT") != nullptr; }

platform::TestHooks window_hooks(WorkerPool& pool) {
  platform::TestHooks hooks;
  hooks.print_record = path_from("KORVINEL_TEST_PRINT_RECORD");
  hooks.probe_page = path_from("KORVINEL_TEST_PROBE_PAGE");
  if (paint_marks()) {
    hooks.probe_handlers.push_back({"korvinelMark", [](std::string text, Answer answer) {
                                      std::fprintf(stderr, "page mark: %s\n", text.c_str());
                                      std::fflush(stderr);
                                      answer("ok");
                                    }});
  }
  if (hooks.probe_page) {
    auto arrivals = std::make_shared<Arrivals>();
    auto blob = std::make_shared<HeldText>();
    for (auto& handler : probe_handlers(pool, path_from("KORVINEL_TEST_PROBE_REPORT"), arrivals, blob))
      hooks.probe_handlers.push_back(std::move(handler));
    hooks.probe_text = [arrivals, blob] {
      arrivals->mark();
      return blob->bytes;
    };
    hooks.on_bridge_message = [arrivals] { arrivals->mark(); };
    hooks.on_bridge_reply = [arrivals](bool) { arrivals->mark_reply(); };
  } else if (const auto report = path_from("KORVINEL_TEST_PROBE_REPORT")) {
    // A test script on the real page reports through the same handler.
    hooks.probe_handlers.push_back(report_handler(*report));
  }
  return hooks;
}

}  // namespace korvinel::test_hooks
