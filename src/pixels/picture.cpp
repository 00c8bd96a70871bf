/*
 * Tests a window's side lengths, because finite corners such as 1e308 and -1e308 can differ by
 * infinity.
 */
#include "picture.h"

#include <cmath>

namespace ormgradient {

bool hasArea(const Window& window) {
  const double width = window.x1 - window.x0;
  const double height = window.y1 - window.y0;
  return width != 0.0 && std::isfinite(width) && height != 0.0 && std::isfinite(height);
}

}  // namespace ormgradient
