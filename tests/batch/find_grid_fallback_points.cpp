// Writes tests/batch/data/grid-fallback-points.txt: for each radial profile, the points whose
// cosine argument is one of the published hard-to-round arguments of tests/math/data, where the
// grid path's rounding test fails with every correct bound and the value must come from the
// accurate path.
//
// An argument a is carried back to the profile's coordinates: to each distance r with
// r * 3.14159 == a, to the squared distances whose square root is r, and to the pairs of floats
// (u, v) whose squared offsets from the centre sum to one of those; then to the points (x, y) that
// each shape's transforms take to (u, v). The offsets u - 0.5 are the multiples of 2^-24 to 2^-27
// that the floats of [0.0625, 1) give, whose squares and their sums are exact, so that the sum is
// an integer N times a power of two, and N = c i^2 + d j^2 is solved for directly. Few arguments
// have such a point: of the 27,675 arguments, nine. Each point is checked through the radial
// core's steps and the shape's transforms before it is written.
//
// Usage: find_grid_fallback_points HARD_CASES OUTPUT, the build's target grid-fallback-points.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kernel.h"
#include "radial_formulas.h"

namespace {

namespace radial = ormgradient23::profiles::radial;

// The pairs (u, v) wanted; each gives a point of every shape whose transforms reach it.
constexpr std::size_t kPairs = 64;

struct Offsets {
  int exponent;        // the offsets are multiples of 2^-exponent
  std::int64_t first;  // the multiples i, |u - 0.5| = i 2^-exponent, and u = 0.5 + sign i 2^-e
  std::int64_t last;
  int sign;
};

// The floats of [0.5, 1), [0.25, 0.5), [0.125, 0.25) and [0.0625, 0.125).
const Offsets kOffsets[] = {
    {24, 0, (std::int64_t{1} << 23) - 1, 1},
    {25, 1, std::int64_t{1} << 23, -1},
    {26, (std::int64_t{1} << 24) + 1, 3 * (std::int64_t{1} << 23), -1},
    {27, 3 * (std::int64_t{1} << 24) + 1, 7 * (std::int64_t{1} << 23), -1},
};

float coordinate(const Offsets& o, std::int64_t i) {
  return static_cast<float>(0.5 + o.sign * std::ldexp(static_cast<double>(i), -o.exponent));
}

std::int64_t integerSquareRoot(std::int64_t n) {
  std::int64_t r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
  while (r * r > n) --r;
  while ((r + 1) * (r + 1) <= n) ++r;
  return r;
}

// The angle of the point (u, v) as the radial core forms it.
double angleOf(float u, float v) {
  const double r = std::sqrt(radial::squaredOffset(double{v}) + radial::squaredOffset(double{u}));
  return radial::angleOf(r);
}

struct Pair {
  float u, v;
  double angle;
};

// A pair (u, v) at the squared distance n 2^-2m, m the larger exponent, if there is one.
bool pairAt(std::int64_t n, const Offsets& ou, const Offsets& ov, Pair& pair) {
  const int m = std::max(ou.exponent, ov.exponent);
  const std::int64_t cu = std::int64_t{1} << 2 * (m - ou.exponent);
  const std::int64_t cv = std::int64_t{1} << 2 * (m - ov.exponent);
  for (std::int64_t i = ou.first; i <= ou.last && cu * i * i <= n; ++i) {
    const std::int64_t rest = n - cu * i * i;
    if (rest % cv != 0) continue;
    const std::int64_t j = integerSquareRoot(rest / cv);
    if (j * j != rest / cv || j < ov.first || j > ov.last) continue;
    pair.u = coordinate(ou, i);
    pair.v = coordinate(ov, j);
    return true;
  }
  return false;
}

// Pairs (u, v) whose angle is a.
void pairsAt(double a, std::vector<Pair>& pairs) {
  const double estimate = a / radial::angleFactor;
  double r = estimate;
  for (int k = 0; k < 4; ++k) r = std::nextafter(r, 0.0);
  for (int k = 0; k < 9; ++k, r = std::nextafter(r, 1.0)) {
    if (radial::angleOf(r) != a) continue;
    double low = r * r, high = r * r;
    while (std::sqrt(std::nextafter(low, 0.0)) == r) low = std::nextafter(low, 0.0);
    while (std::sqrt(std::nextafter(high, 1.0)) == r) high = std::nextafter(high, 1.0);
    for (const Offsets& ou : kOffsets) {
      for (const Offsets& ov : kOffsets) {
        const int m = std::max(ou.exponent, ov.exponent);
        const auto first = static_cast<std::int64_t>(std::ceil(std::ldexp(low, 2 * m)));
        const auto last = static_cast<std::int64_t>(std::floor(std::ldexp(high, 2 * m)));
        for (std::int64_t n = first; n <= last; ++n) {
          Pair pair;
          if (!pairAt(n, ou, ov, pair)) continue;
          pair.angle = angleOf(pair.u, pair.v);
          if (pair.angle == a) pairs.push_back(pair);
        }
      }
    }
  }
}

// A float x with transform(x) == target, searched near the inverse of x * scale + offset.
template <class Transform>
bool preimage(const Transform& transform, float target, float scale, float offset, float& x) {
  float candidate = static_cast<float>((double{target} - offset) / scale);
  for (int k = 0; k < 16; ++k) candidate = std::nextafter(candidate, -1.0f);
  for (int k = 0; k < 33; ++k, candidate = std::nextafter(candidate, 2.0f)) {
    if (transform(candidate) == target) {
      x = candidate;
      return true;
    }
  }
  return false;
}

struct ShapeCase {
  const char* plain;
  const char* inverted;
  float (*u)(float);
  float (*v)(float);
  float uScale, uOffset, vScale, vOffset;
};

template <class Shape>
float uOf(float x) {
  return Shape::u(x);
}
template <class Shape>
float vOf(float y) {
  return Shape::v(y);
}

#define ORMGRADIENT23_SHAPE(PLAIN, SHAPE, US, UO, VS, VO) \
  { #PLAIN, "INV" #PLAIN, uOf < radial::SHAPE>, vOf < radial::SHAPE>, US, UO, VS, VO }
const ShapeCase kShapes[] = {
    ORMGRADIENT23_SHAPE(SPHERICAL, Spherical, 1.0f, 0.0f, 1.0f, 0.0f),
    ORMGRADIENT23_SHAPE(SPHERICALSHIFTED, SphericalShifted, 1.0f, 0.25f, 1.0f, -0.25f),
    ORMGRADIENT23_SHAPE(HEMISPHERICAL, Hemispherical, 0.5f, 0.25f, 0.5f, 0.5f),
    ORMGRADIENT23_SHAPE(HEMISPHERICALSHIFTED, HemisphericalShifted, 0.5f, 0.5f, 0.5f, 0.5f),
    ORMGRADIENT23_SHAPE(CURVED, Curved, 0.33f, 0.33f, 0.5f, 0.5f),
    ORMGRADIENT23_SHAPE(CURVEDSHIFTED, CurvedShifted, 0.4f, 0.4f, 0.5f, 0.5f),
};
#undef ORMGRADIENT23_SHAPE

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s HARD_CASES OUTPUT\n", argv[0]);
    return 2;
  }
  std::FILE* cases = std::fopen(argv[1], "r");
  if (cases == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::vector<Pair> pairs;
  char line[256];
  while (pairs.size() < kPairs && std::fgets(line, sizeof line, cases) != nullptr) {
    if (line[0] == '#' || line[0] == '\n') continue;
    const double a = std::strtod(line, nullptr);
    // The grid path's arguments whose rounding test fails.
    double value;
    if (!(a > 0x1p-20 && a < ormgradient23::math::kCosineGridLimit) ||
        ormgradient23::math::roundsSafely(ormgradient23::math::approximateNearGrid(a), value))
      continue;
    pairsAt(a, pairs);
  }
  std::fclose(cases);
  if (pairs.size() > kPairs) pairs.resize(kPairs);

  std::FILE* out = std::fopen(argv[2], "w");
  if (out == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  std::fprintf(
      out,
      "# Points of each radial profile at which the cosine's argument is one of the published\n"
      "# hard-to-round arguments of tests/math/data/cos-hard-cases.txt, where the grid path's\n"
      "# rounding test fails and the value comes from the accurate path. Written by\n"
      "# find_grid_fallback_points (tests/batch/find_grid_fallback_points.cpp; the target\n"
      "# grid-fallback-points). One point a line: the profile, x and y as C99 hex floats, and the\n"
      "# cosine's argument there.\n");
  for (const ShapeCase& shape : kShapes) {
    std::string rows;
    for (const Pair& p : pairs) {
      float x, y;
      if (!preimage(shape.u, p.u, shape.uScale, shape.uOffset, x) ||
          !preimage(shape.v, p.v, shape.vScale, shape.vOffset, y))
        continue;
      char row[160];
      std::snprintf(row, sizeof row, " %a %a %a\n", static_cast<double>(x), static_cast<double>(y),
                    p.angle);
      rows += row;
    }
    for (const char* name : {shape.plain, shape.inverted}) {
      std::size_t start = 0;
      while (start < rows.size()) {
        const std::size_t end = rows.find('\n', start) + 1;
        std::fprintf(out, "%s%s", name, rows.substr(start, end - start).c_str());
        start = end;
      }
    }
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
