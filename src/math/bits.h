// Bit-level views of doubles and exact conversions of integers, without the C library and without
// the conversion instructions that 32-bit x86 would take from the x87 unit.
#ifndef ORMGRADIENT23_MATH_BITS_H
#define ORMGRADIENT23_MATH_BITS_H

#include <cstdint>
#include <cstring>

namespace ormgradient23::math {

inline constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t kInfinityBits = 0x7ff0000000000000u;

// The compiler's own copy, so that a build with -fno-builtin does not make every view a call.
#if defined(__GNUC__)
#define ORMGRADIENT23_COPY_BITS __builtin_memcpy
#else
#define ORMGRADIENT23_COPY_BITS std::memcpy
#endif

inline std::uint64_t bitsOf(double d) noexcept {
  std::uint64_t b;
  ORMGRADIENT23_COPY_BITS(&b, &d, sizeof b);
  return b;
}

inline double fromBits(std::uint64_t b) noexcept {
  double d;
  ORMGRADIENT23_COPY_BITS(&d, &b, sizeof d);
  return d;
}

inline double withSignOf(double magnitude, std::uint64_t sign) noexcept {
  return fromBits(bitsOf(magnitude) ^ sign);
}

// |d| with one instruction on the floating-point side where the compiler offers it.
inline double absolute(double d) noexcept {
#if defined(__GNUC__)
  return __builtin_fabs(d);
#else
  return fromBits(bitsOf(d) & ~kSignBit);
#endif
}

// v exactly: the double 2^52 + v, less 2^52.
inline double fromUint32(std::uint32_t v) noexcept {
  return fromBits(0x4330000000000000u | v) - 0x1p52;
}

inline int leadingZeros(std::uint32_t v) noexcept {  // v != 0
  int n = 0;
  if (v < 0x00010000u) n += 16, v <<= 16;
  if (v < 0x01000000u) n += 8, v <<= 8;
  if (v < 0x10000000u) n += 4, v <<= 4;
  if (v < 0x40000000u) n += 2, v <<= 2;
  if (v < 0x80000000u) n += 1;
  return n;
}

}  // namespace ormgradient23::math

#endif
