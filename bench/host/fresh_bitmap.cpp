// What one painted update of the idle benchmark costs this machine before any
// painting: without GPU compositing the web view hands every update to the
// window in a fresh shared-memory bitmap of the changed area, so each one
// pays for mapping and first-touching new pages, in the web process and again
// in the window's process. Prints the time to create, fill and drop such a
// bitmap of the given size (default 700 x 900, half the window: one frame of
// the sign-in page's picture fade) beside filling memory that is reused.
//
//   korvinel-bench-fresh-bitmap [width height]

#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kRounds = 40;

double milliseconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now() - start)
      .count();
}

} // namespace

int main(int argc, char **argv) {
  const long width = argc > 2 ? std::atol(argv[1]) : 700;
  const long height = argc > 2 ? std::atol(argv[2]) : 900;
  const auto bytes = static_cast<std::size_t>(width * height * 4);

  volatile unsigned char sink_fresh = 0;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    const int fd = memfd_create("korvinel-bench-bitmap", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
      std::perror("shared memory");
      return 1;
    }
    void *pixels =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) {
      std::perror("mmap");
      return 1;
    }
    std::memset(pixels, i, bytes);
    sink_fresh = sink_fresh + static_cast<unsigned char *>(pixels)[bytes - 1];
    munmap(pixels, bytes);
    close(fd);
  }
  const double fresh = milliseconds_since(start) / kRounds;

  std::vector<unsigned char> reused(bytes);
  start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i)
    std::memset(reused.data(), i, bytes);
  const double warm = milliseconds_since(start) / kRounds;
  std::printf("one %ld x %ld update: fresh shared bitmap %.2f ms, reused "
              "memory %.3f ms (%.0f x)\n",
              width, height, fresh, warm, warm > 0 ? fresh / warm : 0.0);
  return 0;
}
