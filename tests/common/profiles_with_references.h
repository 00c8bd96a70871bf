// The eighteen profiles side by side with their references, for the tests and the fuzzers alike.
#ifndef ORMGRADIENT23_TESTS_PROFILES_WITH_REFERENCES_H
#define ORMGRADIENT23_TESTS_PROFILES_WITH_REFERENCES_H

#include <cmath>

#include "bit_patterns.h"
#include "gradient_list.h"
#include "gradient_profiles.h"
#include "reference.h"

struct ProfileCase {
  const char* name;
  GradientFunc library;
  GradientFunc reference;
  GradientKind kind;
  bool inverted;
  bool shifted;
  bool radial() const { return kind == GradientKind::radial; }
  // What a radial profile gives outside its shape, where it takes no cosine.
  double outside() const { return inverted ? 1.0 : 0.0; }
};

#define ORMGRADIENT23_PROFILE_CASE(NAME, FUNCTION, KIND, INVERTED, SHIFTED) \
  {NAME, FUNCTION, reference::FUNCTION, GradientKind::KIND, INVERTED, SHIFTED},
#define ORMGRADIENT23_PROFILE_CASES(NAME, KIND, INVERTED)        \
  ORMGRADIENT23_PROFILE_CASE(#NAME, NAME, KIND, INVERTED, false) \
  ORMGRADIENT23_PROFILE_CASE(#NAME "SHIFTED", NAME##SHIFTED, KIND, INVERTED, true)
inline const ProfileCase kProfiles[] = {ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_PROFILE_CASES)};
#undef ORMGRADIENT23_PROFILE_CASES
#undef ORMGRADIENT23_PROFILE_CASE

// A profile gives NaN exactly when a coordinate it reads is NaN, or when the argument of its sine
// is infinite: an infinite x, or for the shifted ones any x below about -2.04e38, where the shift
// curve overflows to minus infinity.
inline bool expectsNaN(const ProfileCase& p, float x, float y) {
  if (std::isnan(x) || (p.radial() && std::isnan(y))) return true;
  const float sineArgument = p.shifted ? reference::axialShift(x) : x;
  return p.kind == GradientKind::sine && std::isinf(sineArgument);
}

#endif
