/*
 * Samples a profile at each pixel's position in the window and stores the value as a grey level or
 * ramp colour, one parallel task a row.
 */
#include "raster.h"

#include "levels.h"
#include "parallel.h"
#include "sampling.h"

namespace ormgradient {

namespace {

void renderRow(GradientFunc profile, const Window& window, Size size, int row, unsigned char* out,
               int depth, const colour::ColourRamp* colours) {
  // Sampled against the whole picture's height, so separately rendered bands join exactly.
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
  // With firstRow 100, r = 2 renders picture row 102 at pixels + 2 * stride; stride must cover a
  // row's bytes, or concurrent rows overlap.
  forEachIndex(rowCount, [&](int r) {
    renderRow(profile, window, size, firstRow + r, target.pixels + r * target.stride, target.depth,
              target.colours);
  });
}

}  // namespace ormgradient
