#include "raster.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "levels.h"

namespace ormgradient {

float sampleX(const Window& window, int width, int column) {
  return static_cast<float>(window.x0 + (column + 0.5) * (window.x1 - window.x0) / width);
}

float sampleY(const Window& window, int height, int row) {
  return static_cast<float>(window.y1 - (row + 0.5) * (window.y1 - window.y0) / height);
}

namespace {

void renderRow(GradientFunc profile, const Window& window, Size size, int row, unsigned char* out,
               int depth, const ColourRamp* colours) {
  const float y = sampleY(window, size.height, row);
  for (int i = 0; i < size.width; ++i) {
    const double value = profile(sampleX(window, size.width, i), y);
    out = colours != nullptr ? colours->writePixel(value, depth, out)
                             : storeLevel(level(value, depth), depth, out);
  }
}

}  // namespace

void renderRows(GradientFunc profile, const Window& window, Size size, int firstRow, int rowCount,
                const RowTarget& target) {
  std::atomic<int> next{0};
  const auto work = [&] {
    for (int r = next.fetch_add(1); r < rowCount; r = next.fetch_add(1))
      renderRow(profile, window, size, firstRow + r, target.pixels + r * target.stride,
                target.depth, target.colours);
  };
  const int threadCount =
      std::min(rowCount, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
  std::vector<std::thread> helpers;
  for (int t = 1; t < threadCount; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace ormgradient
