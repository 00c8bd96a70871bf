// The exports' model against what it models: the profile along the gradient's line against the
// profiles themselves at the tool's float samples, within the float error the model states; its
// derivatives' enclosures against the divided differences of its values; and the colour
// conversions on jets against the colour library's own, values and derivatives.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "colour/spaces.h"
#include "css/display_jets.h"
#include "css/profile_path.h"
#include "export_fixture.h"
#include "gradient_names.h"

namespace css_tests {
namespace {

using ormgradient::colour::Space;
using ormgradient::css::Interval;
using ormgradient::css::Jet;
using ormgradient::css::ProfilePath;

bool holds(Interval enclosure, double x) {
  const double slack = 1e-9 * (1 + std::fabs(x));
  return enclosure.lo - slack <= x && x <= enclosure.hi + slack;
}

const Window kWindows[] = {
    {0, 0, 1, 1}, {-1, -1, 2, 2}, {1, 1, 0, 0}, {0.3, 0.2, 0.35, 0.9}, {-5, -3, 5, 3},
};

// Where the box's point (fx, fy) lies on the line, and whether CURVEDSHIFTED's cut takes it.
double lineAt(const ProfilePath& path, double fx, double fy) {
  if (!path.radial()) return fx;
  const auto& e = path.ellipse();
  return std::hypot((fx - e.cx) / e.rx, (fy - e.cy) / e.ry);
}

bool cutOff(const ProfilePath& path, double fy) {
  return !std::isnan(path.cut()) && (path.cutBelow() ? fy > path.cut() : fy < path.cut());
}

// The model's value at every point of the box is the profile's at the tool's float sample there,
// to within the model's own float error.
TEST(ExportModel, ThePathIsTheProfileAtTheToolsSamples) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (const char* name : ormgradient23::kGradientNames) {
    for (bool shifted : {false, true}) {
      for (const Window& w : kWindows) {
        const Case c{name, shifted, w, {1, 1}, "", "", ""};
        SCOPED_TRACE(std::string(name) + (shifted ? "SHIFTED" : "") + " over " +
                     std::to_string(w.x0) + "," + std::to_string(w.y0) + "," +
                     std::to_string(w.x1) + "," + std::to_string(w.y1));
        const ProfilePath path(ormgradient23::gradientIndex(name), shifted, w);
        int wrong = 0;
        for (int k = 0; k < 20000 && wrong < 5; ++k) {
          const double fx = unit(random), fy = unit(random);
          const double s = lineAt(path, fx, fy);
          // Right at the rim or the cut the float sample may fall on either side.
          if (std::fabs(s - 1) < 1e-6 ||
              (!std::isnan(path.cut()) && std::fabs(fy - path.cut()) < 1e-6))
            continue;
          const double model = cutOff(path, fy) ? path.outside() : path.value(s);
          const float x = static_cast<float>(w.x0 + fx * (w.x1 - w.x0));
          const float y = static_cast<float>(w.y1 - fy * (w.y1 - w.y0));
          const double tool = profileOf(c)(x, y);
          const double allowed = cutOff(path, fy) ? 0.0 : path.floatError(s, s);
          if (!(std::fabs(model - tool) <= allowed + 1e-15)) {
            ++wrong;
            ADD_FAILURE() << "at (" << fx << ", " << fy << "), x " << x << ", y " << y << ": model "
                          << model << ", profile " << tool << ", allowed " << allowed;
          }
        }
      }
    }
  }
}

// Between breaks the value's first and second divided differences are values of its first and
// second derivative there, so they lie in the enclosures.
TEST(ExportModel, TheDerivativesEncloseTheDividedDifferences) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (const char* name : ormgradient23::kGradientNames) {
    for (bool shifted : {false, true}) {
      for (const Window& w : kWindows) {
        SCOPED_TRACE(std::string(name) + (shifted ? "SHIFTED" : "") + " over " +
                     std::to_string(w.x0) + "," + std::to_string(w.x1));
        const ProfilePath path(ormgradient23::gradientIndex(name), shifted, w);
        const double end = 1.0;
        int wrong = 0;
        for (int k = 0; k < 2000 && wrong < 5; ++k) {
          const double a = unit(random) * end;
          const double b = std::min(end, a + unit(random) * unit(random) * 0.2);
          std::vector<double> breaks;
          ASSERT_TRUE(path.breaks(a, b, 1000, breaks));
          if (!breaks.empty() || b - a < 1e-4) continue;
          const double m = a + (b - a) / 2;
          const double va = path.inside(a), vm = path.inside(m), vb = path.inside(b);
          const double first = (vb - va) / (b - a);
          const double second = (va - 2 * vm + vb) / ((b - a) * (b - a) / 4);
          const Interval slope = path.slope(a, b), curvature = path.curvature(a, b);
          if (!holds(slope, first) || !holds({curvature.lo - 1e-6, curvature.hi + 1e-6}, second)) {
            ++wrong;
            ADD_FAILURE() << "on [" << a << ", " << b << "]: slope " << first << " in [" << slope.lo
                          << ", " << slope.hi << "], curvature " << second << " in ["
                          << curvature.lo << ", " << curvature.hi << "]";
          }
        }
      }
    }
  }
}

