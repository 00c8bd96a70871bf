#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "reference_assertions.h"
#include "special_floats.h"

namespace {

using Points = std::vector<std::pair<float, float>>;

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kQuietNaN = std::numeric_limits<float>::quiet_NaN();
const float kSignallingNaN = std::numeric_limits<float>::signaling_NaN();

// Values the profiles are known to take exactly.
struct ExactCase {
  GradientFunc f;
  const char* name;
  float x, y;
  double expected;
};

const ExactCase kExactCases[] = {
    // LINEAR passes x through untouched, clamping nothing.
    {LINEAR, "LINEAR", 0.25f, 7.0f, 0.25},
    {LINEAR, "LINEAR", 2.0f, 0.0f, 2.0},
    {LINEAR, "LINEAR", -3.5f, 0.0f, -3.5},
    {LINEAR, "LINEAR", kInf, 0.0f, HUGE_VAL},
    {LINEAR, "LINEAR", -kInf, 0.0f, -HUGE_VAL},
    // The shift curve: the knee maps to 0.5, 1 to the float nearest 0.99 (the second slope is
    // 0.7, not 5/7), and all negative inputs stay on the first segment.
    {LINEARSHIFTED, "LINEARSHIFTED", 0.3f, 0.0f, 0.5},
    {LINEARSHIFTED, "LINEARSHIFTED", 1.0f, 0.0f, static_cast<double>(0.99f)},
    {LINEARSHIFTED, "LINEARSHIFTED", -1.0f, 0.0f, static_cast<double>(-1.6666666f)},
    {LINEARSHIFTED, "LINEARSHIFTED", 0.0f, 0.0f, 0.0},
    {LINEARSHIFTED, "LINEARSHIFTED", kInf, 0.0f, HUGE_VAL},
    {LINEARSHIFTED, "LINEARSHIFTED", -kInf, 0.0f, -HUGE_VAL},
    {CYLINDER, "CYLINDER", 0.0f, 0.0f, 0.0},
    // Centres of the radial shapes.
    {SPHERICAL, "SPHERICAL", 0.5f, 0.5f, 1.0},
    {INVSPHERICAL, "INVSPHERICAL", 0.5f, 0.5f, 0.0},
    {SPHERICALSHIFTED, "SPHERICALSHIFTED", 0.25f, 0.75f, 1.0},
    {HEMISPHERICAL, "HEMISPHERICAL", 0.5f, 0.0f, 1.0},
    {HEMISPHERICALSHIFTED, "HEMISPHERICALSHIFTED", 0.0f, 0.0f, 1.0},
    {CURVEDSHIFTED, "CURVEDSHIFTED", 0.25f, 0.0f, 1.0},
    // A distance of exactly 0.5 is outside.
    {SPHERICAL, "SPHERICAL", 0.0f, 0.5f, 0.0},
    {SPHERICAL, "SPHERICAL", 1.0f, 0.5f, 0.0},
    {INVSPHERICAL, "INVSPHERICAL", 0.0f, 0.5f, 1.0},
    // Only the shifted curved shape has the low cut.
    {CURVEDSHIFTED, "CURVEDSHIFTED", 0.25f, -0.7f, 0.0},
    {INVCURVEDSHIFTED, "INVCURVEDSHIFTED", 0.25f, -0.7f, 1.0},
    // Infinite coordinates are far outside every shape.
    {SPHERICAL, "SPHERICAL", kInf, 0.5f, 0.0},
    {INVHEMISPHERICAL, "INVHEMISPHERICAL", 0.0f, -kInf, 1.0},
    {CURVED, "CURVED", -kInf, kInf, 0.0},
};

TEST(Profiles, TakeTheirExactValues) {
  for (const ExactCase& c : kExactCases) {
    const double got = c.f(c.x, c.y);
    EXPECT_TRUE(sameBits(got, c.expected))
        << c.name << "(" << hex(c.x) << ", " << hex(c.y) << ") = " << hex(got) << ", expected "
        << hex(c.expected);
  }
}

// Values that the rounded angle factors move away from the round numbers.
struct RangeCase {
  GradientFunc f;
  const char* name;
  float x, y;
  double low, high;  // exclusive
};

const RangeCase kRangeCases[] = {
    {CYLINDER, "CYLINDER", 1.0f, 0.0f, 2.6e-6, 2.7e-6},
    {INVCYLINDER, "INVCYLINDER", 0.0f, 0.0f, 1.0, 1.0 + 2.7e-6},
    {INVCYLINDER, "INVCYLINDER", 0.5f, 0.0f, 0.0, 1e-10},
    {CYLINDER, "CYLINDER", 1.5f, 0.0f, -1.0, -0.99999},
    {CYLINDER, "CYLINDER", 0.5f, 0.0f, 0.99999, 1.0},
    {CURVED, "CURVED", 0.25f, -0.7f, 0.41, 0.43},
    // Just inside the rim the plain value is about 1.3e-6, not 0.
    {SPHERICAL, "SPHERICAL", 0x1p-40f, 0.5f, 1.32e-6, 1.33e-6},
    {INVSPHERICAL, "INVSPHERICAL", 0x1p-40f, 0.5f, 1.0 - 1.33e-6, 1.0 - 1.32e-6},
};

TEST(Profiles, LieInTheirStatedRanges) {
  for (const RangeCase& c : kRangeCases) {
    const double got = c.f(c.x, c.y);
    EXPECT_TRUE(got > c.low && got < c.high)
        << c.name << "(" << c.x << ", " << c.y << ") = " << hex(got) << ", expected in (" << c.low
        << ", " << c.high << ")";
  }
}

TEST(Profiles, MatchTheReferenceOnTheSpecialFloatsCrossed) {
  Points points;
  for (float x : kSpecialFloats)
    for (float y : kSpecialFloats) points.emplace_back(x, y);
  expectAllMatchReference(points);
}

TEST(Profiles, GiveNaNExactlyWhenACoordinateTheyReadIsNaN) {
  for (const ProfileCase& p : kProfiles) {
    for (float x : kSpecialFloats) {
      for (float y : kSpecialFloats) {
        const bool expectNaN = expectsNaN(p, x, y);
        EXPECT_EQ(std::isnan(p.library(x, y)), expectNaN) << p.name << "(" << x << ", " << y << ")";
      }
    }
  }
}

TEST(Profiles, RadialValuesStayWithinZeroAndOneForFiniteInputs) {
  std::mt19937 rng(1);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (const ProfileCase& p : kProfiles) {
    if (!p.radial()) continue;
    for (int i = 0; i < 200000; ++i) {
      const float x = floatFromBits(bits(rng));
      const float y = floatFromBits(bits(rng));
      if (!std::isfinite(x) || !std::isfinite(y)) continue;
      const double v = p.library(x, y);
      ASSERT_TRUE(v >= 0.0 && v <= 1.0) << p.name << "(" << hex(x) << ", " << hex(y) << ") = " << v;
    }
  }
}

// Far outside its shape a radial profile gives 0, an inverted one 1: the value that the exhaustive
// check and the benchmarks take for a point that needs no cosine.
TEST(Profiles, RadialProfilesGiveTheirOutsideValueFarOutside) {
  for (const ProfileCase& p : kProfiles) {
    if (!p.radial()) continue;
    for (float x : {-kInf, -FLT_MAX, 1e4f, kInf})
      EXPECT_TRUE(sameBits(p.library(x, x), p.outside())) << p.name << "(" << x << ", " << x << ")";
  }
}

TEST(Profiles, AxialProfilesIgnoreY) {
  std::mt19937 rng(2);
  std::uniform_real_distribution<float> coordinate(-0.5f, 1.5f);
  for (const ProfileCase& p : kProfiles) {
    if (p.radial()) continue;
    for (int i = 0; i < 1000; ++i) {
      const float x = coordinate(rng);
      const double base = p.library(x, 0.0f);
      for (float y : kSpecialFloats) ASSERT_TRUE(sameBits(p.library(x, y), base)) << p.name;
    }
  }
}

TEST(Profiles, ShiftedLinearValuesAreSinglePrecisionNumbers) {
  std::mt19937 rng(3);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 1000000; ++i) {
    const double v = LINEARSHIFTED(floatFromBits(bits(rng)), 0.0f);
    ASSERT_TRUE(std::isnan(v) || static_cast<double>(static_cast<float>(v)) == v) << hex(v);
  }
}

