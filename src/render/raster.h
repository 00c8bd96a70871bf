// Turning a profile into pixels as the tool does: rendering rows on all cores through the batch
// library, as grey levels or through colour stops. Every host that gives the tool's pixels (the
// tool, the Python package, the GIMP plug-in) renders through this.
#ifndef ORMGRADIENT_RASTER_H
#define ORMGRADIENT_RASTER_H

#include <cstddef>

#include "colour/ramp.h"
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

// A profile as the batch library names it: a gradient's full name and which of its two.
struct Profile {
  const char* gradient;
  bool shifted;
};

// Renders rows [firstRow, firstRow + rowCount) of the picture of profile over window at size.
// Rows are shared among all cores, each row's values one call of ormgradient23_evaluate_grid;
// the pixels do not depend on how many cores there are. Returns ORMGRADIENT23_BATCH_OK, or the
// batch library's code if it refuses the profile, which then names no gradient of the library.
[[nodiscard]] int renderRows(const Profile& profile, const Window& window, Size size, int firstRow,
                             int rowCount, const RowTarget& target);

}  // namespace ormgradient

#endif
