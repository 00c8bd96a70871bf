// The native side of the module's per-call benchmark: each profile called through its pointer
// over the points that bench.js writes, timed as bench.js times the module's, so that both land
// in one table of one run.
//   per_call_native POINTS_FILE PASSES
// prints one line "NAME NANOSECONDS_PER_CALL" a profile, the median of five timings.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gradient_list.h"
#include "gradient_profiles.h"

namespace {

struct Profile {
  const char* name;
  GradientFunc f;
};

#define ORMGRADIENT23_PROFILES(NAME, KIND, INVERTED) \
  {#NAME, NAME}, {#NAME "SHIFTED", NAME##SHIFTED},
const Profile kProfiles[] = {ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_PROFILES)};
#undef ORMGRADIENT23_PROFILES

// Keeps the sums alive, so that no call is left out.
volatile double sink;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: per_call_native POINTS_FILE PASSES\n");
    return 2;
  }
  std::FILE* file = std::fopen(argv[1], "rb");
  if (file == nullptr) return 2;
  std::vector<float> coordinates;
  float pair[2];
  while (std::fread(pair, sizeof pair[0], 2, file) == 2)
    coordinates.insert(coordinates.end(), pair, pair + 2);
  std::fclose(file);
  const int passes = std::atoi(argv[2]);
  const std::size_t points = coordinates.size() / 2;

  for (const Profile& p : kProfiles) {
    std::vector<double> timings;
    for (int timing = 0; timing < 5; ++timing) {
      const auto start = std::chrono::steady_clock::now();
      double sum = 0;
      for (int pass = 0; pass < passes; ++pass)
        for (std::size_t i = 0; i < points; ++i)
          sum += p.f(coordinates[2 * i], coordinates[2 * i + 1]);
      const std::chrono::duration<double, std::nano> elapsed =
          std::chrono::steady_clock::now() - start;
      sink = sum;
      timings.push_back(elapsed.count() / (static_cast<double>(passes) * points));
    }
    std::sort(timings.begin(), timings.end());
    std::printf("%s %.3f\n", p.name, timings[timings.size() / 2]);
  }
  return 0;
}