// A crest of CYLINDER lies where the sine's argument is pi / 2: x = (pi / 2) / 3.14159.
TEST(ExportModel, BreaksAtTheCrestsAndTheKnee) {
  std::vector<double> breaks;
  const ProfilePath cylinder(ormgradient23::gradientIndex("CYLINDER"), false, {0, 0, 1, 1});
  ASSERT_TRUE(cylinder.breaks(0, 1, 10, breaks));
  ASSERT_EQ(breaks.size(), 1u);
  EXPECT_NEAR(breaks[0], 1.5707963267948966 / 3.14159, 1e-15);
  // INVCYLINDERSHIFTED over [-1, 2]: troughs and crests of sin(3.14159 w + 3.14159) and the knee.
  const ProfilePath shifted(ormgradient23::gradientIndex("INVCYLINDER"), true, {-1, 0, 2, 1});
  ASSERT_TRUE(shifted.breaks(0, 1, 10, breaks));
  for (std::size_t k = 1; k < breaks.size(); ++k) EXPECT_LT(breaks[k - 1], breaks[k]);
  // More breaks than the limit are refused.
  const ProfilePath wide(ormgradient23::gradientIndex("CYLINDER"), false, {0, 0, 1000, 1});
  EXPECT_FALSE(wide.breaks(0, 1, 100, breaks));
}

struct Range {
  double lo, hi;
};

// Components of each space over the ranges a colour's mix takes them.
struct SpaceRanges {
  Space space;
  Range ranges[3];
};
const SpaceRanges kSpaces[] = {
    {Space::srgb, {{-0.2, 1.2}, {-0.2, 1.2}, {-0.2, 1.2}}},
    {Space::srgbLinear, {{-0.1, 1.1}, {-0.1, 1.1}, {-0.1, 1.1}}},
    {Space::displayP3, {{-0.1, 1.1}, {-0.1, 1.1}, {-0.1, 1.1}}},
    {Space::a98Rgb, {{-0.1, 1.1}, {-0.1, 1.1}, {-0.1, 1.1}}},
    {Space::prophotoRgb, {{-0.1, 1.1}, {-0.1, 1.1}, {-0.1, 1.1}}},
    {Space::rec2020, {{-0.1, 1.1}, {-0.1, 1.1}, {-0.1, 1.1}}},
    {Space::xyzD50, {{0, 1}, {0, 1}, {0, 1}}},
    {Space::xyzD65, {{0, 1}, {0, 1}, {0, 1}}},
    {Space::lab, {{0, 100}, {-100, 100}, {-100, 100}}},
    {Space::lch, {{0, 100}, {0, 130}, {-360, 720}}},
    {Space::oklab, {{0, 1}, {-0.35, 0.35}, {-0.35, 0.35}}},
    {Space::oklch, {{0, 1}, {0, 0.35}, {-360, 720}}},
    {Space::hsl, {{-360, 720}, {0, 100}, {0, 100}}},
    {Space::hwb, {{-360, 720}, {0, 100}, {0, 100}}},
};