// Points one unit in the last place apart around a coordinate, the other coordinate fixed.
void addNeighbourhood(Points& points, float centre, float other, bool alongX, int ulps) {
  float below = centre;
  float above = centre;
  for (int i = 0; i < ulps; ++i) {
    below = std::nextafter(below, -kInf);
    above = std::nextafter(above, kInf);
    for (float c : {below, above})
      points.push_back(alongX ? std::make_pair(c, other) : std::make_pair(other, c));
  }
  points.push_back(alongX ? std::make_pair(centre, other) : std::make_pair(other, centre));
}

TEST(Profiles, MatchTheReferenceWhereTheirBranchesMeet) {
  Points points;
  // The knee of the shift curve.
  addNeighbourhood(points, 0.3f, 0.0f, true, 4096);
  // The rim at distance 0.5 of each radial shape, along both axes.
  for (float rim : {0.0f, 1.0f}) {
    addNeighbourhood(points, rim, 0.5f, true, 4096);
    addNeighbourhood(points, rim, 0.5f, false, 4096);
  }
  // SPHERICAL's rim approached from inside at every scale: at 2^-54 from the edge the distance is
  // the double just below 0.5, at 2^-55 it rounds to 0.5.
  for (int k = 1; k <= 149; ++k) {
    const float offset = std::ldexp(1.0f, -k);
    points.emplace_back(offset, 0.5f);
    points.emplace_back(0.5f, offset);
  }
  addNeighbourhood(points, -0.5f, 0.0f, true, 4096);  // HEMISPHERICAL's rim
  addNeighbourhood(points, 1.0f, 0.0f, false, 4096);  // HEMISPHERICALSHIFTED's rim
  // The low cut of CURVEDSHIFTED, where y * 0.5 + 0.5 crosses 0.2. There v is a multiple of
  // 2^-25 and 0.2f an odd multiple of 2^-26, so v never equals the cut.
  addNeighbourhood(points, -0.6f, 0.25f, false, 4096);
  // The clamp limits of SPHERICALSHIFTED, x + 0.25 reaching 1 and y - 0.25 reaching 0, on the
  // axes through its centre (0.25, 0.75), where the clamped coordinate meets the disc's rim.
  addNeighbourhood(points, 0.75f, 0.75f, true, 4096);
  addNeighbourhood(points, 0.25f, 0.25f, false, 4096);
  expectAllMatchReference(points);
}

TEST(Profiles, MatchTheReferenceOnAGridOverTheUnitSquareAndBeyond) {
  Points points;
  constexpr int n = 257;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      points.emplace_back(static_cast<float>(-0.25 + 1.5 * i / (n - 1)),
                          static_cast<float>(-0.25 + 1.5 * j / (n - 1)));
  expectAllMatchReference(points);
}

TEST(Profiles, MatchTheReferenceOnRandomPoints) {
  std::mt19937 rng(4);
  std::uniform_real_distribution<float> near(-0.25f, 1.25f);
  std::uniform_int_distribution<std::uint32_t> bits;
  Points points;
  for (int i = 0; i < 500000; ++i) points.emplace_back(near(rng), near(rng));
  for (int i = 0; i < 500000; ++i)
    points.emplace_back(floatFromBits(bits(rng)), floatFromBits(bits(rng)));
  expectAllMatchReference(points);
}

}  // namespace
