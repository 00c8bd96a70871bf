#include "levels.h"

#include <algorithm>
#include <cmath>

namespace ormgradient {

std::uint16_t level(double value, int depth) {
  if (std::isnan(value)) return 0;
  const double maxLevel = depth == 16 ? 65535.0 : 255.0;
  const double scaled = std::clamp(value, 0.0, 1.0) * maxLevel;
  // scaled - floor(scaled) is exact, unlike scaled + 0.5, which can round up from just below a
  // half.
  const double whole = std::floor(scaled);
  return static_cast<std::uint16_t>(scaled - whole >= 0.5 ? whole + 1.0 : whole);
}

}  // namespace ormgradient
