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
#include <limits>
#include <type_traits>

#include "gradient_profiles.h"
#include "kernel.h"
#include "lane_tables.h"
#include "profiles.h"
#include "strict_float.h"
#include "targets.h"
#include "trig.h"
#include "value_types.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kernels.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

#include "radial-inl.h"
#include "vectors-inl.h"

// The shared formulas for this target, under its compiler attributes; the headers they include
// are all included above.
HWY_BEFORE_NAMESPACE();
#include "axial_formulas.h"
#include "kernel_formulas.h"

namespace ormgradient23::batch::HWY_NAMESPACE {

namespace {

namespace axial = profiles::axial::HWY_NAMESPACE;
namespace trig = math::HWY_NAMESPACE;

#if !defined(ORMGRADIENT23_BATCH_WASM_FLOAT64)
static_assert(HWY_HAVE_FLOAT64, "the kernels need double lanes");
#endif

// The library's own sine and cosine have the fast paths vectorised here; built on the C
// library's, the exports are matched by calling them for every lane that needs a sine or cosine.
#if ORMGRADIENT23_SYSTEM_TRIG
constexpr bool kOwnTrig = false;
#else
constexpr bool kOwnTrig = true;
#endif

// Lanes that take the export's value are given y NaN: every operation of the evaluation then gives
// NaN, the rounding test fails, and nothing else need say which lanes they are.
HWY_INLINE Doubles notEvaluated() {
  return broadcast<Dd>(std::numeric_limits<double>::quiet_NaN());
}

// ---------------------------------------------------------------------------------------------
// Table rows into lanes.

// The first four doubles of each lane's row, one vector each.
struct FourDoubles {
  Doubles first, second, third, fourth;
};

// With four or eight lanes, each row's four doubles in one load, and the loads transposed; with
// one or two, each row's pairs in two loads, interleaved.
HWY_INLINE FourDoubles firstFourOf(const double* const* rows) {
  const Dd d;
#if HWY_TARGET == HWY_AVX3
  // Rows k and k + 2 in each of four vectors, so that within each 128-bit block the interleaves
  // pair a row with the next, and the block shuffles then put row k in lane k.
  const auto twoRows = [&](std::size_t k) {
    return _mm512_insertf64x4(_mm512_castpd256_pd512(_mm256_loadu_pd(rows[k])),
                              _mm256_loadu_pd(rows[k + 2]), 1);
  };
  const __m512d rows02 = twoRows(0), rows13 = twoRows(1), rows46 = twoRows(4), rows57 = twoRows(5);
  const __m512d even0123 = _mm512_unpacklo_pd(rows02, rows13);
  const __m512d even4567 = _mm512_unpacklo_pd(rows46, rows57);
  const __m512d odd0123 = _mm512_unpackhi_pd(rows02, rows13);
  const __m512d odd4567 = _mm512_unpackhi_pd(rows46, rows57);
  constexpr int kLowBlocks = _MM_SHUFFLE(2, 0, 2, 0);
  constexpr int kHighBlocks = _MM_SHUFFLE(3, 1, 3, 1);
  return {{hn::Vec<Dd>{_mm512_shuffle_f64x2(even0123, even4567, kLowBlocks)}},
          {hn::Vec<Dd>{_mm512_shuffle_f64x2(odd0123, odd4567, kLowBlocks)}},
          {hn::Vec<Dd>{_mm512_shuffle_f64x2(even0123, even4567, kHighBlocks)}},
          {hn::Vec<Dd>{_mm512_shuffle_f64x2(odd0123, odd4567, kHighBlocks)}}};
#elif HWY_TARGET == HWY_AVX2
  // Within each block the interleaves pair a row with the next; the halves then gather the
  // first two doubles' blocks and the last two's.
  const hn::Vec<Dd> r0 = hn::LoadU(d, rows[0]), r1 = hn::LoadU(d, rows[1]),
                    r2 = hn::LoadU(d, rows[2]), r3 = hn::LoadU(d, rows[3]);
  const hn::Vec<Dd> even01 = hn::InterleaveLower(d, r0, r1);
  const hn::Vec<Dd> even23 = hn::InterleaveLower(d, r2, r3);
  const hn::Vec<Dd> odd01 = hn::InterleaveUpper(d, r0, r1);
  const hn::Vec<Dd> odd23 = hn::InterleaveUpper(d, r2, r3);
  return {{hn::ConcatLowerLower(d, even23, even01)},
          {hn::ConcatLowerLower(d, odd23, odd01)},
          {hn::ConcatUpperUpper(d, even23, even01)},
          {hn::ConcatUpperUpper(d, odd23, odd01)}};
#elif HWY_TARGET == HWY_SCALAR
  return {{hn::LoadU(d, rows[0])},
          {hn::LoadU(d, rows[0] + 1)},
          {hn::LoadU(d, rows[0] + 2)},
          {hn::LoadU(d, rows[0] + 3)}};
#else
  static_assert(kLaneCount == 2, "a transpose for this many lanes");
  const hn::Vec<Dd> front0 = hn::LoadU(d, rows[0]), front1 = hn::LoadU(d, rows[1]);
  const hn::Vec<Dd> back0 = hn::LoadU(d, rows[0] + 2), back1 = hn::LoadU(d, rows[1] + 2);
  return {{hn::InterleaveLower(d, front0, front1)},
          {hn::InterleaveUpper(d, front0, front1)},
          {hn::InterleaveLower(d, back0, back1)},
          {hn::InterleaveUpper(d, back0, back1)}};
#endif
}

// ---------------------------------------------------------------------------------------------
// The cosine near its grid, for the radial profiles.

// A row of kCosineGrid for each lane, under the member names that evaluateNearGrid reads.
struct GridPoint {
  Doubles cosHead, cosTail, sinHead, sinTail, cos, sin, bound, minusHalfCos;
};

using ormgradient23::math::CosineGridPoint;
static_assert(offsetof(CosineGridPoint, cosHead) == 0 && offsetof(CosineGridPoint, cosTail) == 8 &&
                  offsetof(CosineGridPoint, sinHead) == 16 &&
                  offsetof(CosineGridPoint, sinTail) == 24 && offsetof(GridHeads, cosHead) == 0 &&
                  offsetof(GridHeads, cosTail) == 8 && offsetof(GridHeads, sinHead) == 16 &&
                  offsetof(GridHeads, sinTail) == 24,
              "the fields in the order loaded below");

// The rows of the grid points whose index is in the low 32 bits of shifted[0, kLaneCount), as the
// scalar path takes them.
HWY_INLINE GridPoint gridPoints(const std::uint64_t* shifted) {
  const double* rows[kLaneCount];
  for (std::size_t k = 0; k < kLaneCount; ++k) {
    const std::uint32_t index = static_cast<std::uint32_t>(shifted[k]);
#if HWY_TARGET == HWY_WASM
    rows[k] = &ormgradient23::math::kCosineGrid[index].cosHead;
#else
    rows[k] = &kGridHeads.row[index].cosHead;
#endif
  }
  const FourDoubles f = firstFourOf(rows);
  // The row's other four values are these operations' results, which the table holds so that the
  // scalar path need not wait for them; across lanes, where throughput counts, the four
  // operations take less time than the loads and shuffles that would bring them.
  const Doubles cos = f.first + f.second;
  const Doubles sin = f.third + f.fourth;
  const Doubles bound =
      f.first * ormgradient23::math::kGridRelativeError + ormgradient23::math::kGridAbsoluteError;
  return {f.first, f.second, f.third, f.fourth, cos, sin, bound, cos * -0.5};
}

// The library's cosine below the grid's limit, as cosineOfNonNegative takes it inline: the
// nearest grid point and y = a - g in the first pass, the evaluation and the rounding test in the
// second. An angle beyond the grid, or NaN, takes the grid's first point, so that every index is
// in the table, and y NaN.
struct GridCosine {
  struct Arguments {
    alignas(64) double y[kChunk];
    alignas(64) std::uint64_t shifted[kChunk];  // g's row in the low 32 bits
  };

