// How a value becomes a level of 8 or 16 bits, for a grey pixel and for each colour channel, and
// how PNG stores the level.
#ifndef ORMGRADIENT_LEVELS_H
#define ORMGRADIENT_LEVELS_H

#include <cstdint>

namespace ormgradient {

// round(clamp(v, 0, 1) * (2^depth - 1)), halves rounding up; NaN becomes 0.
std::uint16_t level(double value, int depth);

// Writes the level as PNG stores it: one byte (depth 8) or two, most significant first; returns
// the byte after it.
inline unsigned char* storeLevel(std::uint16_t level, int depth, unsigned char* out) {
  if (depth == 16) *out++ = static_cast<unsigned char>(level >> 8);
  *out++ = static_cast<unsigned char>(level & 0xff);
  return out;
}

}  // namespace ormgradient

#endif
