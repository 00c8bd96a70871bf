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

// What CPUID and XGETBV tell of an x86 CPU and its operating system: the highest leaf of CPUID,
// leaf 1's ECX, leaf 7's EBX, and the register state the operating system saves (XCR0).
struct X86CpuWords {
  std::uint32_t maxLeaf;
  std::uint32_t leaf1Ecx;
  std::uint32_t leaf7Ebx;
  std::uint64_t savedState;
};

// The x86 targets, as Highway's bits, that a CPU and operating system with these words run: the
// instruction sets that highway_config.h leaves in each target, and the registers they use saved.
// Leaf 7 counts only up to the highest leaf, and XCR0 only where leaf 1 reports OSXSAVE.
std::int64_t x86TargetsOf(const X86CpuWords& words) noexcept;

// This CPU's words; all 0 off x86.
X86CpuWords thisCpuWords() noexcept;

// Whether this CPU and its operating system run the target's instructions: on x86 the target is
// among x86TargetsOf(thisCpuWords()); elsewhere every compiled target is the build's baseline or
// the portable one.
bool runsOnThisCpu(const Target& target) noexcept;

// The first of the compiled targets that this CPU runs; the portable one is always there.
const Target& widestTarget() noexcept;

}  // namespace ormgradient23::batch

#endif
