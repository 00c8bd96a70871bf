// Bit patterns of floats and doubles for the tests and fuzzers: the views, the comparison that
// tells 0.0 from -0.0, and hex floats, so that a failure says exactly which bits differ.
#ifndef ORMGRADIENT23_TESTS_BIT_PATTERNS_H
#define ORMGRADIENT23_TESTS_BIT_PATTERNS_H

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

inline std::uint64_t bitsOf(double d) {
  std::uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

inline double doubleFromBits(std::uint64_t b) {
  double d;
  std::memcpy(&d, &b, sizeof d);
  return d;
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

inline std::string hex(double d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", d);
  return buf;
}

#endif