void display(Space space, const double in[3], double out[3]) {
  const auto path = ormgradient::colour::displayPath(space);
  ormgradient::colour::toDisplay(path, in, out);
  if (path.linear)
    for (int k = 0; k < 3; ++k) out[k] = ormgradient::colour::linearToSrgb(out[k]);
}

// On a point the jets' values are the colour library's display colour; along a short stretch in
// a random direction, the first and second divided differences of the library's colours lie in
// the jets' enclosures (the second where the jet is smooth).
TEST(ExportModel, TheColourJetsAreTheLibrarysConversions) {
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (const SpaceRanges& s : kSpaces) {
    SCOPED_TRACE(std::string(ormgradient::colour::spaceName(s.space)));
    int wrong = 0;
    for (int k = 0; k < 20000 && wrong < 5; ++k) {
      double c[3], d[3];
      for (int j = 0; j < 3; ++j) {
        const Range r = s.ranges[j];
        c[j] = r.lo + unit(random) * (r.hi - r.lo);
        d[j] = (unit(random) - 0.5) * (r.hi - r.lo);
      }
      const double h = std::pow(10.0, -1 - 4 * unit(random));
      Jet at[3], along[3], atOut[3], alongOut[3];
      for (int j = 0; j < 3; ++j) {
        at[j] = ormgradient::css::constant(c[j]);
        along[j] = ormgradient::css::along(c[j], d[j], h);
      }
      ormgradient::css::displayJets(s.space, at, atOut);
      ormgradient::css::displayJets(s.space, along, alongOut);
      double e0[3], em[3], e1[3], cm[3], c1[3];
      for (int j = 0; j < 3; ++j) cm[j] = c[j] + h / 2 * d[j], c1[j] = c[j] + h * d[j];
      display(s.space, c, e0);
      display(s.space, cm, em);
      display(s.space, c1, e1);
      for (int ch = 0; ch < 3; ++ch) {
        const double first = (e1[ch] - e0[ch]) / h;
        const double second = (e0[ch] - 2 * em[ch] + e1[ch]) / (h * h / 4);
        // The second difference carries the roundings of three values over (h / 2)^2, where the
        // matrices' cancellations leave some 1e-15 of each; a jet across a knee has none, and
        // the first difference there carries the curve's own step at the knee, within 3e-8.
        const double noise = 1e-12 / (h * h);
        const double step = (alongOut[ch].smooth ? 1e-12 : 3e-8) / h;
        const bool value = std::fabs(atOut[ch].value.lo - e0[ch]) <= 1e-12 &&
                           std::fabs(atOut[ch].value.hi - e0[ch]) <= 1e-12;
        const bool slope =
            holds({alongOut[ch].first.lo - step, alongOut[ch].first.hi + step}, first);
        const bool curvature =
            !alongOut[ch].smooth ||
            holds({alongOut[ch].second.lo - noise, alongOut[ch].second.hi + noise}, second);
        if (!value || !slope || !curvature) {
          ++wrong;
          ADD_FAILURE() << "channel " << ch << " at (" << c[0] << ", " << c[1] << ", " << c[2]
                        << ") along (" << d[0] << ", " << d[1] << ", " << d[2] << ") for " << h
                        << ": value " << e0[ch] << " jet [" << atOut[ch].value.lo << ", "
                        << atOut[ch].value.hi << "]; slope " << first << " in ["
                        << alongOut[ch].first.lo << ", " << alongOut[ch].first.hi << "]; curvature "
                        << second << " in [" << alongOut[ch].second.lo << ", "
                        << alongOut[ch].second.hi << "]";
        }
      }
    }
  }
}

}  // namespace
}  // namespace css_tests
