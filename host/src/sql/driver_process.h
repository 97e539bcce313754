// Runs korvinel-sql-driver as a child process with its stdin, stdout and
// stderr on pipes (for the driver's tests and the benchmark). One thread.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvinel::sql::testing {

class Driver {
 public:
  // With `run_as`, a driver started by root runs as that user (and group).
  Driver(std::string program, std::vector<std::string> args, std::optional<uid_t> run_as = std::nullopt) {
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      if (run_as && (setgid(*run_as) != 0 || setuid(*run_as) != 0)) _exit(126);
      dup2(in[0], 0);
      dup2(out[1], 1);
      dup2(err[1], 2);
      for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
      std::vector<char*> argv;
      argv.push_back(program.data());
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    stdin_ = in[1];
    stdout_ = out[0];
    stderr_ = err[0];
  }
  ~Driver() {
    close_stdin();
    if (pid_ > 0) (void)wait();
    ::close(stdout_);
    ::close(stderr_);
  }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  void send(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = ::write(stdin_, text.data() + done, text.size() - done);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }
  void send(const nlohmann::json& request) { send(request.dump() + "\n"); }

  // Blocks until a whole line arrives; "" at end of output. Only new bytes
  // are searched for the line end, so a reply of megabytes costs one pass.
  std::string read_line() {
    std::size_t searched = 0;
    for (;;) {
      if (auto nl = buffer_.find('\n', searched); nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return line;
      }
      searched = buffer_.size();
      char chunk[65536];
      const ssize_t n = ::read(stdout_, chunk, sizeof chunk);
      if (n <= 0) return std::exchange(buffer_, std::string());
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  void close_stdin() {
    if (stdin_ >= 0) ::close(stdin_);
    stdin_ = -1;
  }

  [[nodiscard]] pid_t pid() const { return pid_; }

  // Ends the driver at once, as a crash would (SIGKILL), and reaps it.
  void kill_now() {
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  // Closes stdin and returns the exit code.
  int wait() {
    close_stdin();
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string read_stderr() {
    std::string text;
    char chunk[4096];
    ssize_t n = 0;
    while ((n = ::read(stderr_, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(n));
    return text;
  }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1, stdout_ = -1, stderr_ = -1;
  std::string buffer_;
};

}  // namespace korvinel::sql::testing
