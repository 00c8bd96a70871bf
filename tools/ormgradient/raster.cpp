#include "raster.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace ormgradient {

float sampleX(const Window& window, int width, int column) {
  return static_cast<float>(window.x0 + (column + 0.5) * (window.x1 - window.x0) / width);
}

float sampleY(const Window& window, int height, int row) {
  return static_cast<float>(window.y1 - (row + 0.5) * (window.y1 - window.y0) / height);
}

std::uint16_t greyLevel(double value, int depth) {
  if (std::isnan(value)) return 0;
  const double maxLevel = depth == 16 ? 65535.0 : 255.0;
  const double scaled = std::clamp(value, 0.0, 1.0) * maxLevel;
  // scaled - floor(scaled) is exact, unlike scaled + 0.5, which can round up from just below a
  // half.
  const double whole = std::floor(scaled);
  return static_cast<std::uint16_t>(scaled - whole >= 0.5 ? whole + 1.0 : whole);
}

namespace {

void renderRow(GradientFunc profile, const Window& window, Size size, int row, unsigned char* out,
               int depth) {
  const float y = sampleY(window, size.height, row);
  for (int i = 0; i < size.width; ++i) {
    const std::uint16_t level = greyLevel(profile(sampleX(window, size.width, i), y), depth);
    if (depth == 16) {
      *out++ = static_cast<unsigned char>(level >> 8);
      *out++ = static_cast<unsigned char>(level & 0xff);
    } else {
      *out++ = static_cast<unsigned char>(level);
    }
  }
}

}  // namespace

void renderRows(GradientFunc profile, const Window& window, Size size, int firstRow, int rowCount,
                const RowTarget& target) {
  std::atomic<int> next{0};
  const auto work = [&] {
    for (int r = next.fetch_add(1); r < rowCount; r = next.fetch_add(1))
      renderRow(profile, window, size, firstRow + r, target.pixels + r * target.stride,
                target.depth);
  };
  const int threadCount =
      std::min(rowCount, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
  std::vector<std::thread> helpers;
  for (int t = 1; t < threadCount; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace ormgradient
