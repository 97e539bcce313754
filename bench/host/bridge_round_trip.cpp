// Bridge benchmark in the real window: the test build (korvinel-pos-test)
// starts on bridge_probe.html in a fresh profile, and the page times 1,000
// awaited calls of each kind: a point select through the SQL bridge, and its
// two floors, an echo answered at once on the GTK thread and an echo that
// hops to a worker thread and back (also once carrying as much text as the
// select's answer, both ways, for what the row's size costs). Then the
// dashboard's two reads at 2,000 bookings and the booking history's read,
// beside the same SELECTs run straight in SQLite on the same file, and the
// split of one dashboard bookings read and one history chunk into the
// host's SQL layer, moving the answer, the page's parse and rebuild, with
// each call's CPU time by thread and process, and what moving a text costs
// by its size. Last, the history read as the page's reader makes it, split
// into the CPU time of each thread that takes part (WebKit's by name: its
// message threads, the web process's main thread and its memory
// scavenger), beside its wall time, and with more or fewer chunks in
// flight. Prints figures; it is not a test. Run it on a display (run.sh uses
// xvfb-run).
//
//   korvinel-bench-bridge <korvinel-pos-test> <bridge_probe.html>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "sql/sqlite_connection.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The goals only choose the word "met" or "NOT met" in the printed lines. A missed goal does not
// change the exit code.
constexpr double kRoundTripGoal = 1.3; // times the worker echo
// Times the plain SQLite time for the same SELECTs. The history and reader verdicts use this ratio
// too, while the limit in ms below applies to the dashboard alone.
constexpr double kDashboardGoalRatio = 2.0;
constexpr double kDashboardGoalMs = 20.0;
// Counted runs per floor figure. The loops that use it start at -2, so two uncounted runs come
// before these.
constexpr int kFloorRuns = 30;

