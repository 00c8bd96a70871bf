// The batch kernels, compiled once for each Highway target of the build (foreach_target.h re-reads
// this file with each target's namespace and compiler attributes), and the table of those targets.
//
// Every value a lane computes comes from the formulas that the scalar exports evaluate
// (src/profiles/*_formulas.h, src/math/kernel_formulas.h), instantiated for vectors whose
// operators are the same IEEE operations: so each lane rounds exactly where the export does. A
// lane that would need anything beyond the vector path, because its rounding test fails or its
// argument is tiny, large or not finite, or because it lies on the rim's last stretch outside the
// cosine's grid, takes the value of the profile's export at that point.

// How Highway's headers compile, before any of them.
#include "highway_config.h"
// Then the others.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "gradient_profiles.h"
#include "kernel.h"
#include "profiles.h"
#include "strict_float.h"
#include "targets.h"
#include "trig.h"
#include "value_types.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kernels.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

#include "lanes-inl.h"

// The shared formulas for this target, under its compiler attributes; the headers they include
// are all included above.
HWY_BEFORE_NAMESPACE();
#include "axial_formulas.h"
#include "kernel_formulas.h"
#include "radial_formulas.h"

namespace ormgradient23::batch::HWY_NAMESPACE {

using Dd = hn::ScalableTag<double>;
inline constexpr std::size_t kLaneCount = hn::MaxLanes(Dd());

namespace {

namespace axial = profiles::axial::HWY_NAMESPACE;
namespace radial = profiles::radial::HWY_NAMESPACE;
namespace trig = math::HWY_NAMESPACE;

#if !defined(ORMGRADIENT23_BATCH_WASM_FLOAT64)
static_assert(HWY_HAVE_FLOAT64, "the kernels need double lanes");
#endif
static_assert(kLaneCount >= 1 && kLaneCount <= 8, "a lane mask fits in one byte");

using Df = hn::Rebind<float, Dd>;
using Du = hn::RebindToUnsigned<Dd>;
using Doubles = Lanes<Dd>;
using Floats = Lanes<Df>;
using DoubleMask = LaneMask<Dd>;

constexpr unsigned kAllLanes = (1u << kLaneCount) - 1;

// The library's own sine and cosine have the fast paths vectorised here; built on the C
// library's, the exports are matched by calling them for every lane that needs a sine or cosine.
#if ORMGRADIENT23_SYSTEM_TRIG
constexpr bool kOwnTrig = false;
#else
constexpr bool kOwnTrig = true;
#endif

// Points per chunk of the radial kernels' squared offsets: bounded scratch on the stack.
constexpr std::size_t kChunk = 256;
static_assert(kChunk % kLaneCount == 0, "");

// count <= kLaneCount values from p, padded with fill to a whole vector.
HWY_INLINE Floats loadFloats(const float* p, std::size_t count, float fill) {
  if (count == kLaneCount) return {hn::LoadU(Df(), p)};
  float padded[kLaneCount];
  for (std::size_t k = 0; k < kLaneCount; ++k) padded[k] = k < count ? p[k] : fill;
  return {hn::LoadU(Df(), padded)};
}

HWY_INLINE Doubles loadDoubles(const double* p, std::size_t count, double fill) {
  if (count == kLaneCount) return {hn::LoadU(Dd(), p)};
  double padded[kLaneCount];
  for (std::size_t k = 0; k < kLaneCount; ++k) padded[k] = k < count ? p[k] : fill;
  return {hn::LoadU(Dd(), padded)};
}

// The first count <= kLaneCount lanes of value to out.
HWY_INLINE void store(Doubles value, double* out, std::size_t count) {
  if (count == kLaneCount) {
    hn::StoreU(value.v, Dd(), out);
  } else {
    double lanes[kLaneCount];
    hn::StoreU(value.v, Dd(), lanes);
    std::memcpy(out, lanes, count * sizeof(double));
  }
}

// The same, except for the lanes not in finalLanes, which take fallback(k) for lane k.
template <class Fallback>
HWY_INLINE void store(Doubles value, unsigned finalLanes, double* out, std::size_t count,
                      const Fallback& fallback) {
  store(value, out, count);
  if (HWY_LIKELY(finalLanes == kAllLanes)) return;
  for (std::size_t k = 0; k < count; ++k)
    if ((finalLanes >> k & 1) == 0) out[k] = fallback(k);
}

HWY_INLINE unsigned bitsOf(DoubleMask mask) {
#if HWY_TARGET == HWY_WASM
  // One instruction, where Highway 1.0's StoreMaskBits masks, stores and ORs the two lanes.
  return static_cast<unsigned>(wasm_i64x2_bitmask(mask.m.raw));
#else
  std::uint8_t bits[8] = {};
  hn::StoreMaskBits(Dd(), mask.m, bits);
  return bits[0];
#endif
}

HWY_INLINE Doubles widen(Floats f) {
  return {hn::PromoteTo(Dd(), f.v)};
}

// Two doubles of each lane's row, one vector each.
struct FieldPair {
  Doubles first;
  Doubles second;
};

#if HWY_TARGET == HWY_SCALAR
// The doubles at offset and offset + 1 of the lane's row.
HWY_INLINE FieldPair loadFieldPair(const double* const* rows, std::size_t offset) {
  return {{hn::LoadU(Dd(), rows[0] + offset)}, {hn::LoadU(Dd(), rows[0] + offset + 1)}};
}
#else
// A vector whose 128-bit block j holds the doubles at offset and offset + 1 of
// rows[first + j step]; its halves are built alike, down to a single block.
template <class D>
HWY_INLINE hn::Vec<D> blocksOf(D d, const double* const* rows, std::size_t first, std::size_t step,
                               std::size_t offset) {
  if constexpr (hn::MaxLanes(d) <= 2) {
    return hn::LoadU(d, rows[first] + offset);
  } else {
    const hn::Half<D> half;
    const std::size_t blocks = hn::MaxLanes(half) / 2;
    return hn::Combine(d, blocksOf(half, rows, first + step * blocks, step, offset),
                       blocksOf(half, rows, first, step, offset));
  }
}

// The doubles at offset and offset + 1 of each lane's row, as two vectors: the rows' fields
// transposed into lanes from whole-block loads, which on x86 take less time than gathers. The
// even rows' blocks interleaved with the odd rows' put lane k's values in lane k.
HWY_INLINE FieldPair loadFieldPair(const double* const* rows, std::size_t offset) {
  const Dd d;
  const hn::Vec<Dd> even = blocksOf(d, rows, 0, 2, offset);
  const hn::Vec<Dd> odd = blocksOf(d, rows, 1, 2, offset);
  return {{hn::InterleaveLower(d, even, odd)}, {hn::InterleaveUpper(d, even, odd)}};
}
#endif

// ---------------------------------------------------------------------------------------------
// The cosine near its grid, for the radial profiles.

// A row of kCosineGrid for each lane, under the member names that evaluateNearGrid reads.
struct GridPoint {
  Doubles cosHead, cosTail, sinHead, sinTail, cos, sin, bound, minusHalfCos;
};

using ormgradient23::math::CosineGridPoint;
static_assert(offsetof(CosineGridPoint, cosHead) == 0 && offsetof(CosineGridPoint, cosTail) == 8 &&
                  offsetof(CosineGridPoint, sinHead) == 16 &&
                  offsetof(CosineGridPoint, sinTail) == 24,
              "the fields in the order loaded below");

// The rows at the grid points whose index is in the low 32 bits of each lane of shifted, as the
// scalar path takes them.
HWY_INLINE GridPoint gridPoints(Doubles shifted) {
  std::uint64_t bits[kLaneCount];
  hn::StoreU(hn::BitCast(Du(), shifted.v), Du(), bits);
  const double* rows[kLaneCount];
  for (std::size_t k = 0; k < kLaneCount; ++k)
    rows[k] = reinterpret_cast<const double*>(
        &ormgradient23::math::kCosineGrid[static_cast<std::uint32_t>(bits[k])]);
  const FieldPair cosine = loadFieldPair(rows, 0);
  const FieldPair sine = loadFieldPair(rows, 2);
  // The row's other four values are these operations' results, which the table holds so that the
  // scalar path need not wait for them; across lanes, where throughput counts, the four
  // operations take less time than the loads and shuffles that would bring them.
  const Doubles cos = cosine.first + cosine.second;
  const Doubles sin = sine.first + sine.second;
  const Doubles bound = cosine.first * ormgradient23::math::kGridRelativeError +
                        ormgradient23::math::kGridAbsoluteError;
  return {cosine.first, cosine.second, sine.first, sine.second, cos, sin, bound, cos * -0.5};
}

// A radial profile's value from the lanes' squared offsets, as the scalar radial core forms it;
// finalLanes gets the lanes whose value it is.
template <bool kInverted>
HWY_INLINE Doubles radialValue(Doubles du2, Doubles dv2, unsigned& finalLanes) {
  const Doubles r = squareRoot(dv2 + du2);
  const Doubles a = radial::angleOf(r);
  // The rim counts as outside; a NaN distance is neither outside nor on the grid.
  DoubleMask insideSurely{hn::FirstN(Dd(), 0)};
  if constexpr (radial::angleTestedFirst) insideSurely = a < radial::surelyInsideAngle;
  const DoubleMask outside = !insideSurely & (r >= radial::cutOffRadius);
  const double outsideValue = kInverted ? radial::inversionOffset : radial::outsideValue;
  const Doubles outsideLanes = broadcast<Dd>(outsideValue);
  if (!kOwnTrig || hn::AllTrue(Dd(), outside.m)) {
    finalLanes = bitsOf(outside);
    return outsideLanes;
  }

  // Lanes off the grid take its first point, a cleared lane, so that every index is in the table.
  const DoubleMask onGrid = a < ormgradient23::math::kCosineInlineLimit;
  const trig::NearestGridPointOf<Doubles> g =
      trig::nearestGridPoint(Doubles{hn::IfThenElseZero(onGrid.m, a.v)});
  const trig::RoundedEndsOf<Doubles> ends =
      trig::roundedEnds(trig::evaluateNearGrid(g.y, gridPoints(g.shifted)));
  const DoubleMask rounded = ends.below == ends.above;
  finalLanes = bitsOf(outside | (onGrid & rounded));
  // A cleared lane is +0.0, the outside value, and the inverted value of +0.0 is the inverted
  // profile's outside value: one operation where a choice would take three on SIMD128.
  static_assert(radial::outsideValue == 0.0 &&
                    radial::inversionOffset - radial::outsideValue == radial::inversionOffset,
                "the outside values are those of a cleared lane");
  const Doubles value{hn::IfThenZeroElse(outside.m, ends.below.v)};
  if constexpr (kInverted) return radial::invertedValue(value);
  return value;
}

template <class Shape>
struct UOf {
  static Floats of(Floats x) { return Shape::u(x); }
};
template <class Shape>
struct VOf {
  static Floats of(Floats y) { return Shape::v(y); }
};

// (c(t[i]) - 0.5)^2 for i < n, c one coordinate's transform.
template <class Coordinate>
HWY_INLINE void squaredOffsets(const float* t, std::size_t n, double* out) {
  for (std::size_t i = 0; i < n; i += kLaneCount) {
    const std::size_t count = std::min(kLaneCount, n - i);
    const Doubles offset =
        radial::squaredOffset(widen(Coordinate::of(loadFloats(t + i, count, 0.5f))));
    store(offset, out + i, count);
  }
}

// The values of the count <= kLaneCount points from i, from du2 and dv2At(i, count), the vector of
// dv2 for those lanes; fallback(i) is the export's value at point i.
template <bool kInverted, class DvAt, class Fallback>
HWY_INLINE void radialLanes(const double* du2, const DvAt& dv2At, std::size_t i, std::size_t count,
                            double* out, const Fallback& fallback) {
  // Padding lanes lie outside, where the vector path is final.
  constexpr double outsidePadding = 1.0;
  unsigned finalLanes;
  const Doubles value = radialValue<kInverted>(loadDoubles(du2 + i, count, outsidePadding),
                                               dv2At(i, count), finalLanes);
  store(value, finalLanes, out + i, count, [&](std::size_t k) { return fallback(i + k); });
}

// The n values of the points from 0: whole vectors with their count a constant, so that no step
// of theirs asks how many lanes there are, then the rest, which a one-lane target never has.
template <bool kInverted, class DvAt, class Fallback>
HWY_INLINE void radialValues(const double* du2, const DvAt& dv2At, std::size_t n, double* out,
                             const Fallback& fallback) {
  std::size_t i = 0;
  for (; i + kLaneCount <= n; i += kLaneCount)
    radialLanes<kInverted>(du2, dv2At, i, kLaneCount, out, fallback);
  if constexpr (kLaneCount > 1) {
    if (i < n) radialLanes<kInverted>(du2, dv2At, i, n - i, out, fallback);
  }
}

template <class Shape, bool kInverted>
void radialPoints(GradientFunc scalar, const float* x, const float* y, double* out, std::size_t n) {
  double du2[kChunk];
  double dv2[kChunk];
  for (std::size_t c = 0; c < n; c += kChunk) {
    const std::size_t m = std::min(kChunk, n - c);
    squaredOffsets<UOf<Shape>>(x + c, m, du2);
    squaredOffsets<VOf<Shape>>(y + c, m, dv2);
    radialValues<kInverted>(
        du2, [&](std::size_t i, std::size_t count) { return loadDoubles(dv2 + i, count, 1.0); }, m,
        out + c, [&](std::size_t i) { return scalar(x[c + i], y[c + i]); });
  }
}

// The transforms are separable: u from x alone, v from y alone. A chunk of columns takes its
// squared offsets once for every row; each row's v is one value.
template <class Shape, bool kInverted>
void radialGrid(GradientFunc scalar, const float* xs, std::size_t width, const float* ys,
                std::size_t height, double* out) {
  double du2[kChunk];
  for (std::size_t c = 0; c < width; c += kChunk) {
    const std::size_t m = std::min(kChunk, width - c);
    squaredOffsets<UOf<Shape>>(xs + c, m, du2);
    for (std::size_t j = 0; j < height; ++j) {
      double dv2;
      squaredOffsets<VOf<Shape>>(ys + j, 1, &dv2);
      const float y = ys[j];
      radialValues<kInverted>(
          du2, [&](std::size_t, std::size_t) { return broadcast<Dd>(dv2); }, m, out + j * width + c,
          [&](std::size_t i) { return scalar(xs[c + i], y); });
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The sine's moderate reduction and its evaluation from steps of pi/1024, for the axial profiles.

static_assert(offsetof(math::SineStep, head) == 0 && offsetof(math::SineStep, tail) == 8,
              "a step's head and tail, loaded together");

// sin(angle) as the library's sine forms it on its fast path; finalLanes gets the lanes whose
// value it is: those that take the moderate reduction and pass the rounding test.
HWY_INLINE Doubles sine(Doubles angle, unsigned& finalLanes) {
  const trig::ReducedOf<Doubles> r = trig::reduceModerateOf(absolute(angle));
  std::uint64_t stepBits[kLaneCount];
  std::uint64_t angleBits[kLaneCount];
  hn::StoreU(hn::BitCast(Du(), r.shifted.v), Du(), stepBits);
  hn::StoreU(hn::BitCast(Du(), angle.v), Du(), angleBits);
  const double* a[kLaneCount];
  const double* b[kLaneCount];
  unsigned moderate = 0;
  for (std::size_t k = 0; k < kLaneCount; ++k) {
    const math::StepEntries e = math::stepEntries(static_cast<unsigned>(stepBits[k]),
                                                  static_cast<unsigned>(angleBits[k] >> 63));
    a[k] = &e.a->head;
    b[k] = &e.b->head;
    moderate |= unsigned{math::takesModerateReduction(angleBits[k])} << k;
  }
  const FieldPair stepA = loadFieldPair(a, 0);
  const FieldPair stepB = loadFieldPair(b, 0);
  const trig::StepValuesOf<Doubles> t{stepA.first, stepA.second, stepB.first, stepB.second};
  const trig::RoundedEndsOf<Doubles> ends =
      trig::roundedEnds(trig::evaluateSteps(t, r.hi, r.lo, r.y));
  finalLanes = moderate & bitsOf(ends.below == ends.above);
  return ends.below;
}

template <bool kShifted, bool kInverted, class Fallback>
HWY_INLINE void sineValues(const float* x, std::size_t n, double* out, const Fallback& fallback) {
  // Padding lanes take the fast path.
  constexpr float moderatePadding = 0.5f;
  for (std::size_t i = 0; i < n; i += kLaneCount) {
    const std::size_t count = std::min(kLaneCount, n - i);
    Floats t = loadFloats(x + i, count, moderatePadding);
    if constexpr (kShifted) t = axial::axialShift(t);
    unsigned finalLanes = 0;
    Doubles value = widen(t);
    if constexpr (kOwnTrig) {
      if constexpr (kInverted) {
        value = axial::invCylinderValue(sine(axial::invCylinderAngle(value), finalLanes));
      } else {
        value = sine(axial::cylinderAngle(value), finalLanes);
      }
    }
    store(value, finalLanes, out + i, count, [&](std::size_t k) { return fallback(i + k); });
  }
}

template <bool kShifted>
HWY_INLINE void linearValues(const float* x, std::size_t n, double* out) {
  for (std::size_t i = 0; i < n; i += kLaneCount) {
    const std::size_t count = std::min(kLaneCount, n - i);
    Floats t = loadFloats(x + i, count, 0.0f);
    if constexpr (kShifted) t = axial::axialShift(t);
    store(widen(t), out + i, count);
  }
}

template <class Fallback>
void axialValues(Profile profile, const float* x, std::size_t n, double* out,
                 const Fallback& fallback) {
  switch (profile) {
    case Profile::LINEAR:
      return linearValues<false>(x, n, out);
    case Profile::LINEARSHIFTED:
      return linearValues<true>(x, n, out);
    case Profile::CYLINDER:
      return sineValues<false, false>(x, n, out, fallback);
    case Profile::CYLINDERSHIFTED:
      return sineValues<true, false>(x, n, out, fallback);
    case Profile::INVCYLINDER:
      return sineValues<false, true>(x, n, out, fallback);
    case Profile::INVCYLINDERSHIFTED:
      return sineValues<true, true>(x, n, out, fallback);
    default:
      return;
  }
}

// The radial profiles, each with its shape and form; the axial ones go to axial.
template <class AxialCase, class RadialCase>
void byProfile(Profile profile, const AxialCase& axialCase, const RadialCase& radialCase) {
  using namespace profiles::radial::HWY_NAMESPACE;
  switch (profile) {
    case Profile::SPHERICAL:
      return radialCase(Spherical(), std::false_type());
    case Profile::SPHERICALSHIFTED:
      return radialCase(SphericalShifted(), std::false_type());
    case Profile::HEMISPHERICAL:
      return radialCase(Hemispherical(), std::false_type());
    case Profile::HEMISPHERICALSHIFTED:
      return radialCase(HemisphericalShifted(), std::false_type());
    case Profile::CURVED:
      return radialCase(Curved(), std::false_type());
    case Profile::CURVEDSHIFTED:
      return radialCase(CurvedShifted(), std::false_type());
    case Profile::INVSPHERICAL:
      return radialCase(Spherical(), std::true_type());
    case Profile::INVSPHERICALSHIFTED:
      return radialCase(SphericalShifted(), std::true_type());
    case Profile::INVHEMISPHERICAL:
      return radialCase(Hemispherical(), std::true_type());
    case Profile::INVHEMISPHERICALSHIFTED:
      return radialCase(HemisphericalShifted(), std::true_type());
    case Profile::INVCURVED:
      return radialCase(Curved(), std::true_type());
    case Profile::INVCURVEDSHIFTED:
      return radialCase(CurvedShifted(), std::true_type());
    default:
      return axialCase();
  }
}

}  // namespace

void evaluatePoints(Profile profile, GradientFunc scalar, const float* x, const float* y,
                    double* out, std::size_t n) {
  byProfile(
      profile,
      [&] { axialValues(profile, x, n, out, [&](std::size_t i) { return scalar(x[i], y[i]); }); },
      [&](auto shape, auto inverted) {
        radialPoints<decltype(shape), decltype(inverted)::value>(scalar, x, y, out, n);
      });
}

// An axial profile's value does not depend on y: the first row, computed once, is every row.
void evaluateGrid(Profile profile, GradientFunc scalar, const float* xs, std::size_t width,
                  const float* ys, std::size_t height, double* out) {
  if (width == 0 || height == 0) return;
  byProfile(
      profile,
      [&] {
        const float y = ys[0];
        axialValues(profile, xs, width, out, [&](std::size_t i) { return scalar(xs[i], y); });
        for (std::size_t j = 1; j < height; ++j)
          std::memcpy(out + j * width, out, width * sizeof(double));
      },
      [&](auto shape, auto inverted) {
        radialGrid<decltype(shape), decltype(inverted)::value>(scalar, xs, width, ys, height, out);
      });
}

}  // namespace ormgradient23::batch::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace ormgradient23::batch {

namespace {

// The targets that foreach_target.h compiled, widest first, under Highway's names.
#define ORMGRADIENT23_BATCH_TARGET(NAME) \
  {#NAME, HWY_##NAME, N_##NAME::kLaneCount, {&N_##NAME::evaluatePoints, &N_##NAME::evaluateGrid}},
constexpr std::int64_t kListedTargets =
    HWY_AVX3 | HWY_AVX2 | HWY_SSE4 | HWY_SSSE3 | HWY_NEON | HWY_WASM | HWY_EMU128 | HWY_SCALAR;
static_assert((HWY_TARGETS & ~kListedTargets) == 0, "a compiled target is missing below");
constexpr Target kTargets[] = {
#if HWY_TARGETS & HWY_AVX3
    ORMGRADIENT23_BATCH_TARGET(AVX3)
#endif
#if HWY_TARGETS & HWY_AVX2
        ORMGRADIENT23_BATCH_TARGET(AVX2)
#endif
#if HWY_TARGETS & HWY_SSE4
            ORMGRADIENT23_BATCH_TARGET(SSE4)
#endif
#if HWY_TARGETS & HWY_SSSE3
                ORMGRADIENT23_BATCH_TARGET(SSSE3)
#endif
#if HWY_TARGETS & HWY_NEON
                    ORMGRADIENT23_BATCH_TARGET(NEON)
#endif
#if HWY_TARGETS & HWY_WASM
                        ORMGRADIENT23_BATCH_TARGET(WASM)
#endif
#if HWY_TARGETS & HWY_EMU128
                            ORMGRADIENT23_BATCH_TARGET(EMU128)
#endif
#if HWY_TARGETS & HWY_SCALAR
                                ORMGRADIENT23_BATCH_TARGET(SCALAR)
#endif
};
#undef ORMGRADIENT23_BATCH_TARGET

}  // namespace

TargetList compiledTargets() noexcept {
  return {kTargets, sizeof kTargets / sizeof kTargets[0]};
}

}  // namespace ormgradient23::batch
#endif
