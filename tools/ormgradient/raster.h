// Turning a profile into greyscale pixels: where each pixel samples the profile, how a value
// becomes a grey level, and rendering rows on all cores.
#ifndef ORMGRADIENT_RASTER_H
#define ORMGRADIENT_RASTER_H

#include <cstddef>
#include <cstdint>

#include "arguments.h"
#include "gradient_profiles.h"

namespace ormgradient {

// Pixel (i, j), column i from the left and row j from the top, samples the centre of its cell,
// computed in double and rounded once to float; y grows upwards.
float sampleX(const Window& window, int width, int column);
float sampleY(const Window& window, int height, int row);

// round(clamp(v, 0, 1) * (2^depth - 1)), halves rounding up; NaN becomes 0.
std::uint16_t greyLevel(double value, int depth);

// Where rendered rows go: row r of the request lands at pixels + r * stride, each pixel one byte
// (depth 8) or two bytes, most significant first (depth 16), as PNG stores them.
struct RowTarget {
  unsigned char* pixels;
  std::size_t stride;
  int depth;
};

// Renders rows [firstRow, firstRow + rowCount) of the picture of profile over window at size.
// Rows are shared among all cores; the pixels do not depend on how many there are.
void renderRows(GradientFunc profile, const Window& window, Size size, int firstRow, int rowCount,
                const RowTarget& target);

}  // namespace ormgradient

#endif
