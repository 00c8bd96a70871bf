// Fixed-point fractions for the accurate path: 224 bits in 32-bit limbs, most significant first,
// worth limb[0] 2^-32 + limb[1] 2^-64 + ... + limb[6] 2^-224, so in [0, 1). Integer arithmetic
// only: every platform computes the same bits, and each operation's error is easy to bound.
#ifndef ORMGRADIENT23_MATH_FRACTION_H
#define ORMGRADIENT23_MATH_FRACTION_H

#include <cstdint>

namespace ormgradient23::math {

inline constexpr int kFractionLimbs = 7;

struct Fraction {
  std::uint32_t limb[kFractionLimbs];
};

// a * b truncated to 224 bits, column by column, without the partial products that lie wholly
// below 2^-224: at most 7 * 2^-224 below the exact product.
inline Fraction multiply(const Fraction& a, const Fraction& b) noexcept {
  Fraction r;
  std::uint64_t low = 0;  // a 96-bit column sum, low and high
  std::uint32_t high = 0;
  for (int column = kFractionLimbs - 1; column >= 0; --column) {
    // a[i] b[column - i] is worth 2^-32 (column + 2): its low half falls in limb column + 1.
    for (int i = 0; i <= column; ++i) {
      const std::uint64_t p = std::uint64_t{a.limb[i]} * b.limb[column - i];
      low += p;
      high += low < p;
    }
    if (column + 1 < kFractionLimbs) r.limb[column + 1] = static_cast<std::uint32_t>(low);
    low = low >> 32 | std::uint64_t{high} << 32;
    high = 0;
  }
  r.limb[0] = static_cast<std::uint32_t>(low);
  return r;
}

// a - b modulo 1, exact; 1 - b when a is zero.
inline Fraction subtract(const Fraction& a, const Fraction& b) noexcept {
  Fraction r;
  std::uint32_t borrow = 0;
  for (int i = kFractionLimbs - 1; i >= 0; --i) {
    const std::uint64_t t = std::uint64_t{a.limb[i]} - b.limb[i] - borrow;
    r.limb[i] = static_cast<std::uint32_t>(t);
    borrow = static_cast<std::uint32_t>(t >> 32) & 1;
  }
  return r;
}

}  // namespace ormgradient23::math

#endif
