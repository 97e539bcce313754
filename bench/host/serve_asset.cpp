// Time to serve the largest embedded asset (decode included), with and
// without the decoded-asset cache. Prints figures; it is not a test.

#include <chrono>
#include <cstdio>
#include <vector>

#include "config/assets.h"

// Finds the entry with the greatest decoded_size, then times 20 requests for its key against a new
// server, once with the cache off and once with it on. The first request is reported apart from
// the rest because no earlier request to that server can have left a decoded copy behind. An empty
// table or a failed request ends the run with exit code 1.
int main() {
  using namespace korvinel::assets;
  const AssetTable &table = embedded_assets();
  const Asset *largest = nullptr;
  for (const auto &a : table.entries) {
    if (largest == nullptr || a.decoded_size > largest->decoded_size)
      largest = &a;
  }
  if (largest == nullptr)
    return 1;
  std::printf("largest asset %.*s: %zu bytes stored, %zu decoded\n",
              static_cast<int>(largest->key.size()), largest->key.data(),
              largest->size, largest->decoded_size);
  for (bool cache : {false, true}) {
    AssetServer server(table, cache);
    std::vector<double> ms;
    for (int i = 0; i < 20; ++i) {
      const auto start = std::chrono::steady_clock::now();
      auto served = server.serve(largest->key);
      ms.push_back(std::chrono::duration<double, std::milli>(
                       std::chrono::steady_clock::now() - start)
                       .count());
      if (!served.ok())
        return 1;
    }
    double first = ms.front(), total = 0;
    // Starts at 1 to leave the first request out, so 19 times are summed and divided by 19.
    for (std::size_t i = 1; i < ms.size(); ++i)
      total += ms[i];
    std::printf("%-16s first %7.2f ms, later requests %7.2f ms on average\n",
                cache ? "cached:" : "decode each time:", first,
                total / static_cast<double>(ms.size() - 1));
  }
  return 0;
}