// Runs the probe page in the test build; gives its report line.
std::optional<nlohmann::json> run_probe(const std::string &program,
                                        const fs::path &probe,
                                        const fs::path &profile) {
  // The profile must start empty. The loop below takes the first complete line of report.json as
  // the answer, so a file left by an earlier run would be read as this one's.
  fs::remove_all(profile);
  fs::create_directories(profile / "runtime");
  // The XDG rules ask for a runtime directory that only its owner can enter, and
  // create_directories alone would leave the mode to the umask.
  fs::permissions(profile / "runtime", fs::perms::owner_all);
  const fs::path report = profile / "report.json";
  const pid_t child = fork();
  // Everything in this branch runs in the child, so the changed environment never reaches the
  // benchmark's own process. All four XDG directories lie under the profile, which keeps the
  // user's own data out of the run and lets one remove_all clear up.
  if (child == 0) {
    const std::string p = profile.string();
    setenv("HOME", p.c_str(), 1);
    setenv("XDG_DATA_HOME", (p + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (p + "/cache").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (p + "/config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (p + "/runtime").c_str(), 1);
    setenv("KORVINEL_TEST_PROBE_PAGE", probe.c_str(), 1);
    setenv("KORVINEL_TEST_PROBE_REPORT", report.c_str(), 1);
    // A log setting inherited from the caller's shell would otherwise reach the measured program.
    unsetenv("KORVINEL_LOG");
    // Standard output carries the benchmark's figures, so the program's own output is dropped. Its
    // standard error stays visible.
    std::freopen("/dev/null", "w", stdout);
    // execl does not search PATH, so the program has to be given as a path.
    execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
    // Reached only when execl fails. _exit skips the exit handlers and buffered output copied from
    // the parent, and the parent then finds the child ended without a report.
    _exit(127);
  }
  std::optional<nlohmann::json> answer;
  // A steady clock keeps the five minutes right even if the system time is set meanwhile.
  const auto limit = Clock::now() + std::chrono::minutes(5);
  while (Clock::now() < limit) {
    std::ifstream in(report);
    std::string line;
    // A line that ends at the end of the file without a newline sets eof, so good() is false and
    // the half-written report is read afresh 100 ms later. Only a line closed by its newline
    // counts as the report.
    if (std::getline(in, line) && in.good()) {
      // With exceptions off, malformed text gives a discarded value instead of a throw, so the
      // child is still stopped below before the failure is reported.
      answer = nlohmann::json::parse(line, nullptr, false);
      break;
    }
    int status = 0;
    // WNOHANG only looks and does not wait. When it returns the child's id the child is already
    // reaped, so this path must leave without the kill and second wait below.
    if (waitpid(child, &status, WNOHANG) == child) {
      std::fprintf(stderr, "the program ended before the probe reported\n");
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Both an answer and a timeout come here. The wait matters as much as the signal: the caller
  // opens the program's database and later deletes the profile, so the program must have ended
  // first.
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  if (!answer || answer->is_discarded()) {
    std::fprintf(stderr, "the probe gave no report\n");
    return std::nullopt;
  }
  // The page can report its own failure as a valid JSON line, with the reason as text under
  // "error".
  if (answer->contains("error")) {
    std::fprintf(stderr, "the probe failed: %s\n",
                 (*answer)["error"].get<std::string>().c_str());
    return std::nullopt;
  }
  return answer;
}

// Picks a measured value at index floor(q * n), held to the last one, without interpolating. For
// 30 values the median is index 15, the 16th smallest; for 1,000 values p10 is index 100. The
// vector is taken by value, so sorting leaves the caller's order alone. An empty series gives 0.
double quantile(std::vector<double> v, double q) {
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(
                                      q * static_cast<double>(v.size())))];
}

// Ms to run the statements one after the other straight in SQLite, every
// row stepped and every column read as text; the median of kFloorRuns.
double sqlite_floor_ms(const fs::path &file,
                       const std::vector<std::string> &statements) {
  sqlite3 *db = nullptr;
  // Opened read-only, so measuring cannot change the data that the later reads compare against.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
      SQLITE_OK) {
    std::fprintf(stderr, "cannot open %s\n", file.c_str());
    // SQLite usually hands out a handle even when opening fails, and it still has to be closed.
    // The 0 returned next stands for "no floor", which main checks before it judges a ratio.
    sqlite3_close(db);
    return 0;
  }
  std::vector<double> ms;
  std::size_t bytes = 0;
  // Runs -2 and -1 warm SQLite's page cache and the system's file cache and are not counted.
  for (int run = -2; run < kFloorRuns; ++run) {
    const auto started = Clock::now();
    for (const auto &sql : statements) {
      sqlite3_stmt *stmt = nullptr;
      // Preparing lies inside the timed part, so each run pays for compiling the SQL again. If
      // that fails, stmt stays null, the step loop does not run and the statement adds no bytes.
      sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
          // The text must be asked for before the length: this call converts the value, and
          // sqlite3_column_bytes then gives the length of that text form. A NULL column adds 0.
          sqlite3_column_text(stmt, c);
          bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
        }
      }
      sqlite3_finalize(stmt);
    }
    if (run >= 0)
      ms.push_back(
          std::chrono::duration<double, std::milli>(Clock::now() - started)
              .count());
  }
  sqlite3_close(db);
  // No bytes at all means that nothing was read, for instance because the statements failed to
  // compile. The time would then say nothing, so the result is the same 0 as for a file that
  // cannot be opened.
  return bytes > 0 ? quantile(ms, 0.5) : 0;
}

const char *verdict(bool met) { return met ? "met" : "NOT met"; }

// Ms the host's own SQL layer takes over one select in the column layout
// (stepping, encoding the answer's text) on the same file, the median of
// kFloorRuns; and the length of that text.
std::pair<double, std::size_t>
host_select_ms(const fs::path &file, const std::string &query,
               const std::vector<std::string> &times) {
  auto connection = korvinel::sql::Connection::open(file);
  if (!connection)
    return {0, 0};
  std::vector<double> ms;
  std::size_t bytes = 0;
  // The same two warm-up runs as in sqlite_floor_ms, so the two medians can be set side by side.
  for (int run = -2; run < kFloorRuns; ++run) {
    const auto started = Clock::now();
    // The last argument is true only when the probe named time columns for this read.
    auto outcome =
        (*connection)
            ->run(query, nlohmann::json::array(),
                  korvinel::sql::RowsAs::json_columns, times, !times.empty());
    // Taken before the outcome goes out of scope, so freeing the answer's text is not counted.
    const double took =
        std::chrono::duration<double, std::milli>(Clock::now() - started)
            .count();
    // One failed run drops the samples gathered so far, and the caller prints 0 for both time and
    // size.
    if (!outcome)
      return {0, 0};
    bytes = outcome->rows_text.size();
    if (run >= 0)
      ms.push_back(took);
  }
  return {quantile(ms, 0.5), bytes};
}

