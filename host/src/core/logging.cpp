#include "core/logging.h"

#include <cstdlib>
#include <mutex>

#include <spdlog/cfg/helpers.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace korvinel::log {

namespace {

std::mutex g_mutex;
spdlog::sink_ptr g_sink;  // guarded by g_mutex

std::optional<std::string> env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

spdlog::color_mode to_mode(ColorStyle style) {
  switch (style) {
    case ColorStyle::kAlways:
      return spdlog::color_mode::always;
    case ColorStyle::kNever:
      return spdlog::color_mode::never;
    case ColorStyle::kAutomatic:
      break;
  }
  return spdlog::color_mode::automatic;
}

}  // namespace

ColorStyle parse_color_style(std::optional<std::string_view> value) {
  if (value == "always") return ColorStyle::kAlways;
  if (value == "never") return ColorStyle::kNever;
  return ColorStyle::kAutomatic;
}

bool install_from_environment() {
  const auto style = env("KORVINEL_LOG_STYLE");
  return install(env("KORVINEL_LOG"),
                 parse_color_style(style ? std::optional<std::string_view>(*style) : std::nullopt));
}

bool install(std::optional<std::string> filter, ColorStyle style) {
  std::lock_guard lock(g_mutex);
  if (g_sink != nullptr) return false;
  auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>(to_mode(style));
  g_sink = sink;

  auto fallback = std::make_shared<spdlog::logger>("", g_sink);
  spdlog::set_default_logger(fallback);
  // The registry hands this layout to every logger made from now on.
  spdlog::set_pattern("[%Y-%m-%dT%H:%M:%S.%e %^%l%$ %n] %v");
  spdlog::set_level(spdlog::level::err);
  if (filter && !filter->empty()) spdlog::cfg::helpers::load_levels(*filter);
  // The default logger was made before the filter: give it the global level.
  fallback->set_level(spdlog::get_level());
  return true;
}

std::shared_ptr<spdlog::logger> get(const std::string& name) {
  std::lock_guard lock(g_mutex);
  if (auto existing = spdlog::get(name)) return existing;
  if (g_sink == nullptr) {
    // Not installed (a unit test of some module): a quiet logger.
    auto quiet = std::make_shared<spdlog::logger>(name);
    quiet->set_level(spdlog::level::off);
    return quiet;
  }
  auto made = std::make_shared<spdlog::logger>(name, g_sink);
  spdlog::initialize_logger(made);  // registers it and applies the filter's level for the name
  return made;
}

std::shared_ptr<spdlog::logger> host() { return get(kHostLogger); }

}  // namespace korvinel::log
