// GoogleTest assertions that hold the eighteen profiles to their references, failures printed in
// hex floats.
#ifndef ORMGRADIENT23_TESTS_REFERENCE_ASSERTIONS_H
#define ORMGRADIENT23_TESTS_REFERENCE_ASSERTIONS_H

#include <gtest/gtest.h>

#include "bit_patterns.h"
#include "profiles_with_references.h"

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
      if (!r && ++failures <= 5) ADD_FAILURE() << r.message();
    }
    EXPECT_EQ(failures, 0) << p.name;
  }
}

#endif