// Where one read's time goes in the window (the probe's split()), each
// step's median in ms.
void print_split(const char *label, const nlohmann::json &figures,
                 const fs::path &database) {
  // The probe gives these series in microseconds, so 12,500 becomes 12.5 ms.
  const auto median_ms = [&](const char *name) {
    return quantile(figures[name].get<std::vector<double>>(), 0.5) / 1000;
  };
  const auto query = figures["query"].get<std::string>();
  const auto times = figures["times"].get<std::vector<std::string>>();
  // Both calls run here, in the benchmark's process, after the window has closed. They repeat the
  // page's own query on the file it read, which lets their times be set against the window's.
  const double sql_ms = sqlite_floor_ms(database, {query});
  const auto [host_ms, host_bytes] = host_select_ms(database, query, times);
  const double whole = median_ms("whole"), invoke = median_ms("invoke"),
               blob = median_ms("blob"), blob_worker = median_ms("blobWorker"),
               blob_parsed = median_ms("blobParsed"),
               echo = median_ms("bareEcho"), handover = median_ms("handover");
  // These two are single numbers in the report, not series, so they are converted without taking a
  // median.
  const double parse = figures["parse"].get<double>() / 1000,
               rebuild = figures["rebuild"].get<double>() / 1000;
  std::printf("\n%s: %d rows, answer %zu bytes (host text %zu), median of "
              "%zu, ms\n",
              label, figures["rows"].get<int>(),
              figures["bytes"].get<std::size_t>(), host_bytes,
              figures["whole"].size());
  std::printf("%-46s %8.2f\n", "whole read (invoke, parse, rows rebuilt)",
              whole);
  // The indented lines below are medians of separate measurements, and some are other ways to move
  // the same text. They are not meant to add up to this line.
  std::printf("%-46s %8.2f\n", "  invoke alone (host, move, parse)", invoke);
  std::printf("%-46s %8.2f\n", "    host: message in to its reply back",
              median_ms("hostReply"));
  std::printf("%-46s %8.2f\n", "    host: the reply handed to WebKit",
              median_ms("hostHandover"));
  std::printf("%-46s %8.2f\n", "    SQLite stepping the rows", sql_ms);
  std::printf("%-46s %8.2f\n", "    host SQL layer (stepping + encoding)",
              host_ms);
  std::printf("%-46s %8.2f\n", "    the same text handed over at once", blob);
  std::printf("%-46s %8.2f\n", "      of it on the GTK thread (JS string)",
              handover);
  std::printf("%-46s %8.2f\n", "    the same after a worker hop", blob_worker);
  std::printf("%-46s %8.2f\n", "    handed over at once and parsed",
              blob_parsed);
  std::printf("%-46s %8.2f\n", "    a bare echo's round trip", echo);
  std::printf("%-46s %8.2f\n", "  the page's JSON.parse alone", parse);
  std::printf("%-46s %8.2f\n", "  the page's rebuild alone", rebuild);
  std::printf("%-46s %8.2f\n", "  fetched from the host's origin, as text",
              median_ms("fetchText"));
  std::printf("%-46s %8.2f\n", "    as parsed JSON", median_ms("fetchParsed"));
  std::printf("CPU per call, ms (host: GTK thread, workers, WebKit's threads; "
              "WebKit's processes, of it the web process's main thread), and "
              "the host's minor page faults per call (GTK thread, workers)\n");
  std::printf("  %-30s %7s %7s %7s %7s %7s %8s %8s\n", "", "GTK", "workers",
              "others", "WebKit", "web mn", "GTK pf", "work pf");
  // The first of each pair is the key under "cpu", the second the printed label. "childrenMain" is
  // already contained in "children", so the columns must not be summed.
  for (const auto &[kind, what] :
       {std::pair{"whole", "whole read"}, std::pair{"invoke", "invoke alone"},
        std::pair{"blob", "text handed over at once"},
        std::pair{"blobParsed", "  and parsed"},
        std::pair{"fetchParsed", "fetched and parsed"},
        std::pair{"bareEcho", "bare echo"}}) {
    const auto &used = figures["cpu"][kind];
    const auto part = [&](const char *name) {
      return used[name].get<double>() / 1000;
    };
    // Minor page faults per call (fresh memory touched), not in ms.
    const auto faults = [&](const char *name) {
      // The fault counts may be absent and then print as 0. The check has to come first, because
      // operator[] on a const JSON object is undefined for a missing key.
      return used.contains(name) ? used[name].get<double>() : 0.0;
    };
    std::printf("  %-30s %7.2f %7.2f %7.2f %7.2f %7.2f %8.1f %8.1f\n", what,
                part("gtk"), part("workers"), part("others"), part("children"),
                part("childrenMain"), faults("gtkFaults"),
                faults("workerFaults"));
  }
  std::printf("moving text by its size, handed over at once: wall median, "
              "CPU per call (GTK, WebKit's threads here, web process, of it "
              "its main thread), ms\n");
  for (const auto &size : figures["sizes"]) {
    const auto &used = size["cpu"];
    const auto part = [&](const char *name) {
      return used[name].get<double>() / 1000;
    };
    std::printf("  %9zu bytes %9.2f %7.2f %7.2f %7.2f %7.2f\n",
                size["bytes"].get<std::size_t>(),
                quantile(size["wall"].get<std::vector<double>>(), 0.5) / 1000,
                part("gtk"), part("others"), part("children"),
                part("childrenMain"));
  }
  // A bare echo makes the same trip with hardly any text, so taking it off leaves the cost of the
  // text itself: 5.0 ms handed over less a 0.5 ms echo is 4.5 ms.
  std::printf("%-46s %8.2f\n", "moving the text (handed over - echo)",
              blob - echo);
  // What no step accounts for. With invoke 20, host SQL 8, moving 4.5, parse 4 and echo 0.5, 3.0
  // ms are left. As the medians come from separate runs, a small negative figure is possible. If
  // the host SQL run failed, its 0 leaves that share in here.
  std::printf("%-46s %8.2f\n", "left (invoke - host SQL - move - parse - echo)",
              invoke - host_ms - (blob - echo) - parse - echo);
}

