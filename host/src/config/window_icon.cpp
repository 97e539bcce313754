// The product mark, drawn in code: a rounded square with a violet-to-magenta
// gradient and a white "K" built from three strokes, with soft edges.

#include <algorithm>
#include <cmath>

#include "config/context.h"

namespace korvinel::config {

namespace {

constexpr int kSize = 256;

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Signed distance from (x, y) to a rounded square covering the icon.
double rounded_square(double x, double y) {
  const double half = kSize / 2.0 - 4.0, radius = 52.0;
  const double qx = std::abs(x - kSize / 2.0) - (half - radius);
  const double qy = std::abs(y - kSize / 2.0) - (half - radius);
  const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
  return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0) - radius;
}

// Distance from (x, y) to the segment (ax, ay)-(bx, by).
double segment(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double t = clamp01(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy));
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

}  // namespace

WindowIcon default_window_icon() {
  WindowIcon icon{kSize, kSize, std::vector<std::uint8_t>(static_cast<std::size_t>(kSize) * kSize * 4)};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double shape = clamp01(0.5 - rounded_square(px, py));
      // Gradient from violet (#7c3aed) at the top left to magenta (#db2777).
      const double t = clamp01((px + py) / (2.0 * kSize));
      double r = 0x7c + t * (0xdb - 0x7c), g = 0x3a + t * (0x27 - 0x3a), b = 0xed + t * (0x77 - 0xed);
      // The "K": a stem and two arms, 15 px half-width.
      const double stroke = std::min({segment(px, py, 84, 60, 84, 196), segment(px, py, 96, 132, 174, 60),
                                      segment(px, py, 112, 118, 178, 196)});
      const double ink = clamp01(15.5 - stroke);
      r += (255 - r) * ink;
      g += (255 - g) * ink;
      b += (255 - b) * ink;
      auto* p = &icon.rgba[(static_cast<std::size_t>(y) * kSize + x) * 4];
      p[0] = static_cast<std::uint8_t>(std::lround(r));
      p[1] = static_cast<std::uint8_t>(std::lround(g));
      p[2] = static_cast<std::uint8_t>(std::lround(b));
      p[3] = static_cast<std::uint8_t>(std::lround(255 * shape));
    }
  }
  return icon;
}

}  // namespace korvinel::config
