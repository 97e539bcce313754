// korvinel-icon-dump: writes the window icon's raw 256 x 256 RGBA pixels to
// standard output, for make_icons.sh to turn into the bundle icons.
#include <cstdio>

#include "config/context.h"

int main() {
  const auto icon = korvinel::config::default_window_icon();
  return std::fwrite(icon.rgba.data(), 1, icon.rgba.size(), stdout) == icon.rgba.size() ? 0 : 1;
}
