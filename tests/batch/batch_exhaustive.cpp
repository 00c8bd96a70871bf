// The batch path on every target this CPU runs against the scalar exports, bit for bit: every one
// of the 2^32 floats through the six axial profiles (on the grid, as its first row and the copy of
// it), and 2^30 points through each of the twelve radial profiles (1024 grids of 1024 by 1024),
// both through the call on points and through the grid. The exports themselves are held to the
// independent reference elsewhere.
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "batch_samples.h"
#include "evaluate.h"
#include "exhaustive.h"
#include "targets.h"

namespace {

using ormgradient23::batch::Target;

std::vector<const Target*> runnableTargets() {
  std::vector<const Target*> targets;
  const auto list = ormgradient23::batch::compiledTargets();
  for (std::size_t i = 0; i < list.count; ++i) {
    const Target& t = list.begin[i];
    const bool runs = ormgradient23::batch::runsOnThisCpu(t);
    std::printf("target %s: %s\n", t.name, runs ? "checked" : "not run by this CPU, left out");
    if (runs) targets.push_back(&t);
  }
  return targets;
}

void compare(Exhaustive& run, const Target& t, const BatchProfile& p, const char* path,
             const float* x, const float* y, const std::vector<double>& got,
             const std::vector<double>& expected) {
  for (std::size_t i = 0; i < got.size(); ++i)
    if (!sameBits(got[i], expected[i]))
      run.mismatch("%s on %s, %s: (%a, %a) gave %a, the export %a\n", p.name, t.name, path, x[i],
                   y[i], got[i], expected[i]);
}

// One grid coordinate of chunk c: the special floats first, then values of [-0.5, 1.5], values of
// every magnitude, and any bit pattern.
std::vector<float> gridCoordinates(std::uint64_t seed, std::size_t count) {
  std::vector<float> v(kSampleFloats.begin(), kSampleFloats.end());
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<float> square(-0.5f, 1.5f);
  std::uniform_real_distribution<float> exponent(-150.0f, 128.0f);
  std::uniform_int_distribution<std::uint32_t> bits;
  while (v.size() < count) {
    const std::size_t kind = v.size() % 16;
    if (kind == 0)
      v.push_back(floatFromBits(bits(random)));
    else if (kind == 1)
      v.push_back(std::exp2(exponent(random)));
    else
      v.push_back(square(random));
  }
  return v;
}

}  // namespace

int main() {
  const std::vector<const Target*> targets = runnableTargets();
  Exhaustive run("batch_exhaustive", "batch values checked");

  // Axial: chunk c is the floats whose top 12 bits are c.
  constexpr std::uint64_t kAxialChunkBits = 20;
  constexpr std::uint64_t kAxialChunks = std::uint64_t{1} << (32 - kAxialChunkBits);
  // Radial: chunk c is a grid of 1024 by 1024 coordinates.
  constexpr std::size_t kSide = 1024;
  constexpr std::uint64_t kRadialChunks = 1024;

  const auto check = [&](std::uint64_t chunk) {
    std::vector<float> x, y;
    std::vector<double> expected, got;
    std::uint64_t checked = 0;
    if (chunk < kAxialChunks) {
      const std::size_t n = std::size_t{1} << kAxialChunkBits;
      for (std::size_t i = 0; i < n; ++i)
        x.push_back(floatFromBits(static_cast<std::uint32_t>(chunk << kAxialChunkBits | i)));
      y.assign(n, 0.5f);
      // The grid's rows, the first computed and the second its copy; an axial profile ignores y.
      const float rows[] = {0.5f, -3.0f};
      for (const BatchProfile& p : kBatchProfiles) {
        if (p.kind == GradientKind::radial) continue;
        expected.resize(n);
        for (std::size_t i = 0; i < n; ++i) expected[i] = p.scalar(x[i], y[i]);
        for (const Target* t : targets) {
          got.assign(n, 0.0);
          ormgradient23::batch::evaluate(*t, p.gradient, p.shifted, x.data(), y.data(), got.data(),
                                         n);
          compare(run, *t, p, "points", x.data(), y.data(), got, expected);
          checked += n;
          got.assign(2 * n, 0.0);
          ormgradient23::batch::evaluateGrid(*t, p.gradient, p.shifted, x.data(), n, rows, 2,
                                             got.data());
          for (std::size_t j = 0; j < 2; ++j) {
            const std::vector<double> row(got.begin() + j * n, got.begin() + (j + 1) * n);
            const std::vector<float> ys(n, rows[j]);
            compare(run, *t, p, "grid", x.data(), ys.data(), row, expected);
          }
          checked += 2 * n;
        }
      }
    } else {
      const std::uint64_t c = chunk - kAxialChunks;
      const std::vector<float> xs = gridCoordinates(2 * c + 1, kSide);
      const std::vector<float> ys = gridCoordinates(2 * c + 2, kSide);
      for (std::size_t j = 0; j < kSide; ++j) {
        for (std::size_t i = 0; i < kSide; ++i) {
          x.push_back(xs[i]);
          y.push_back(ys[j]);
        }
      }
      for (const BatchProfile& p : kBatchProfiles) {
        if (p.kind != GradientKind::radial) continue;
        expected.resize(x.size());
        for (std::size_t i = 0; i < x.size(); ++i) expected[i] = p.scalar(x[i], y[i]);
        for (const Target* t : targets) {
          got.assign(x.size(), 0.0);
          ormgradient23::batch::evaluate(*t, p.gradient, p.shifted, x.data(), y.data(), got.data(),
                                         x.size());
          compare(run, *t, p, "points", x.data(), y.data(), got, expected);
          got.assign(x.size(), 0.0);
          ormgradient23::batch::evaluateGrid(*t, p.gradient, p.shifted, xs.data(), kSide, ys.data(),
                                             kSide, got.data());
          compare(run, *t, p, "grid", x.data(), y.data(), got, expected);
          checked += 2 * x.size();
        }
      }
    }
    run.checked(checked);
  };
  return run.run(kAxialChunks + kRadialChunks, check);
}
