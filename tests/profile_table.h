// The eighteen profiles side by side with their references, and bit-level comparison helpers
// that print hex floats, so a failure says exactly which bits differ.
#ifndef ORMGRADIENT23_TESTS_PROFILE_TABLE_H
#define ORMGRADIENT23_TESTS_PROFILE_TABLE_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "gradient_profiles.h"
#include "reference.h"

// Both function pointers share one signature, so matchesReference can call them with the same x
// and y. The radial flag is true in the twelve rows whose reference is a radialProfile instance
// and false in the other six.
struct ProfileCase {
  const char* name;
  GradientFunc library;
  GradientFunc reference;
  bool radial;
};

// Rows are initialised by position, so the columns must keep the order of the struct's fields. In
// the radial rows the template's bool selects inversion: false yields the cosine c inside the
// shape, true yields 1 - c.
inline const ProfileCase kProfiles[] = {
    {"LINEAR", LINEAR, reference::linear, false},
    {"LINEARSHIFTED", LINEARSHIFTED, reference::linearShifted, false},
    {"CYLINDER", CYLINDER, reference::cylinder, false},
    {"CYLINDERSHIFTED", CYLINDERSHIFTED, reference::cylinderShifted, false},
    {"INVCYLINDER", INVCYLINDER, reference::invCylinder, false},
    {"INVCYLINDERSHIFTED", INVCYLINDERSHIFTED, reference::invCylinderShifted, false},
    {"SPHERICAL", SPHERICAL, reference::radialProfile<reference::sphericalUV, false>, true},
    {"SPHERICALSHIFTED", SPHERICALSHIFTED,
     reference::radialProfile<reference::sphericalShiftedUV, false>, true},
    {"INVSPHERICAL", INVSPHERICAL, reference::radialProfile<reference::sphericalUV, true>, true},
    {"INVSPHERICALSHIFTED", INVSPHERICALSHIFTED,
     reference::radialProfile<reference::sphericalShiftedUV, true>, true},
    {"HEMISPHERICAL", HEMISPHERICAL, reference::radialProfile<reference::hemisphericalUV, false>,
     true},
    {"HEMISPHERICALSHIFTED", HEMISPHERICALSHIFTED,
     reference::radialProfile<reference::hemisphericalShiftedUV, false>, true},
    {"INVHEMISPHERICAL", INVHEMISPHERICAL,
     reference::radialProfile<reference::hemisphericalUV, true>, true},
    {"INVHEMISPHERICALSHIFTED", INVHEMISPHERICALSHIFTED,
     reference::radialProfile<reference::hemisphericalShiftedUV, true>, true},
    {"CURVED", CURVED, reference::radialProfile<reference::curvedUV, false>, true},
    {"CURVEDSHIFTED", CURVEDSHIFTED, reference::radialProfile<reference::curvedShiftedUV, false>,
     true},
    {"INVCURVED", INVCURVED, reference::radialProfile<reference::curvedUV, true>, true},
    {"INVCURVEDSHIFTED", INVCURVEDSHIFTED,
     reference::radialProfile<reference::curvedShiftedUV, true>, true},
};

// Copying the bytes keeps the sign of zero and the payload of a NaN, and avoids the aliasing rules
// that a pointer cast would break. For example, -0.0 becomes 0x8000000000000000 while 0.0 becomes
// 0.
inline std::uint64_t bitsOf(double d) {
  std::uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

// Any 32-bit pattern is accepted, including those of NaNs, infinities and subnormals; 0x3f800000
// gives 1.0f.
inline float floatFromBits(std::uint32_t b) {
  float f;
  std::memcpy(&f, &b, sizeof f);
  return f;
}

// Any NaN equals any NaN; otherwise the bit patterns must agree, so 0.0 and -0.0 differ.
inline bool sameBits(double a, double b) {
  // NaNs need their own test because two of them may differ in sign or payload.
  return (std::isnan(a) && std::isnan(b)) || bitsOf(a) == bitsOf(b);
}

// The longest finite result, such as -0x1.fffffffffffffp+1023, takes 24 characters, so 64 bytes
// suffice. Float arguments widen to double exactly.
inline std::string hex(double d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", d);
  return buf;
}

// There is no tolerance: one differing bit is a failure.
inline ::testing::AssertionResult matchesReference(const ProfileCase& p, float x, float y) {
  const double got = p.library(x, y);
  const double want = p.reference(x, y);
  if (sameBits(got, want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << p.name << "(" << hex(x) << ", " << hex(y)
                                       << ") = " << hex(got) << ", reference " << hex(want);
}

// Runs a set of points through every profile and reports at most a few mismatches of each.
template <typename Points>
void expectAllMatchReference(const Points& points) {
  for (const ProfileCase& p : kProfiles) {
    int failures = 0;
    for (const auto& [x, y] : points) {
      const ::testing::AssertionResult r = matchesReference(p, x, y);
      // The count rises only on a mismatch and goes on past five, so seven mismatches print five
      // messages and the check after the loop reports 7.
      if (!r && ++failures <= 5) ADD_FAILURE() << r.message();
    }
    EXPECT_EQ(failures, 0) << p.name;
  }
}

#endif
