// The accurate path: sin(a + quadrants pi/2) in 224-bit fixed point, then one rounding to nearest.
// Taken when a fast path cannot prove its rounding: once in some 20,000 calls or fewer.
//
// a * 2/pi is reduced modulo 4 to 318 bits, to the nearest quarter turn q and a rest |g| <= 1/2;
// theta = g pi/2 and sin(a) is one of sin(theta), cos(theta), -sin(theta), -cos(theta), by Taylor
// series on |theta| <= pi/4. The result is within 2^-219 of the exact value (docs/trig.md), which
// is at least 2^-62 in magnitude, and no argument's sine or cosine lies that close to a midpoint
// between two doubles.
#include "fraction.h"
#include "kernel.h"
#include "quarter_turns.h"
#include "strict_float.h"

namespace ormgradient23::math {

namespace {

// 1 - z (c[0] - z (c[1] - z (...))): every partial value lies in (0, 1), since z < 0.62 and the
// coefficients fall faster than z grows them.
template <int kTerms>
Fraction alternatingSeries(const Fraction& z, const Fraction (&c)[kTerms]) noexcept {
  Fraction v = c[kTerms - 1];
  for (int n = kTerms - 2; n >= 0; --n) v = subtract(c[n], multiply(z, v));
  return subtract(Fraction{}, multiply(z, v));
}

// The double nearest to v, a fraction of at least 2^-64, with the sign bit given.
double toDouble(const Fraction& v, std::uint64_t sign) noexcept {
  int first = 0;
  while (v.limb[first] == 0) ++first;
  const int zeros = leadingZeros(v.limb[first]);
  // The 64 bits from the leading one, and whether anything below them is set.
  const std::uint64_t pair = std::uint64_t{v.limb[first]} << 32 | v.limb[first + 1];
  const std::uint32_t next = v.limb[first + 2];
  const std::uint64_t top = zeros == 0 ? pair : pair << zeros | next >> (32 - zeros);
  bool sticky = zeros != 0 && (next << zeros) != 0;
  if (zeros == 0 && next != 0) sticky = true;
  for (int i = first + 3; i < kFractionLimbs; ++i) sticky = sticky || v.limb[i] != 0;

  std::uint64_t mantissa = top >> 11;  // 53 bits, the leading one at bit 52
  const bool roundBit = (top >> 10 & 1) != 0;
  sticky = sticky || (top & 0x3ff) != 0;
  if (roundBit && (sticky || (mantissa & 1) != 0)) ++mantissa;
  // v is in [2^-(32 first + zeros + 1), 2^-(32 first + zeros)); a carry out of the mantissa
  // moves into the exponent.
  const std::uint64_t biasedExponent = static_cast<std::uint64_t>(1022 - 32 * first - zeros);
  return fromBits(sign | ((biasedExponent << 52) + (mantissa - (std::uint64_t{1} << 52))));
}

}  // namespace

ORMGRADIENT23_NOINLINE double accurateSine(double a, unsigned quadrants) noexcept {
  std::uint32_t turns[kAccurateTurnLimbs];
  quarterTurns(a, turns);
  unsigned q = (turns[0] >> 30) + quadrants;

  // The 224 bits of the rest below the quarter turns, as a fraction g.
  Fraction g;
  for (int i = 0; i < kFractionLimbs; ++i) g.limb[i] = turns[i] << 2 | turns[i + 1] >> 30;
  // Round to the nearest quarter turn: g >= 1/2 becomes 1 - g below the next one.
  const bool below = (g.limb[0] >> 31) != 0;
  if (below) {
    g = subtract(Fraction{}, g);
    ++q;
  }
  // theta = 2g pi/4, with 2g < 1.
  for (int i = 0; i < kFractionLimbs; ++i)
    g.limb[i] = g.limb[i] << 1 | (i + 1 < kFractionLimbs ? g.limb[i + 1] >> 31 : 0);
  const Fraction theta = multiply(g, kQuarterPi);
  const Fraction z = multiply(theta, theta);

  // sin(q pi/2 + theta) for theta of either sign.
  q %= 4;
  if (q % 2 == 1) {
    const std::uint64_t sign = q == 3 ? kSignBit : 0;
    return toDouble(alternatingSeries(z, kCosTaylor), sign);
  }
  const std::uint64_t sign = (q == 2) != below ? kSignBit : 0;
  return toDouble(multiply(theta, alternatingSeries(z, kSinTaylor)), sign);
}

}  // namespace ormgradient23::math
