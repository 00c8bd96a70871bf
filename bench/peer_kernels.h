// The radial profiles' batch kernels with another cosine in place of the library's: SLEEF's
// vector cosines of 1 and 3.5 ulps, glibc's libmvec, and none at all (the angle itself, the floor
// of everything but the cosine). The arithmetic before the cosine, the two passes and the chunks
// are the library's own (src/batch/radial-inl.h), so that the difference is the cosine's. Built
// for the x86 targets that have such cosines, AVX-512 and AVX2.
#ifndef ORMGRADIENT23_BENCH_PEER_KERNELS_H
#define ORMGRADIENT23_BENCH_PEER_KERNELS_H

#include <cstddef>
#include <cstdint>

#include "gradient_profiles.h"
#include "profiles.h"

namespace ormgradient23::bench {

using ormgradient23::batch::Profile;

struct PeerCosine {
  const char* name;  // floor, sleef_u10, sleef_u35, libmvec
  // As the library's kernels: scalar is the export, which no lane of these takes.
  void (*points)(Profile profile, GradientFunc scalar, const float* x, const float* y, double* out,
                 std::size_t n);
  void (*grid)(Profile profile, GradientFunc scalar, const float* xs, std::size_t width,
               const float* ys, std::size_t height, double* out);
};

struct PeerTarget {
  const char* target;  // Highway's name, as in src/batch/targets.h
  const PeerCosine* cosines;
  std::size_t count;
};

struct PeerTargets {
  const PeerTarget* begin;
  std::size_t count;
};

// The targets compiled with peers, widest first.
PeerTargets peerTargets() noexcept;

}  // namespace ormgradient23::bench

#endif