// Where the reader's time goes (the probe's readerSplit()): each figure's
// median over the runs, in ms.
void print_reader_split(const nlohmann::json &figures) {
  // Unlike print_split's figures, these are already in ms and are not divided.
  const auto median = [&](const char *name) {
    return quantile(figures[name].get<std::vector<double>>(), 0.5);
  };
  const double wall = median("wall");
  std::printf("\nwhere the reader's time goes: %d chunks, %d messages, median "
              "of %zu, ms (CPU time by thread)\n",
              figures["chunks"].get<int>(), figures["messages"].get<int>(),
              figures["wall"].size());
  // The threads below run side by side, so their CPU times can add up to more than this wall time.
  std::printf("%-46s %8.1f\n", "wall time", wall);
  std::printf("%-46s %8.1f\n", "  host GTK thread", median("gtk"));
  std::printf("%-46s %8.1f\n", "    of it handing the replies to WebKit",
              median("handover"));
  std::printf("%-46s %8.1f\n", "  host command threads (SQL)",
              median("workers"));
  std::printf("%-46s %8.1f\n", "  WebKit's threads in the host",
              median("others"));
  std::printf("%-46s %8.1f\n", "  web process main thread (page, parse)",
              median("webMain"));
  std::printf("%-46s %8.1f\n", "    of it the page's rebuild (whole-ms clock)",
              median("rebuild"));
  std::printf("%-46s %8.1f\n", "  web process other threads (GC, IPC)",
              median("webOthers"));
  // Time in which the page's thread waited for others: with a wall time of 60 ms and 45 ms of its
  // CPU, 15 ms are idle.
  std::printf("%-46s %8.1f\n", "web main thread idle (wall - its CPU)",
              wall - median("webMain"));
  // The time comes first in the pair so that sorting goes by time; the reverse iterators put the
  // busiest thread on top.
  std::vector<std::pair<double, std::string>> threads;
  for (const auto &[name, ms] : figures["threads"].items())
    threads.emplace_back(ms.get<double>(), name);
  std::sort(threads.rbegin(), threads.rend());
  std::printf("by thread (mean ms a run, those over 0.5 ms):\n");
  for (const auto &[ms, name] : threads)
    if (ms > 0.5)
      std::printf("  %-44s %8.1f\n", name.c_str(), ms);
  // The JSON object keeps its keys in text order, so a key "12" would print before "3".
  std::printf("chunks asked for at a time:");
  for (const auto &[ahead, runs] : figures["ahead"].items())
    std::printf("  %s: %.1f ms", ahead.c_str(),
                quantile(runs.get<std::vector<double>>(), 0.5));
  std::printf("\n");
}

} // namespace

