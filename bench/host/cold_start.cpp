// Cold-start benchmark: time from exec to the first asset request, to the
// page's first bridge message and to the sign-in page painted, for the host
// (its test build, which marks the paints) and for the floor program (its
// first paint), run alternately on the same display; and the memory of each
// one's processes (the program and the web view's processes it started) at
// that point. The host starts as a set-up café does: a profile whose
// database is migrated and whose setup is done, so the sign-in page follows
// the splash. Its splash waits about 1.8 s by design; that wait is taken off
// the sign-in figure before it is set beside the floor. Prints figures; it
// is not a test.
//
//   korvinel-bench-cold-start <korvinel-pos-test> <floor-window> [runs]

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sql/migrations.h"
#include "sql/sql_bridge.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// From the splash's mount to its end, as the splash is designed.
constexpr double kSplashWaitMs = 1775;
constexpr double kGoal = 1.25;

const char *const kMarks[] = {"first asset request", "first bridge message",
                              "page mark: splash painted",
                              "page mark: sign-in page painted", "first paint"};

struct Sample {
  std::map<std::string, double> ms; // marker -> ms from exec
  double rss_mib = 0;
};

// The resident memory of `root` and every process below it, in MiB.
double tree_rss_mib(pid_t root) {
  std::map<pid_t, pid_t> parent;
  std::map<pid_t, long> rss_kib;
  for (const auto &entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos)
      continue;
    std::ifstream status(entry.path() / "status");
    std::string line;
    const pid_t pid = std::stoi(name);
    while (std::getline(status, line)) {
      std::istringstream in(line);
      std::string key;
      in >> key;
      if (key == "PPid:")
        in >> parent[pid];
      else if (key == "VmRSS:")
        in >> rss_kib[pid];
    }
  }
  std::set<pid_t> tree{root};
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto &[pid, ppid] : parent) {
      if (tree.count(ppid) && !tree.count(pid)) {
        tree.insert(pid);
        grew = true;
      }
    }
  }
  long total = 0;
  for (pid_t pid : tree)
    total += rss_kib[pid];
  return static_cast<double>(total) / 1024;
}

std::optional<Sample> run_once(const std::string &program,
                               const fs::path &profile, const char *last) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0)
    return std::nullopt;
  const auto started = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipe_fds[1], STDERR_FILENO);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    const std::string p = profile.string();
    setenv("HOME", p.c_str(), 1);
    setenv("XDG_DATA_HOME", (p + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (p + "/cache").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (p + "/config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (p + "/runtime").c_str(), 1);
    setenv("KORVINEL_LOG", "app_lib=debug", 1);
    setenv("KORVINEL_TEST_PAINT_MARKS", "1", 1);
    std::freopen("/dev/null", "w", stdout);
    execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
    _exit(127);
  }
  close(pipe_fds[1]);
  FILE *err = fdopen(pipe_fds[0], "r");
  Sample sample;
  char line[4096];
  while (std::fgets(line, sizeof line, err) != nullptr) {
    const double ms =
        std::chrono::duration<double, std::milli>(Clock::now() - started)
            .count();
    const std::string text = line;
    for (const char *mark : kMarks) {
      if (text.find(mark) != std::string::npos)
        sample.ms.emplace(mark, ms);
    }
    if (sample.ms.count(last)) {
      sample.rss_mib = tree_rss_mib(child);
      break;
    }
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  std::fclose(err);
  if (!sample.ms.count(last))
    return std::nullopt;
  return sample;
}

// A profile as a set-up café has it: the database made and migrated, the
// administrator's setup done.
bool prepare_profile(const fs::path &profile) {
  fs::remove_all(profile);
  fs::create_directories(profile / "runtime");
  fs::permissions(profile / "runtime", fs::perms::owner_all);
  using namespace korvinel::sql;
  SqlBridge bridge(profile / "data/com.korvinel.gaming.pos",
                   {{kDatabaseAddress, schema_migrations()}});
  if (!bridge.preload({kDatabaseAddress}))
    return false;
  return bridge
      .execute({{"db", kDatabaseAddress},
                {"query", "UPDATE users SET onboarding_completed = 1"}})
      .ok();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: korvinel-bench-cold-start <korvinel-pos-test> "
                         "<floor-window> [runs]\n");
    return 2;
  }
  const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
  const auto base = fs::temp_directory_path() /
                    ("korvinel-bench-" + std::to_string(getpid()));
  const fs::path host_profile = base / "host", floor_profile = base / "floor";
  if (!prepare_profile(host_profile)) {
    std::fprintf(stderr, "cannot prepare the host's profile\n");
    return 1;
  }
  std::map<std::string, std::vector<double>> host, floor;
  std::vector<double> host_rss, floor_rss;
  // The first start of each fills the system's file cache; it is not counted.
  for (int i = -1; i < runs; ++i) {
    for (int which = 0; which < 2; ++which) {
      const bool is_host = which == 0;
      if (!is_host) {
        fs::remove_all(floor_profile);
        fs::create_directories(floor_profile / "runtime");
        fs::permissions(floor_profile / "runtime", fs::perms::owner_all);
      }
      auto sample = run_once(
          argv[is_host ? 1 : 2], is_host ? host_profile : floor_profile,
          is_host ? "page mark: sign-in page painted" : "first paint");
      if (!sample) {
        std::fprintf(stderr, "run %d of %s gave no markers\n", i,
                     is_host ? "the host" : "the floor");
        continue;
      }
      if (i < 0)
        continue;
      for (const auto &[mark, ms] : sample->ms)
        (is_host ? host : floor)[mark].push_back(ms);
      (is_host ? host_rss : floor_rss).push_back(sample->rss_mib);
    }
  }
  fs::remove_all(base);
  const auto at = [](std::map<std::string, std::vector<double>> &m,
                     const char *mark) { return median(m[mark]); };
  std::printf("cold start, set-up profile, median of %d runs (ms from exec)\n",
              runs);
  std::printf("%-40s %10s %10s %8s\n", "", "host", "floor", "ratio");
  const auto row = [](const char *label, double h, double f) {
    std::printf("%-40s %10.0f %10.0f %8.2f\n", label, h, f, f > 0 ? h / f : 0);
  };
  const double floor_paint = at(floor, "first paint");
  row("first asset request", at(host, "first asset request"),
      at(floor, "first asset request"));
  row("first bridge message", at(host, "first bridge message"),
      at(floor, "first bridge message"));
  row("splash painted / first paint", at(host, "page mark: splash painted"),
      floor_paint);
  const double signin = at(host, "page mark: sign-in page painted");
  std::printf("%-40s %10.0f\n", "sign-in page painted", signin);
  const double without_wait = signin - kSplashWaitMs;
  row("  without the splash's designed wait", without_wait, floor_paint);
  const double ratio = floor_paint > 0 ? without_wait / floor_paint : 0;
  std::printf("sign-in page painted, the designed wait taken off: %.2f x the "
              "floor's first paint (goal <= %.2f x: %s)\n",
              ratio, kGoal, ratio <= kGoal ? "met" : "NOT met");
  const double hr = median(host_rss), fr = median(floor_rss);
  std::printf("%-40s %8.0f MiB %6.0f MiB %6.2f\n",
              "memory (RSS of the process tree)", hr, fr, fr > 0 ? hr / fr : 0);
  return 0;
}
