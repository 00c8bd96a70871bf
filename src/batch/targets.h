// The vector targets of the batch kernels: those this build compiled, which of them the CPU runs,
// and the widest of those, which the exported functions take. The tests take each in turn.
#ifndef ORMGRADIENT23_BATCH_TARGETS_H
#define ORMGRADIENT23_BATCH_TARGETS_H

#include <cstddef>
#include <cstdint>

#include "gradient_profiles.h"
#include "profiles.h"

namespace ormgradient23::batch {

// One target's kernels. scalar is the profile's own export, which lanes that need more than the
// vector path gives take. The arguments are checked: the arrays are there and do not overlap.
struct Kernels {
  void (*points)(Profile profile, GradientFunc scalar, const float* x, const float* y, double* out,
                 std::size_t n);
  void (*grid)(Profile profile, GradientFunc scalar, const float* xs, std::size_t width,
               const float* ys, std::size_t height, double* out);
};

struct Target {
  const char* name;   // Highway's name of the target
  std::int64_t bit;   // Highway's bit for it (HWY_AVX2 and so on)
  std::size_t lanes;  // doubles in one of its vectors
  Kernels kernels;
};

struct TargetList {
  const Target* begin;
  std::size_t count;
};

// Every target compiled into this build, the widest first (kernels.cpp).
TargetList compiledTargets() noexcept;

// Whether this CPU and its operating system run the target's instructions (cpu_features.cpp).
bool runsOnThisCpu(const Target& target) noexcept;

// The first of the compiled targets that this CPU runs; the portable one is always there.
const Target& widestTarget() noexcept;

}  // namespace ormgradient23::batch

#endif