// The probe has to run first, as it makes the database that the SQLite and host SQL figures are
// then measured on. The exit code is 2 for missing arguments, 1 when the probe gives no usable
// report, and 0 otherwise, whatever the verdicts say.
int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: korvinel-bench-bridge <korvinel-pos-test> "
                         "<bridge_probe.html>\n");
    return 2;
  }
  // The page's path travels in an environment variable, and an absolute one does not depend on the
  // directory it is resolved from.
  const fs::path probe = fs::absolute(argv[2]);
  // The process id keeps two benchmarks running at once out of each other's profile.
  const auto profile = fs::temp_directory_path() /
                       ("korvinel-bench-bridge-" + std::to_string(getpid()));
  auto report = run_probe(argv[1], probe, profile);
  if (!report) {
    fs::remove_all(profile);
    return 1;
  }
  const auto &times = (*report)["times"];
  const auto series = [&](const char *name) {
    return times[name].get<std::vector<double>>();
  };
  const auto bare = series("bareEcho"), worker = series("workerEcho"),
             answer_sized = series("workerEchoAnswer"),
             select = series("pointSelect");
  const auto dashboard = (*report)["dashboard"].get<std::vector<double>>();
  // The page reports the SELECTs it sent, so the floor runs the same statements without a second
  // copy of them here.
  const auto statements =
      (*report)["dashboardSelects"].get<std::vector<std::string>>();
  // The part before the application's folder must match the XDG_DATA_HOME that run_probe sets.
  const fs::path database =
      profile / "data/com.korvinel.gaming.pos/korvinel_pos.db";
  const double floor_ms = sqlite_floor_ms(database, statements);
  const double history_floor_ms = sqlite_floor_ms(
      database, (*report)["historySelects"].get<std::vector<std::string>>());
  const auto &splits = (*report)["splits"];
  std::printf("where one read's time goes in the window\n");
  print_split("the dashboard's bookings", splits["dashboardBookings"],
              database);
  print_split("one history chunk", splits["historyChunk"], database);
  // Not earlier: both print_split calls still open the database. From here on only the report in
  // memory is used.
  fs::remove_all(profile);

  std::printf("\nbridge round trip in the real window, %zu awaited calls each "
              "(us per call, as the page sees it)\n",
              select.size());
  std::printf("%-34s %9s %9s %9s\n", "", "p10", "median", "p90");
  const auto row = [](const char *label, const std::vector<double> &v) {
    std::printf("%-34s %9.0f %9.0f %9.0f\n", label, quantile(v, 0.1),
                quantile(v, 0.5), quantile(v, 0.9));
  };
  row("echo answered on the GTK thread", bare);
  row("echo through a worker thread", worker);
  row("  the same, answer-sized both ways", answer_sized);
  row("point select through the bridge", select);
  // The worker echo is the floor here because it also hops to a worker thread and back. Medians of
  // 250 and 200 us give 1.25 x, which meets the goal; 280 and 200 give 1.40 x, which does not.
  const double ratio = quantile(select, 0.5) / quantile(worker, 0.5);
  std::printf("point select / worker echo: %.2f x (goal <= %.1f x: %s)\n",
              ratio, kRoundTripGoal, verdict(ratio <= kRoundTripGoal));
  // The fastest calls are the least disturbed by other work on the machine:
  // their ratio shows what the select itself adds when the median swings.
  std::printf("the same at p10: %.2f x\n",
              quantile(select, 0.1) / quantile(worker, 0.1));

  const double window_ms = quantile(dashboard, 0.5) / 1000;
  std::printf(
      "\ndashboard reads at %d bookings (device configs + all "
      "bookings in the column layout, rebuilt into rows), median of %zu\n",
      (*report)["rows"][1].get<int>(), dashboard.size());
  std::printf("%-34s %9.2f ms (p90 %.2f ms)\n", "in the window, before mapping",
              window_ms, quantile(dashboard, 0.9) / 1000);
  // The same bookings in other layouts, printed for comparison only; no goal is judged on them.
  for (const auto &[key, label] :
       {std::pair{"dashboardArrays", "  bookings in the array layout"},
        std::pair{"dashboardObjects", "  bookings as row objects"},
        std::pair{"dashboardPacked", "  bookings packed in one cell"}}) {
    const auto other = (*report)[key].get<std::vector<double>>();
    std::printf("%-34s %9.2f ms (p90 %.2f ms)\n", label,
                quantile(other, 0.5) / 1000, quantile(other, 0.9) / 1000);
  }
  std::printf("%-34s %9.2f ms\n", "the same SELECTs straight in SQLite",
              floor_ms);
  // Without a floor the ratio is set to 0, which would pass the goal. That is why the verdict
  // below also asks for floor_ms > 0.
  const double dashboard_ratio = floor_ms > 0 ? window_ms / floor_ms : 0;
  // Both limits must hold. 15 ms over a floor of 8 ms is 1.88 x and met; 25 ms over 15 ms is only
  // 1.67 x, yet NOT met because it exceeds 20 ms.
  std::printf("window / SQLite: %.2f x (goal <= %.0f x and <= %.0f ms: %s)\n",
              dashboard_ratio, kDashboardGoalRatio, kDashboardGoalMs,
              verdict(floor_ms > 0 && dashboard_ratio <= kDashboardGoalRatio &&
                      window_ms <= kDashboardGoalMs));

  const auto &history = (*report)["history"];
  const auto columns = history["columns"].get<std::vector<double>>();
  const auto history_times = history["times"].get<std::vector<double>>();
  const auto arrays = history["arrays"].get<std::vector<double>>();
  const auto objects = history["objects"].get<std::vector<double>>();
  // The column layout stands for the history read in the verdict; the other layouts are only
  // printed beside it.
  const double history_ms = quantile(columns, 0.5) / 1000;
  std::printf("\nbooking history read at %d archived bookings (every "
              "column, newest first), median of %zu, parsed, before mapping\n",
              (*report)["historyRows"].get<int>(), columns.size());
  std::printf("%-34s %9.1f ms\n", "column layout, rebuilt into rows",
              history_ms);
  std::printf("%-34s %9.1f ms\n", "the same, times as numbers, Dates",
              quantile(history_times, 0.5) / 1000);
  std::printf("%-34s %9.1f ms\n", "array layout", quantile(arrays, 0.5) / 1000);
  std::printf("%-34s %9.1f ms\n", "row objects", quantile(objects, 0.5) / 1000);
  std::printf("%-34s %9.1f ms\n", "the same SELECT straight in SQLite",
              history_floor_ms);
  const double history_ratio =
      history_floor_ms > 0 ? history_ms / history_floor_ms : 0;
  std::printf(
      "column layout / SQLite: %.2f x (goal for the whole read incl. "
      "mapping <= %.0f x: %s before mapping)\n",
      history_ratio, kDashboardGoalRatio,
      verdict(history_floor_ms > 0 && history_ratio <= kDashboardGoalRatio));
  // A report without the reader's times is accepted, and this block is then left out.
  if (history.contains("reader")) {
    const auto reader = history["reader"].get<std::vector<double>>();
    const double reader_ms = quantile(reader, 0.5) / 1000;
    const double reader_ratio =
        history_floor_ms > 0 ? reader_ms / history_floor_ms : 0;
    std::printf("%-34s %9.1f ms (p90 %.1f ms)\n",
                "as the page's reader reads it", reader_ms,
                quantile(reader, 0.9) / 1000);
    std::printf("  (1,000-row chunks between keys, six asked for at a "
                "time, each rebuilt into rows, the keys of three chunks a "
                "key select, times as steps)\n");
    for (const auto &[key, label] :
         {std::pair{"readerWholeTimes", "  the same, times not as steps"},
          std::pair{"readerBefore", "  whole times, 1 key, 3 ahead"}}) {
      // Each variant is optional by itself, so one that is absent does not hide the other.
      if (!history.contains(key))
        continue;
      const auto other = history[key].get<std::vector<double>>();
      std::printf("%-34s %9.1f ms (p90 %.1f ms)\n", label,
                  quantile(other, 0.5) / 1000, quantile(other, 0.9) / 1000);
    }
    std::printf(
        "reader / SQLite: %.2f x (goal for the whole read incl. "
        "mapping <= %.0f x: %s before mapping)\n",
        reader_ratio, kDashboardGoalRatio,
        verdict(history_floor_ms > 0 && reader_ratio <= kDashboardGoalRatio));
  }
  // This top-level "reader" holds the split by thread and is separate from history["reader"],
  // which is a plain series of times in microseconds.
  if (report->contains("reader"))
    print_reader_split((*report)["reader"]);
  return 0;
}
