// Turning a profile into pixels: rendering rows on all cores, as grey levels or through colour
// stops.
#ifndef ORMGRADIENT_RASTER_H
#define ORMGRADIENT_RASTER_H

#include <cstddef>

#include "colour/ramp.h"
#include "gradient_profiles.h"
#include "picture.h"

namespace ormgradient {

// Where rendered rows go: row r of the request lands at pixels + r * stride. Without colours each
// pixel is one grey level; with them, colours->channels() levels. A level is one byte (depth 8)
// or two bytes, most significant first (depth 16), as PNG stores them.
struct RowTarget {
  unsigned char* pixels;
  std::size_t stride;
  int depth;
  const colour::ColourRamp* colours = nullptr;
};

// Renders rows [firstRow, firstRow + rowCount) of the picture of profile over window at size.
// Rows are shared among all cores; the pixels do not depend on how many there are.
void renderRows(GradientFunc profile, const Window& window, Size size, int firstRow, int rowCount,
                const RowTarget& target);

}  // namespace ormgradient

#endif
