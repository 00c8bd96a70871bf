#include "kernel.h"
#include "quarter_turns.h"
#include "strict_float.h"

namespace ormgradient23::math {

namespace {

// v exactly, for |v| <= 2^53.
double fromInt64(std::int64_t v) noexcept {
  const double high = static_cast<double>(static_cast<std::int32_t>(v >> 32));
  return high * 0x1p32 + fromUint32(static_cast<std::uint32_t>(v));
}

}  // namespace

// 192 bits of a * 2/pi modulo 4: 2 of quarter turns, 9 of steps, 181 of the step's fraction, good
// to 2^-137 quarter turns. The fraction, rounded to the nearest step, becomes a double-double and
// is multiplied by the step.
bool reduceLarge(double a, Reduced& out) noexcept {
  static_assert(kStepsPerQuadrant == 512, "two bits of quarter turns and nine of steps");
  constexpr int fractionBits = 64 - 11;
  std::uint32_t turns[6];
  quarterTurns(a, turns);
  // Steps and the top 53 bits of the fraction, rounded to the nearest step.
  const std::uint64_t top =
      (std::uint64_t{turns[0]} << 32 | turns[1]) + (std::uint64_t{1} << (fractionBits - 1));
  out.step = static_cast<unsigned>(top >> fractionBits);
  const std::int64_t whole =
      static_cast<std::int64_t>(top & ((std::uint64_t{1} << fractionBits) - 1)) -
      (std::int64_t{1} << (fractionBits - 1));
  // Within 2^-53 of a step the fraction would need more of the bits below. 927 doubles come that
  // close (tests/math/data/reduction-fallbacks.txt, from find_reduction_fallbacks); the accurate
  // path takes them.
  if (whole == 0 || whole == -1) return false;

  // f = whole + turns[2] 2^-32 + turns[3] 2^-64 + turns[4] 2^-96, in units of 2^-53 steps; with
  // |whole| >= 1, TwoSum and one rounded sum keep it to 2^-104 relative.
  const double d0 = fromInt64(whole);
  const double d1 = fromUint32(turns[2]) * 0x1p-32;
  const double d2 = fromUint32(turns[3]) * 0x1p-64 + fromUint32(turns[4]) * 0x1p-96;
  const double s = d0 + d1;
  const double moved = s - d0;
  const double sError = (d0 - (s - moved)) + (d1 - moved);
  const double rest = sError + d2;
  const double f = s + rest;
  const double fHi = f * 0x1p-53;
  const double fLo = (rest - (f - s)) * 0x1p-53;

  // y = f kStep: Dekker's exact product of fHi and kStep, and the small terms rounded.
  const double scaled = fHi * 0x1.0000002p27;
  const double fHead = scaled - (scaled - fHi);
  const double fTail = fHi - fHead;
  const double product = fHi * kStep;
  const double productError =
      ((fHead * kStepHead - product) + fHead * kStepTail + fTail * kStepHead) + fTail * kStepTail;
  const double low = productError + (fHi * kStepLow + fLo * kStep);
  const double y = product + low;
  const double yLow = low - (y - product);
  // The fast path's split: a head of 27 bits and the rest, which the rounding changes by at most
  // half an ulp of 2^-37.
  out.hi = (y + kHeadShift) - kHeadShift;
  out.lo = (y - out.hi) + yLow;
  out.y = y;
  return true;
}

}  // namespace ormgradient23::math
