// The host's logger.
//
// Records go to standard error through one shared sink. The filter comes
// from KORVINEL_LOG in spdlog's level syntax ("debug", "warn,app_lib=trace",
// "off"); without it only errors are written. KORVINEL_LOG_STYLE picks the
// colour: "always", "never", anything else automatic (colour on a terminal).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <spdlog/logger.h>

namespace korvinel::log {

// The logger name of the host's own records.
inline constexpr const char* kHostLogger = "app_lib";

enum class ColorStyle { kAutomatic, kAlways, kNever };

ColorStyle parse_color_style(std::optional<std::string_view> value);

// Installs the shared sink and the filter from the environment. A second call
// (or a call after someone else installed a logger) keeps what is there and
// returns false. Main thread, at start, before any other thread logs.
bool install_from_environment();

// As above with explicit settings (tests and tools).
bool install(std::optional<std::string> filter, ColorStyle style);

// The named logger, created on first use on the shared sink with the level the
// filter gives that name. Any thread.
std::shared_ptr<spdlog::logger> get(const std::string& name);

// Shorthand for get(kHostLogger).
std::shared_ptr<spdlog::logger> host();

}  // namespace korvinel::log
