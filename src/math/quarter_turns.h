// a * 2/pi modulo 4 in fixed point, for the reduction of large arguments and for the accurate
// path: Payne and Hanek's method on 32-bit limbs.
#ifndef ORMGRADIENT23_MATH_QUARTER_TURNS_H
#define ORMGRADIENT23_MATH_QUARTER_TURNS_H

#include <cstdint>

#include "bits.h"
#include "trig_constants.h"

namespace ormgradient23::math {

// For a finite a >= 2^-42, writes a * 2/pi modulo 4 to out, most significant limb first, with
// the binary point two bits below the top: the top two bits are the whole quarter turns. The
// result is at most 2^(55 - 32 kLimbs) below the exact value, modulo 4.
//
// With a = m 2^s (m an integer of 53 bits), a bit of 2/pi worth 2^-i contributes m 2^(s - i),
// a multiple of 4 when i <= s - 2. So the window of bits starts at i = s - 1; the bits past its
// end add less than m 2^(2 - 32 kLimbs).
template <int kLimbs>
void quarterTurns(double a, std::uint32_t (&out)[kLimbs]) noexcept {
  // The window of the largest double, whose last bit is worth 2^971, must lie within the table.
  constexpr int kLargestUnitExponent = 2046 - 1075;
  static_assert((kLargestUnitExponent - 2 + 32 * kTwoOverPiZeroLimbs) / 32 + kLimbs + 1 <=
                    static_cast<int>(sizeof kTwoOverPiBits / sizeof kTwoOverPiBits[0]),
                "the table of 2/pi ends before this window of the largest double");
  const std::uint64_t bits = bitsOf(a);
  const int unitExponent = static_cast<int>(bits >> 52 & 0x7ff) - 1075;
  const std::uint64_t m = (bits & 0x000fffffffffffffu) | 0x0010000000000000u;
  const std::uint32_t mHigh = static_cast<std::uint32_t>(m >> 32);
  const std::uint32_t mLow = static_cast<std::uint32_t>(m);

  // The bit worth 2^-i sits at position i - 1 + 32 kTwoOverPiZeroLimbs of the table.
  const int first = unitExponent - 2 + 32 * kTwoOverPiZeroLimbs;
  const int index = first / 32;
  const int shift = first % 32;
  std::uint32_t window[kLimbs];
  for (int n = 0; n < kLimbs; ++n) {
    const std::uint64_t pair =
        std::uint64_t{kTwoOverPiBits[index + n]} << 32 | kTwoOverPiBits[index + n + 1];
    window[n] = static_cast<std::uint32_t>(pair >> (32 - shift));
  }

  // out = m * window modulo 2^(32 kLimbs), in two passes so that no sum overflows 64 bits.
  std::uint64_t carry = 0;
  for (int n = kLimbs - 1; n >= 0; --n) {
    const std::uint64_t t = std::uint64_t{mLow} * window[n] + carry;
    out[n] = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  carry = 0;
  for (int n = kLimbs - 1; n >= 1; --n) {
    const std::uint64_t t = std::uint64_t{mHigh} * window[n] + out[n - 1] + carry;
    out[n - 1] = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
}

}  // namespace ormgradient23::math

#endif
