// Cold-start benchmark: time from exec to the first asset request and to the
// page's first bridge message, for the host and for the floor program, run
// alternately in fresh profiles on the same display. Prints figures; it is
// not a test.
//
//   korvinel-bench-cold-start <korvinel-pos> <floor-window> [runs]

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
  double first_asset_ms = -1;
  double first_message_ms = -1;
};

std::optional<Sample> run_once(const std::string &program,
                               const std::filesystem::path &profile) {
  std::filesystem::remove_all(profile);
  std::filesystem::create_directories(profile / "runtime");
  std::filesystem::permissions(profile / "runtime",
                               std::filesystem::perms::owner_all);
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
    if (sample.first_asset_ms < 0 &&
        text.find("first asset request") != std::string::npos)
      sample.first_asset_ms = ms;
    if (sample.first_message_ms < 0 &&
        text.find("first bridge message") != std::string::npos) {
      sample.first_message_ms = ms;
      break;
    }
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  std::fclose(err);
  if (sample.first_asset_ms < 0 || sample.first_message_ms < 0)
    return std::nullopt;
  return sample;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: korvinel-bench-cold-start <korvinel-pos> "
                         "<floor-window> [runs]\n");
    return 2;
  }
  const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
  const auto profile = std::filesystem::temp_directory_path() /
                       ("korvinel-bench-" + std::to_string(getpid()));
  std::vector<double> host_asset, host_message, floor_asset, floor_message;
  for (int i = 0; i < runs; ++i) {
    for (int which = 0; which < 2; ++which) {
      auto sample = run_once(argv[which == 0 ? 1 : 2], profile);
      if (!sample) {
        std::fprintf(stderr, "run %d of %s gave no markers\n", i,
                     which == 0 ? "the host" : "the floor");
        continue;
      }
      (which == 0 ? host_asset : floor_asset).push_back(sample->first_asset_ms);
      (which == 0 ? host_message : floor_message)
          .push_back(sample->first_message_ms);
    }
  }
  std::filesystem::remove_all(profile);
  const double ha = median(host_asset), hm = median(host_message),
               fa = median(floor_asset), fm = median(floor_message);
  std::printf("cold start, fresh profile, median of %d runs (ms from exec)\n",
              runs);
  std::printf("%-28s %10s %10s %8s\n", "", "host", "floor", "ratio");
  std::printf("%-28s %10.0f %10.0f %8.2f\n", "first asset request", ha, fa,
              fa > 0 ? ha / fa : 0);
  std::printf("%-28s %10.0f %10.0f %8.2f\n", "first bridge message", hm, fm,
              fm > 0 ? hm / fm : 0);
  return 0;
}
