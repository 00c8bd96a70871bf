// The radial kernels with the peers' cosines, compiled for each Highway target as the library's
// kernels are (src/batch/kernels.cpp), and kept for AVX-512 and AVX2.

// How Highway's headers compile, before any of them.
#include "highway_config.h"
// Then the others.
#include <cstddef>

#include "gradient_profiles.h"
#include "peer_kernels.h"
#include "profiles.h"
#include "strict_float.h"
#include "trig.h"
#include "value_types.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "peer_kernels.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

#include "radial-inl.h"
#include "vectors-inl.h"

HWY_BEFORE_NAMESPACE();
namespace ormgradient23::batch::HWY_NAMESPACE {

#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX2
#define ORMGRADIENT23_BENCH_HAS_PEERS 1

// The peers' own declarations, in sleef.h and the vector ABI of glibc's cos, are for a build
// whose baseline has the instructions; here only this target's code has them.
#if HWY_TARGET == HWY_AVX3
using Raw = __m512d;
#define ORMGRADIENT23_BENCH_SLEEF(accuracy) Sleef_cosd8_##accuracy##avx512f
#define ORMGRADIENT23_BENCH_LIBMVEC _ZGVeN8v_cos
#else
using Raw = __m256d;
#define ORMGRADIENT23_BENCH_SLEEF(accuracy) Sleef_cosd4_##accuracy##avx2
#define ORMGRADIENT23_BENCH_LIBMVEC _ZGVdN4v_cos
#endif
extern "C" {
#if ORMGRADIENT23_BENCH_SLEEF_FOUND
Raw ORMGRADIENT23_BENCH_SLEEF(u10)(Raw);
Raw ORMGRADIENT23_BENCH_SLEEF(u35)(Raw);
#endif
#if ORMGRADIENT23_BENCH_LIBMVEC_FOUND
Raw ORMGRADIENT23_BENCH_LIBMVEC(Raw);
#endif
}

namespace {

// A cosine of the radial kernels (radial-inl.h) that takes the angle as it is and gives every
// lane its value.
template <Raw (*kCosine)(Raw)>
struct VectorCosine {
  struct Arguments {
    alignas(64) double a[kChunk];
  };
  static HWY_INLINE void prepare(Doubles a, Arguments& args, std::size_t i) {
    hn::Store(a.v, Dd(), args.a + i);
  }
  static HWY_INLINE FinalLanes value(const Arguments& args, std::size_t i) {
    return {{hn::Vec<Dd>{kCosine(hn::Load(Dd(), args.a + i).raw)}},
            DoubleMask{hn::FirstN(Dd(), kLaneCount)}};
  }
};

Raw angleItself(Raw a) {
  return a;
}

template <class Cosine>
void peerPoints(Profile profile, GradientFunc scalar, const float* x, const float* y, double* out,
                std::size_t n) {
  withRadialShape(profile, [&](auto shape, auto inverted) {
    radialPoints<decltype(shape), decltype(inverted)::value, Cosine>(scalar, x, y, out, n);
  });
}

template <class Cosine>
void peerGrid(Profile profile, GradientFunc scalar, const float* xs, std::size_t width,
              const float* ys, std::size_t height, double* out) {
  withRadialShape(profile, [&](auto shape, auto inverted) {
    radialGrid<decltype(shape), decltype(inverted)::value, Cosine>(scalar, xs, width, ys, height,
                                                                   out);
  });
}

template <Raw (*kCosine)(Raw)>
constexpr bench::PeerCosine peer(const char* name) {
  return {name, &peerPoints<VectorCosine<kCosine>>, &peerGrid<VectorCosine<kCosine>>};
}

}  // namespace

const bench::PeerCosine kPeerCosines[] = {
    peer<angleItself>("floor"),
#if ORMGRADIENT23_BENCH_SLEEF_FOUND
    peer<ORMGRADIENT23_BENCH_SLEEF(u10)>("sleef_u10"),
    peer<ORMGRADIENT23_BENCH_SLEEF(u35)>("sleef_u35"),
#endif
#if ORMGRADIENT23_BENCH_LIBMVEC_FOUND
    peer<ORMGRADIENT23_BENCH_LIBMVEC>("libmvec"),
#endif
};

#undef ORMGRADIENT23_BENCH_SLEEF
#undef ORMGRADIENT23_BENCH_LIBMVEC
#endif

}  // namespace ormgradient23::batch::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace ormgradient23::bench {

namespace {

#if HWY_TARGETS & (HWY_AVX3 | HWY_AVX2)
#define ORMGRADIENT23_BENCH_PEER_TARGET(NAME)            \
  {#NAME, ormgradient23::batch::N_##NAME::kPeerCosines,  \
   sizeof ormgradient23::batch::N_##NAME::kPeerCosines / \
       sizeof ormgradient23::batch::N_##NAME::kPeerCosines[0]},
const PeerTarget kPeerTargets[] = {
#if HWY_TARGETS & HWY_AVX3
    ORMGRADIENT23_BENCH_PEER_TARGET(AVX3)
#endif
#if HWY_TARGETS & HWY_AVX2
        ORMGRADIENT23_BENCH_PEER_TARGET(AVX2)
#endif
};
#undef ORMGRADIENT23_BENCH_PEER_TARGET

#endif

}  // namespace

PeerTargets peerTargets() noexcept {
#if HWY_TARGETS & (HWY_AVX3 | HWY_AVX2)
  return {kPeerTargets, sizeof kPeerTargets / sizeof kPeerTargets[0]};
#else
  return {nullptr, 0};
#endif
}

}  // namespace ormgradient23::bench
#endif
