// The eighteen profiles under the batch library's names, the inputs the batch tests hold against
// the scalar exports, and the comparison that reports what differs: the target, the profile, the
// point in hex floats and both values.
#ifndef ORMGRADIENT23_TESTS_BATCH_SAMPLES_H
#define ORMGRADIENT23_TESTS_BATCH_SAMPLES_H

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bit_patterns.h"
#include "gradient_list.h"
#include "gradient_profiles.h"
#include "special_floats.h"

struct BatchProfile {
  const char* gradient;  // the name the batch call takes
  int shifted;
  const char* name;  // the export's name
  GradientFunc scalar;
  GradientKind kind;
};

#define ORMGRADIENT23_BATCH_TEST_PROFILES(NAME, KIND, INVERTED) \
  {#NAME, 0, #NAME, NAME, GradientKind::KIND},                  \
      {#NAME, 1, #NAME "SHIFTED", NAME##SHIFTED, GradientKind::KIND},
inline const BatchProfile kBatchProfiles[] = {
    ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_BATCH_TEST_PROFILES)};
#undef ORMGRADIENT23_BATCH_TEST_PROFILES

// The special floats, and more: values in and around the unit square, either side of where the
// sine's moderate reduction ends (x * 3.14159 at 2^17), and a tiny one.
inline const std::vector<float> kSampleFloats = [] {
  std::vector<float> floats(std::begin(kSpecialFloats), std::end(kSpecialFloats));
  floats.insert(floats.end(), {-1.0f, 0.25f, 0.75f, 1.5f, -0.5f, 2.0f, 41721.0f, 41722.0f, 1e-8f});
  return floats;
}();

// x values for the axial profiles: the special floats; the unit interval and around it; the
// moderate range up to where x * 3.14159 passes 2^17; magnitudes where the sine's argument is
// tiny; and any bit pattern at all, so NaN, the infinities and subnormals among them.
inline std::vector<float> axialSample(std::size_t count, std::uint64_t seed) {
  std::vector<float> xs(kSampleFloats);
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<float> unit(-1.5f, 2.5f);
  std::uniform_real_distribution<float> moderate(-42000.0f, 42000.0f);
  std::uniform_real_distribution<float> exponent(-40.0f, 20.0f);
  std::uniform_int_distribution<std::uint32_t> bits;
  while (xs.size() < count) {
    switch (xs.size() % 4) {
      case 0:
        xs.push_back(unit(random));
        break;
      case 1:
        xs.push_back(moderate(random));
        break;
      case 2:
        xs.push_back(std::exp2(exponent(random)) * (bits(random) & 1 ? 1.0f : -1.0f));
        break;
      default:
        xs.push_back(floatFromBits(bits(random)));
        break;
    }
  }
  return xs;
}

struct Points {
  std::vector<float> x;
  std::vector<float> y;
};

// Points for the radial profiles: every pair of special floats; points of [-0.5, 1.5]^2, inside
// and outside every shape and across its rim; points near the centres of the shapes; and any
// pair of bit patterns.
inline Points radialSample(std::size_t count, std::uint64_t seed) {
  Points p;
  for (float x : kSampleFloats) {
    for (float y : kSampleFloats) {
      p.x.push_back(x);
      p.y.push_back(y);
    }
  }
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<float> square(-0.5f, 1.5f);
  std::uniform_real_distribution<float> near(-1e-3f, 1e-3f);
  std::uniform_int_distribution<std::uint32_t> bits;
  const float centres[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
  while (p.x.size() < count) {
    switch (p.x.size() % 8) {
      case 0:
        p.x.push_back(centres[bits(random) % 5] + near(random));
        p.y.push_back(centres[bits(random) % 5] + near(random));
        break;
      case 1:
        p.x.push_back(floatFromBits(bits(random)));
        p.y.push_back(floatFromBits(bits(random)));
        break;
      default:
        p.x.push_back(square(random));
        p.y.push_back(square(random));
        break;
    }
  }
  return p;
}

// Counts the values that differ from the scalar export's, printing the first few.
class Mismatches {
 public:
  Mismatches(std::string target, const BatchProfile& profile)
      : target_(std::move(target)), profile_(profile) {}

  void check(float x, float y, double got) {
    const double expected = profile_.scalar(x, y);
    if (sameBits(got, expected)) return;
    if (count_++ < 10) {
      char line[256];
      std::snprintf(line, sizeof line, "%s on %s: (%a, %a) gave %a, the export %a\n", profile_.name,
                    target_.c_str(), x, y, got, expected);
      report_ += line;
    }
  }

  std::size_t count() const { return count_; }
  const std::string& report() const { return report_; }

 private:
  std::string target_;
  const BatchProfile& profile_;
  std::size_t count_ = 0;
  std::string report_;
};

#endif
