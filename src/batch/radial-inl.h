// The radial profiles over arrays of points and over grids, for a cosine given as a type: the
// library's own near its grid in the kernels (kernels.cpp); in the benchmarks, another library's
// vector cosine, or none at all for the floor of the rest. Every step but the cosine is the
// scalar radial core's (radial_formulas.h). Compiled once for each target (Highway's toggle); the
// includer includes trig.h and value_types.h first, as for the formulas.
#if defined(ORMGRADIENT23_BATCH_RADIAL_INL_H) == defined(HWY_TARGET_TOGGLE)
#ifdef ORMGRADIENT23_BATCH_RADIAL_INL_H
#undef ORMGRADIENT23_BATCH_RADIAL_INL_H
#else
#define ORMGRADIENT23_BATCH_RADIAL_INL_H
#endif

#include <hwy/highway.h>

#include <algorithm>
#include <cstddef>
#include <type_traits>

#include "gradient_profiles.h"
#include "profiles.h"
#include "vectors-inl.h"

HWY_BEFORE_NAMESPACE();
#include "radial_formulas.h"

namespace ormgradient23::batch::HWY_NAMESPACE {

namespace radial = profiles::radial::HWY_NAMESPACE;

// Points per chunk of the two passes below: bounded scratch on the stack.
inline constexpr std::size_t kChunk = 256;
static_assert(kChunk % kLaneCount == 0, "");

// Padding lanes lie outside every shape, where the vector path is final.
inline constexpr float kOutsidePadding = 2.0f;

// A squared distance of at least this has a distance of at least cutOffRadius, its square root
// (the square root is correctly rounded), and so an angle of at least rimAngle (a product rounds
// monotonically): the point lies outside.
inline constexpr double kSquaredCutOff = radial::cutOffRadius * radial::cutOffRadius;
static_assert(kSquaredCutOff == 0.25 && radial::cutOffRadius == 0.5 &&
                  radial::cutOffRadius * radial::angleFactor == radial::rimAngle &&
                  radial::rimAngle >= radial::surelyInsideAngle,
              "a squared distance of kSquaredCutOff is the rim's, exactly");

// A chunk of points goes through two passes. The first forms each point's distance and angle and
// whether it lies outside; the second takes the cosine and stores the values. Each pass is a short
// chain of dependent operations, which the CPU overlaps across many vectors; in one pass the chain
// from the coordinates through the square root and the cosine's table to the value is too long for
// that, and the vectors wait on it.
//
// A Cosine has Arguments, what the first pass hands the second for the kChunk points;
// prepare(a, args, i), which stores those of the vector of angles a of the points from i; and
// value(args, i), the cosines of those points as FinalLanes: the other lanes inside take the
// export's value.
template <class Cosine>
struct ChunkArguments {
  alignas(64) double outside[kChunk];  // all bits set where the point lies outside
  typename Cosine::Arguments cosine;
};

// Both coordinates' squared offsets from the centre for a vector of points.
struct SquaredOffsets {
  Doubles du2;
  Doubles dv2;
};

// The first pass, over n <= kChunk points: offsetsAt(i, count) gives the squared offsets of the
// count points from i.
template <class Cosine, class OffsetsAt>
HWY_INLINE void radialArguments(const OffsetsAt& offsetsAt, std::size_t n,
                                ChunkArguments<Cosine>& args) {
  forEachVector(n, [&](std::size_t i, std::size_t count) {
    const SquaredOffsets s = offsetsAt(i, count);
    const Doubles squaredDistance = s.dv2 + s.du2;
    // A vector wholly outside, as the steps below would find, without them.
    if (hn::AllTrue(Dd(), (squaredDistance >= kSquaredCutOff).m)) {
      hn::Store(hn::VecFromMask(Dd(), hn::FirstN(Dd(), kLaneCount)), Dd(), args.outside + i);
      return;
    }
    const Doubles r = squareRoot(squaredDistance);
    const Doubles a = radial::angleOf(r);
    // The rim counts as outside; a NaN distance is neither outside nor on the grid.
    DoubleMask insideSurely{hn::FirstN(Dd(), 0)};
    if constexpr (radial::angleTestedFirst) insideSurely = a < radial::surelyInsideAngle;
    const DoubleMask outside = !insideSurely & (r >= radial::cutOffRadius);
    hn::Store(hn::VecFromMask(Dd(), outside.m), Dd(), args.outside + i);
    Cosine::prepare(a, args.cosine, i);
  });
}

// The second pass: the n values; fallback(i) is the export's value at point i.
template <bool kInverted, class Cosine, class Fallback>
HWY_INLINE void radialValues(const ChunkArguments<Cosine>& args, std::size_t n, double* out,
                             const Fallback& fallback) {
  forEachVector(n, [&](std::size_t i, std::size_t count) {
    const auto exportAt = [&](std::size_t k) { return fallback(i + k); };
    const DoubleMask outside{hn::MaskFromVec(hn::Load(Dd(), args.outside + i))};
    const double outsideValue = kInverted ? radial::inversionOffset : radial::outsideValue;
    if (hn::AllTrue(Dd(), outside.m)) {
      store(broadcast<Dd>(outsideValue), out + i, count);
      return;
    }
    const FinalLanes cosine = Cosine::value(args.cosine, i);
    // A cleared lane is +0.0, the outside value, and the inverted value of +0.0 is the inverted
    // profile's outside value: one operation where a choice would take three on SIMD128.
    static_assert(radial::outsideValue == 0.0 &&
                      radial::inversionOffset - radial::outsideValue == radial::inversionOffset,
                  "the outside values are those of a cleared lane");
    Doubles value{hn::IfThenZeroElse(outside.m, cosine.value.v)};
    if constexpr (kInverted) value = radial::invertedValue(value);
    store(value, bitsOf(outside | cosine.final), out + i, count, exportAt);
  });
}

// One coordinate's squared offset from the centre, (c(t) - 0.5)^2 with c its transform, for
// count <= kLaneCount values from t.
template <class Transform>
HWY_INLINE Doubles squaredOffsetsOf(const Transform& transform, const float* t, std::size_t count) {
  return radial::squaredOffset(widen(transform(loadFloats(t, count, kOutsidePadding))));
}

template <class Shape, bool kInverted, class Cosine>
HWY_FLATTEN void radialPoints(GradientFunc scalar, const float* x, const float* y, double* out,
                              std::size_t n) {
  const auto u = [](Floats f) { return Shape::u(f); };
  const auto v = [](Floats f) { return Shape::v(f); };
  ChunkArguments<Cosine> args;
  for (std::size_t c = 0; c < n; c += kChunk) {
    const std::size_t m = std::min(kChunk, n - c);
    radialArguments(
        [&](std::size_t i, std::size_t count) {
          return SquaredOffsets{squaredOffsetsOf(u, x + c + i, count),
                                squaredOffsetsOf(v, y + c + i, count)};
        },
        m, args);
    radialValues<kInverted>(args, m, out + c,
                            [&](std::size_t i) { return scalar(x[c + i], y[c + i]); });
  }
}

// The transforms are separable: u from x alone, v from y alone, so each row's v is one value. The
// rows are taken in order and each in chunks, so that every value is written after the one before
// it: the points' u are formed anew in every row, which costs less than writing in any other order.
template <class Shape, bool kInverted, class Cosine>
HWY_FLATTEN void radialGrid(GradientFunc scalar, const float* xs, std::size_t width,
                            const float* ys, std::size_t height, double* out) {
  const auto u = [](Floats f) { return Shape::u(f); };
  const auto v = [](Floats f) { return Shape::v(f); };
  ChunkArguments<Cosine> args;
  for (std::size_t j = 0; j < height; ++j) {
    double dv2;
    store(squaredOffsetsOf(v, ys + j, 1), &dv2, 1);
    const float y = ys[j];
    double* row = out + j * width;
    for (std::size_t c = 0; c < width; c += kChunk) {
      const std::size_t m = std::min(kChunk, width - c);
      radialArguments(
          [&](std::size_t i, std::size_t count) {
            return SquaredOffsets{squaredOffsetsOf(u, xs + c + i, count), broadcast<Dd>(dv2)};
          },
          m, args);
      radialValues<kInverted>(args, m, row + c,
                              [&](std::size_t i) { return scalar(xs[c + i], y); });
    }
  }
}

// radialCase(shape, inverted) for a radial profile, with its shape's transforms and whether it is
// inverted (std::true_type or std::false_type); false for an axial profile.
template <class RadialCase>
bool withRadialShape(Profile profile, const RadialCase& radialCase) {
  using namespace radial;
  switch (profile) {
    case Profile::SPHERICAL:
      radialCase(Spherical(), std::false_type());
      return true;
    case Profile::SPHERICALSHIFTED:
      radialCase(SphericalShifted(), std::false_type());
      return true;
    case Profile::HEMISPHERICAL:
      radialCase(Hemispherical(), std::false_type());
      return true;
    case Profile::HEMISPHERICALSHIFTED:
      radialCase(HemisphericalShifted(), std::false_type());
      return true;
    case Profile::CURVED:
      radialCase(Curved(), std::false_type());
      return true;
    case Profile::CURVEDSHIFTED:
      radialCase(CurvedShifted(), std::false_type());
      return true;
    case Profile::INVSPHERICAL:
      radialCase(Spherical(), std::true_type());
      return true;
    case Profile::INVSPHERICALSHIFTED:
      radialCase(SphericalShifted(), std::true_type());
      return true;
    case Profile::INVHEMISPHERICAL:
      radialCase(Hemispherical(), std::true_type());
      return true;
    case Profile::INVHEMISPHERICALSHIFTED:
      radialCase(HemisphericalShifted(), std::true_type());
      return true;
    case Profile::INVCURVED:
      radialCase(Curved(), std::true_type());
      return true;
    case Profile::INVCURVEDSHIFTED:
      radialCase(CurvedShifted(), std::true_type());
      return true;
    default:
      return false;
  }
}

}  // namespace ormgradient23::batch::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif
