// How a value becomes a level of 8 or 16 bits, for a grey pixel and for each colour channel, and
// how PNG stores the level.
#ifndef ORMGRADIENT_LEVELS_H
#define ORMGRADIENT_LEVELS_H

#include <cstdint>

namespace ormgradient {

// round(clamp(v, 0, 1) * (2^depth - 1)), halves rounding up; NaN becomes 0. Without a branch on
// the value: neighbouring pixels fall on either side of a half every few pixels, and a branch
// that the processor mispredicts there costs more than the whole conversion.
inline std::uint16_t level(double value, int depth) {
  // A NaN fails the first comparison, as a value below 0 does.
  const double clamped = value > 0.0 ? (value < 1.0 ? value : 1.0) : 0.0;
  const double scaled = clamped * (depth == 16 ? 65535.0 : 255.0);
  // scaled lies in [0, 65535], where converting truncates, which is floor, and scaled - whole is
  // exact, unlike scaled + 0.5, which can round up from just below a half.
  const auto whole = static_cast<std::uint32_t>(scaled);
  const double fraction = scaled - static_cast<double>(whole);
  return static_cast<std::uint16_t>(whole + (fraction >= 0.5 ? 1u : 0u));
}

// Writes the level as PNG stores it: one byte (depth 8) or two, most significant first; returns
// the byte after it.
inline unsigned char* storeLevel(std::uint16_t level, int depth, unsigned char* out) {
  if (depth == 16) *out++ = static_cast<unsigned char>(level >> 8);
  *out++ = static_cast<unsigned char>(level & 0xff);
  return out;
}

}  // namespace ormgradient

#endif
