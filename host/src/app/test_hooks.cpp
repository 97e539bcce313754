#include "app/test_hooks.h"

#include <cstdlib>

namespace korvinel::test_hooks {

namespace {

std::optional<std::filesystem::path> path_from(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || value[0] == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

}  // namespace

bool fail_context() { return std::getenv("KORVINEL_TEST_FAIL_CONTEXT") != nullptr; }

platform::TestHooks window_hooks() {
  platform::TestHooks hooks;
  hooks.print_record = path_from("KORVINEL_TEST_PRINT_RECORD");
  hooks.probe_page = path_from("KORVINEL_TEST_PROBE_PAGE");
  return hooks;
}

}  // namespace korvinel::test_hooks