  static HWY_INLINE void prepare(Doubles a, Arguments& args, std::size_t i) {
    const DoubleMask onGrid = a < ormgradient23::math::kCosineInlineLimit;
    const trig::NearestGridPointOf<Doubles> g =
        trig::nearestGridPoint(Doubles{hn::IfThenElseZero(onGrid.m, a.v)});
    hn::Store(select(onGrid, g.y, notEvaluated()).v, Dd(), args.y + i);
    hn::Store(hn::BitCast(Du(), g.shifted.v), Du(), args.shifted + i);
  }

  static HWY_INLINE FinalLanes value(const Arguments& args, std::size_t i) {
    const trig::RoundedEndsOf<Doubles> ends = trig::roundedEnds(
        trig::evaluateNearGrid(Doubles{hn::Load(Dd(), args.y + i)}, gridPoints(args.shifted + i)));
    return {ends.below, ends.below == ends.above};
  }
};

// Built on the C library's trig: every lane inside takes the export's value.
struct ExportCosine {
  struct Arguments {};

  static HWY_INLINE void prepare(Doubles, Arguments&, std::size_t) {}

  static HWY_INLINE FinalLanes value(const Arguments&, std::size_t) {
    return {broadcast<Dd>(0.0), DoubleMask{hn::FirstN(Dd(), 0)}};
  }
};

using RadialCosine = std::conditional_t<kOwnTrig, GridCosine, ExportCosine>;

// ---------------------------------------------------------------------------------------------
// The sine's moderate reduction and its evaluation from steps of pi/1024, for the axial profiles.

static_assert(offsetof(StepPair, aHead) == 0 && offsetof(StepPair, aTail) == 8 &&
                  offsetof(StepPair, bHead) == 16 && offsetof(StepPair, bTail) == 24,
              "the fields in the order loaded below");

// The sine of a chunk of angles in two passes, as the radial profiles' cosine: the moderate
// reduction in the first, the table's entries, the evaluation and the rounding test in the second.
// The lanes outside the moderate reduction's range, tiny, large or not finite, take y NaN.

// takesModerateReduction on each lane's bits.
HWY_INLINE DoubleMask takesModerateReduction(Doubles angle) {
  const Du du;
  const hn::Vec<Du> magnitude =
      hn::And(hn::BitCast(du, angle.v), hn::Set(du, ~ormgradient23::math::kSignBit));
  constexpr std::uint64_t kFirst = ormgradient23::math::kSineTinyBits + 1;
  constexpr std::uint64_t kCount = ormgradient23::math::kModerateLimitBits - kFirst;
  return {
      hn::RebindMask(Dd(), hn::Lt(hn::Sub(magnitude, hn::Set(du, kFirst)), hn::Set(du, kCount)))};
}

#if HWY_TARGET == HWY_WASM
// The WebAssembly module is shipped whole, and kStepPairs would add 64 KB to its 250: there each
// lane takes stepEntries itself, as the library's sine does, and the entries from kSineSteps.
static_assert(offsetof(math::SineStep, head) == 0 && offsetof(math::SineStep, tail) == 8,
              "a step's head and tail, loaded together");

struct SineArguments {
  alignas(64) double hi[kChunk];
  alignas(64) double lo[kChunk];
  alignas(64) double y[kChunk];
  const double* a[kChunk];
  const double* b[kChunk];
};

HWY_INLINE void prepareSine(Doubles angle, SineArguments& args, std::size_t i) {
  const trig::ReducedOf<Doubles> r = trig::reduceModerateOf(absolute(angle));
  hn::Store(r.hi.v, Dd(), args.hi + i);
  hn::Store(r.lo.v, Dd(), args.lo + i);
  hn::Store(select(takesModerateReduction(angle), r.y, notEvaluated()).v, Dd(), args.y + i);
  std::uint64_t stepBits[kLaneCount];
  std::uint64_t angleBits[kLaneCount];
  hn::StoreU(hn::BitCast(Du(), r.shifted.v), Du(), stepBits);
  hn::StoreU(hn::BitCast(Du(), angle.v), Du(), angleBits);
  for (std::size_t k = 0; k < kLaneCount; ++k) {
    const math::StepEntries e = math::stepEntries(static_cast<unsigned>(stepBits[k]),
                                                  static_cast<unsigned>(angleBits[k] >> 63));
    args.a[i + k] = &e.a->head;
    args.b[i + k] = &e.b->head;
  }
}

// sin(angle) for the lanes from i.
HWY_INLINE FinalLanes sine(const SineArguments& args, std::size_t i) {
  static_assert(kLaneCount == 2, "a step's pair of doubles for each of two lanes");
  const Dd d;
  const hn::Vec<Dd> a0 = hn::LoadU(d, args.a[i]), a1 = hn::LoadU(d, args.a[i + 1]);
  const hn::Vec<Dd> b0 = hn::LoadU(d, args.b[i]), b1 = hn::LoadU(d, args.b[i + 1]);
  const trig::StepValuesOf<Doubles> t{{hn::InterleaveLower(d, a0, a1)},
                                      {hn::InterleaveUpper(d, a0, a1)},
                                      {hn::InterleaveLower(d, b0, b1)},
                                      {hn::InterleaveUpper(d, b0, b1)}};
  const trig::RoundedEndsOf<Doubles> ends = trig::roundedEnds(
      trig::evaluateSteps(t, Doubles{hn::Load(d, args.hi + i)}, Doubles{hn::Load(d, args.lo + i)},
                          Doubles{hn::Load(d, args.y + i)}));
  return {ends.below, ends.below == ends.above};
}
#else
// kStepPairs holds the entries of a positive argument. A negative argument's are their negations
// (the second half of kSineSteps, which the library's sine takes), and negating every entry
// negates every operation of evaluateSteps and swaps the two ends of its rounding test, which
// then passes or fails alike: so the sine of -x is that of x with its sign turned.
static_assert(offsetof(StepPair, aHead) == 0 && offsetof(StepPair, aTail) == 8 &&
                  offsetof(StepPair, bHead) == 16 && offsetof(StepPair, bTail) == 24,
              "the fields in the order loaded below");

struct SineArguments {
  alignas(64) double hi[kChunk];
  alignas(64) double lo[kChunk];
  alignas(64) double y[kChunk];
  alignas(64) std::uint64_t shifted[kChunk];  // the step in the low bits
  alignas(64) double angle[kChunk];           // for its sign
};

HWY_INLINE void prepareSine(Doubles angle, SineArguments& args, std::size_t i) {
  const trig::ReducedOf<Doubles> r = trig::reduceModerateOf(absolute(angle));
  hn::Store(r.hi.v, Dd(), args.hi + i);
  hn::Store(r.lo.v, Dd(), args.lo + i);
  hn::Store(select(takesModerateReduction(angle), r.y, notEvaluated()).v, Dd(), args.y + i);
  hn::Store(hn::BitCast(Du(), r.shifted.v), Du(), args.shifted + i);
  hn::Store(angle.v, Dd(), args.angle + i);
}

// sin(angle) for the lanes from i.
HWY_INLINE FinalLanes sine(const SineArguments& args, std::size_t i) {
  const double* rows[kLaneCount];
  for (std::size_t k = 0; k < kLaneCount; ++k)
    rows[k] = &kStepPairs.row[args.shifted[i + k] % kStepsPerTurn].aHead;
  const FourDoubles f = firstFourOf(rows);
  const trig::StepValuesOf<Doubles> t{f.first, f.second, f.third, f.fourth};
  const trig::RoundedEndsOf<Doubles> ends = trig::roundedEnds(trig::evaluateSteps(
      t, Doubles{hn::Load(Dd(), args.hi + i)}, Doubles{hn::Load(Dd(), args.lo + i)},
      Doubles{hn::Load(Dd(), args.y + i)}));
  const hn::Vec<Dd> sign = hn::And(hn::Load(Dd(), args.angle + i), hn::Set(Dd(), -0.0));
  return {{hn::Xor(ends.below.v, sign)}, ends.below == ends.above};
}
#endif

template <bool kShifted, bool kInverted, class Fallback>
HWY_INLINE void sineValues(const float* x, std::size_t n, double* out, const Fallback& fallback) {
  // Padding lanes take the fast path.
  constexpr float moderatePadding = 0.5f;
  SineArguments args;
  for (std::size_t c = 0; c < n; c += kChunk) {
    const std::size_t m = std::min(kChunk, n - c);
    forEachVector(m, [&](std::size_t i, std::size_t count) {
      Floats t = loadFloats(x + c + i, count, moderatePadding);
      if constexpr (kShifted) t = axial::axialShift(t);
      const Doubles widened = widen(t);
      prepareSine(kInverted ? axial::invCylinderAngle(widened) : axial::cylinderAngle(widened),
                  args, i);
    });
    forEachVector(m, [&](std::size_t i, std::size_t count) {
      const FinalLanes s = sine(args, i);
      Doubles value = s.value;
      if constexpr (kInverted) value = axial::invCylinderValue(value);
      store(value, bitsOf(s.final), out + c + i, count,
            [&](std::size_t k) { return fallback(c + i + k); });
    });
  }
}

// Built on the C library's trig: every lane takes the export's value.
template <class Fallback>
HWY_INLINE void exportValues(std::size_t n, double* out, const Fallback& fallback) {
  for (std::size_t i = 0; i < n; ++i) out[i] = fallback(i);
}

template <bool kShifted>
HWY_INLINE void linearValues(const float* x, std::size_t n, double* out) {
  forEachVector(n, [&](std::size_t i, std::size_t count) {
    Floats t = loadFloats(x + i, count, 0.0f);
    if constexpr (kShifted) t = axial::axialShift(t);
    store(widen(t), out + i, count);
  });
}

template <class Fallback>
HWY_FLATTEN void axialValues(Profile profile, const float* x, std::size_t n, double* out,
                             const Fallback& fallback) {
  switch (profile) {
    case Profile::LINEAR:
      return linearValues<false>(x, n, out);
    case Profile::LINEARSHIFTED:
      return linearValues<true>(x, n, out);
    default:
      break;
  }
  if constexpr (!kOwnTrig) return exportValues(n, out, fallback);
  switch (profile) {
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

}  // namespace

void evaluatePoints(Profile profile, GradientFunc scalar, const float* x, const float* y,
                    double* out, std::size_t n) {
  const bool radial = withRadialShape(profile, [&](auto shape, auto inverted) {
    radialPoints<decltype(shape), decltype(inverted)::value, RadialCosine>(scalar, x, y, out, n);
  });
  if (!radial) axialValues(profile, x, n, out, [&](std::size_t i) { return scalar(x[i], y[i]); });
}

// An axial profile's value does not depend on y: the first row, computed once, is every row.
void evaluateGrid(Profile profile, GradientFunc scalar, const float* xs, std::size_t width,
                  const float* ys, std::size_t height, double* out) {
  if (width == 0 || height == 0) return;
  const bool radial = withRadialShape(profile, [&](auto shape, auto inverted) {
    radialGrid<decltype(shape), decltype(inverted)::value, RadialCosine>(scalar, xs, width, ys,
                                                                         height, out);
  });
  if (radial) return;
  const float y = ys[0];
  axialValues(profile, xs, width, out, [&](std::size_t i) { return scalar(xs[i], y); });
  for (std::size_t j = 1; j < height; ++j)
    std::memcpy(out + j * width, out, width * sizeof(double));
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
