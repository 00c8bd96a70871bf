// The eighteen profiles side by side with their references, and bit-level comparison, for the
// tests and the fuzzers alike.
#ifndef ORMGRADIENT23_TESTS_PROFILE_CASES_H
#define ORMGRADIENT23_TESTS_PROFILE_CASES_H

#include <cmath>
#include <cstdint>
#include <cstring>

#include "gradient_profiles.h"
#include "reference.h"

// What a profile reads: x alone, x through a sine, or both coordinates through the radial core.
enum class Kind { linear, sine, radial };

struct ProfileCase {
  const char* name;
  GradientFunc library;
  GradientFunc reference;
  Kind kind;
  bool shifted;
  bool radial() const { return kind == Kind::radial; }
};

inline const ProfileCase kProfiles[] = {
    {"LINEAR", LINEAR, reference::linear, Kind::linear, false},
    {"LINEARSHIFTED", LINEARSHIFTED, reference::linearShifted, Kind::linear, true},
    {"CYLINDER", CYLINDER, reference::cylinder, Kind::sine, false},
    {"CYLINDERSHIFTED", CYLINDERSHIFTED, reference::cylinderShifted, Kind::sine, true},
    {"INVCYLINDER", INVCYLINDER, reference::invCylinder, Kind::sine, false},
    {"INVCYLINDERSHIFTED", INVCYLINDERSHIFTED, reference::invCylinderShifted, Kind::sine, true},
    {"SPHERICAL", SPHERICAL, reference::radialProfile<reference::sphericalUV, false>, Kind::radial,
     false},
    {"SPHERICALSHIFTED", SPHERICALSHIFTED,
     reference::radialProfile<reference::sphericalShiftedUV, false>, Kind::radial, true},
    {"INVSPHERICAL", INVSPHERICAL, reference::radialProfile<reference::sphericalUV, true>,
     Kind::radial, false},
    {"INVSPHERICALSHIFTED", INVSPHERICALSHIFTED,
     reference::radialProfile<reference::sphericalShiftedUV, true>, Kind::radial, true},
    {"HEMISPHERICAL", HEMISPHERICAL, reference::radialProfile<reference::hemisphericalUV, false>,
     Kind::radial, false},
    {"HEMISPHERICALSHIFTED", HEMISPHERICALSHIFTED,
     reference::radialProfile<reference::hemisphericalShiftedUV, false>, Kind::radial, true},
    {"INVHEMISPHERICAL", INVHEMISPHERICAL,
     reference::radialProfile<reference::hemisphericalUV, true>, Kind::radial, false},
    {"INVHEMISPHERICALSHIFTED", INVHEMISPHERICALSHIFTED,
     reference::radialProfile<reference::hemisphericalShiftedUV, true>, Kind::radial, true},
    {"CURVED", CURVED, reference::radialProfile<reference::curvedUV, false>, Kind::radial, false},
    {"CURVEDSHIFTED", CURVEDSHIFTED, reference::radialProfile<reference::curvedShiftedUV, false>,
     Kind::radial, true},
    {"INVCURVED", INVCURVED, reference::radialProfile<reference::curvedUV, true>, Kind::radial,
     false},
    {"INVCURVEDSHIFTED", INVCURVEDSHIFTED,
     reference::radialProfile<reference::curvedShiftedUV, true>, Kind::radial, true},
};

inline std::uint64_t bitsOf(double d) {
  std::uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

inline float floatFromBits(std::uint32_t b) {
  float f;
  std::memcpy(&f, &b, sizeof f);
  return f;
}

// Any NaN equals any NaN; otherwise the bit patterns must agree, so 0.0 and -0.0 differ.
inline bool sameBits(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || bitsOf(a) == bitsOf(b);
}

// A profile gives NaN exactly when a coordinate it reads is NaN, or when the argument of its sine
// is infinite: an infinite x, or for the shifted ones any x below about -2.04e38, where the shift
// curve overflows to minus infinity.
inline bool expectsNaN(const ProfileCase& p, float x, float y) {
  if (std::isnan(x) || (p.radial() && std::isnan(y))) return true;
  const float sineArgument = p.shifted ? reference::axialShift(x) : x;
  return p.kind == Kind::sine && std::isinf(sineArgument);
}

#endif
