// The floats at the edges of every computation, for the tests that hold the profiles and the
// batch calls to something else: both zeros, the smallest subnormals, the largest subnormal, the
// smallest normal, the largest finite, both infinities, NaNs of both signs and a signalling one,
// and a few ordinary values.
#ifndef ORMGRADIENT23_TESTS_SPECIAL_FLOATS_H
#define ORMGRADIENT23_TESTS_SPECIAL_FLOATS_H

#include <cfloat>
#include <limits>

inline const float kSpecialFloats[] = {
    0.0f,
    -0.0f,
    FLT_TRUE_MIN,
    -FLT_TRUE_MIN,
    0x1.fffffcp-127f,
    -0x1.fffffcp-127f,
    FLT_MIN,
    -FLT_MIN,
    FLT_MAX,
    -FLT_MAX,
    std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::quiet_NaN(),
    -std::numeric_limits<float>::quiet_NaN(),
    std::numeric_limits<float>::signaling_NaN(),
    0.5f,
    1.0f,
    0.3f,
};

#endif
