// The CSS and SVG exports against their bound: for every case of cases.txt, the written text read
// back and mixed as a renderer mixes it, sampled densely over the box, is within the bound the
// export computed of the tool's colour, and the bound within the error allowed; the kinks, the
// rim and the cut get stops of their own; fewer stops as more error is allowed; and the requests
// that are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "css/browser_gradient.h"
#include "export_fixture.h"

namespace css_tests {
namespace {

using ormgradient::css::cssGradient;
using ormgradient::css::svgGradient;

enum class Format { css, svg };

ormgradient::colour::Parsed<ormgradient::css::BrowserGradient> exported(const Case& c,
                                                                        const ColourRamp* ramp,
                                                                        Format format,
                                                                        double maxError) {
  const auto request = requestOf(c, ramp, maxError);
  return format == Format::css ? cssGradient(request) : svgGradient(request, c.size);
}

// The points sampled: for an axial profile a dense row, for a radial one a dense grid and random
// points; none within a millionth of the line of a hard edge, the rim or the cut, where a rounded
// position or the tool's float samples move the edge.
std::vector<std::pair<double, double>> samples(const Case& c) {
  std::vector<std::pair<double, double>> points;
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const bool axial = c.name == "LINEAR" || c.name == "CYLINDER" || c.name == "INVCYLINDER";
  if (axial) {
    for (int i = 0; i < 40000; ++i) points.push_back({(i + unit(random)) / 40000, 0.5});
  } else {
    constexpr int n = 400;
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) points.push_back({i / double{n}, j / double{n}});
    for (int k = 0; k < 100000; ++k) points.push_back({unit(random), unit(random)});
  }
  return points;
}

struct Measured {
  double largest = 0;
  double fx = 0, fy = 0;
};

Measured measure(const Case& c, const ColourRamp* ramp, const Drawn& drawn, Format format) {
  Measured m;
  for (const auto& [fx, fy] : samples(c)) {
    if (drawn.nearEdge(fx, fy, 1e-5)) continue;
    const Shown tool = toolColour(c, ramp, fx, fy);
    Shown straight;
    double e = levelsApart(drawn.at(fx, fy, &straight), tool);
    if (format == Format::svg) e = std::max(e, levelsApart(straight, tool));
    if (e > m.largest) m = {e, fx, fy};
  }
  return m;
}

// The bound holds where it is measured: at every point sampled the emulated renderer's colour is
// within the computed bound of the tool's, and the bound within the 0.5 of a level allowed.
TEST(BrowserGradients, TheComputedBoundHoldsAgainstTheToolsColour) {
  std::printf("%-100s %5s %8s %8s %5s %8s %8s\n", "case", "css", "bound", "measured", "svg",
              "bound", "measured");
  for (const Case& c : readCases()) {
    SCOPED_TRACE(c.shown);
    const std::optional<ColourRamp> ramp = rampOf(c);
    const ColourRamp* r = ramp ? &*ramp : nullptr;
    std::string row;
    for (Format format : {Format::css, Format::svg}) {
      const auto gradient = exported(c, r, format, 0.5);
      char cell[64];
      if (!gradient) {
        // Layers cannot cut a translucent shape off: the one refusal among the cases.
        EXPECT_EQ(format, Format::css) << gradient.error;
        EXPECT_NE(gradient.error.find("translucent"), std::string::npos) << gradient.error;
        std::snprintf(cell, sizeof cell, " %5s %8s %8s", "-", "-", "-");
        row += cell;
        continue;
      }
      const Drawn drawn = format == Format::css ? Drawn::fromCss(gradient.value.text)
                                                : Drawn::fromSvg(gradient.value.text, c.size);
      const Measured m = measure(c, r, drawn, format);
      EXPECT_LE(gradient.value.largestError, 0.5);
      EXPECT_LE(m.largest, gradient.value.largestError + 1e-9)
          << (format == Format::css ? "CSS" : "SVG") << " at (" << m.fx << ", " << m.fy << "):\n"
          << gradient.value.text;
      std::snprintf(cell, sizeof cell, " %5d %8.3f %8.3f", gradient.value.stops,
                    gradient.value.largestError, m.largest);
      row += cell;
    }
    std::printf("%-100s%s\n", c.shown.c_str(), row.c_str());
  }
}

// A stop where the profile has a kink or an edge: the shift's knee, the rim and the cut.
TEST(BrowserGradients, KinksRimsAndCutsGetStopsOfTheirOwn) {
  // The knee of the shift: where x * 1.6666666f meets (x - 0.3f) * 0.7f + 0.5f, solved in long
  // double.
  const long double k1 = 1.6666666f, k2 = 0.7f, knee = 0.3f, offset = 0.5f;
  const long double kneeX = (offset - knee * k2) / (k1 - k2);
  struct Row {
    const char* name;
    bool shifted;
    Window window;
    double expected;  // the stop's position on the line, as a fraction
    int times;        // how often it is a stop, at least: twice at an edge
  };
  const Row rows[] = {
      {"LINEAR", true, {0, 0, 1, 1}, static_cast<double>(kneeX), 1},
      {"CYLINDER", true, {-1, 0, 2, 1}, static_cast<double>((kneeX + 1) / 3), 1},
      {"INVCYLINDER", true, {1, 0, 0, 1}, static_cast<double>(1 - kneeX), 1},
      // The rim, at t = 1: the last colour inside and the outside colour.
      {"SPHERICAL", false, {0, 0, 1, 1}, 1.0, 2},
      {"INVHEMISPHERICAL", true, {-1, -1, 2, 2}, 1.0, 2},
      {"CURVED", false, {-3, -2, 3, 2}, 1.0, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name + std::string(row.shifted ? "SHIFTED" : ""));
    Case c{row.name, row.shifted, row.window, {100, 100}, "", "", ""};
    for (Format format : {Format::css, Format::svg}) {
      const auto gradient = exported(c, nullptr, format, 0.5);
      ASSERT_TRUE(gradient) << gradient.error;
      const Drawn drawn = format == Format::css ? Drawn::fromCss(gradient.value.text)
                                                : Drawn::fromSvg(gradient.value.text, c.size);
      const auto& p = drawn.positions();
      const int times = static_cast<int>(std::count_if(
          p.begin(), p.end(), [&](double x) { return std::fabs(x - row.expected) < 1e-6; }));
      EXPECT_GE(times, row.times) << gradient.value.text;
    }
  }
  // CURVEDSHIFTED's cut, where y * 0.5 + 0.5 falls below 0.2f: at y = 2 (0.2f - 0.5), a quarter
  // of the way down the window -1,-1,2,0.6 (mirrored: three quarters).
  const double cutY = 2 * (double{0.2f} - 0.5);
  for (const Window& w : {Window{-1, -1, 2, 0.6}, Window{-1, 0.6, 2, -1}}) {
    Case c{"CURVED", true, w, {100, 100}, "", "", ""};
    for (Format format : {Format::css, Format::svg}) {
      const auto gradient = exported(c, nullptr, format, 0.5);
      ASSERT_TRUE(gradient) << gradient.error;
      const Drawn drawn = format == Format::css ? Drawn::fromCss(gradient.value.text)
                                                : Drawn::fromSvg(gradient.value.text, c.size);
      ASSERT_TRUE(drawn.cut()) << gradient.value.text;
      EXPECT_NEAR(*drawn.cut(), (w.y1 - cutY) / (w.y1 - w.y0), 1e-6) << gradient.value.text;
    }
  }
}

// More error allowed, fewer stops: never more, and far fewer from the least to the most.
TEST(BrowserGradients, FewerStopsAsMoreErrorIsAllowed) {
  for (const Case& c : readCases()) {
    SCOPED_TRACE(c.shown);
    const std::optional<ColourRamp> ramp = rampOf(c);
    for (Format format : {Format::css, Format::svg}) {
      int previous = 1 << 30, first = 0;
      for (double maxError : {0.01, 0.1, 0.5, 2.0, 8.0}) {
        const auto gradient = exported(c, ramp ? &*ramp : nullptr, format, maxError);
        if (!gradient) continue;  // the translucent cut in CSS
        EXPECT_LE(gradient.value.stops, previous) << "at " << maxError;
        EXPECT_LE(gradient.value.largestError, maxError);
        if (first == 0) first = gradient.value.stops;
        previous = gradient.value.stops;
      }
      // Every case but LINEAR's straight lines in a straight mix has stops to save.
      const bool straight = c.name == "LINEAR" && (c.interpolate.empty() || format == Format::css);
      if (first != 0 && !straight) {
        EXPECT_LT(previous, first);
      }
    }
  }
}

// Requests refused, with the reason.
TEST(BrowserGradients, RefusesWhatItCannotDraw) {
  struct Row {
    Case c;
    double maxError;
    bool svgToo;
    const char* message;
  };
  const Case plain{"LINEAR", false, {0, 0, 1, 1}, {10, 10}, "", "", ""};
  Case periods = plain, faraway = plain, cut = plain;
  periods.name = "CYLINDER";
  periods.window = {0, 0, 1e6, 1};
  // The tool's float samples are 4 apart at 2^25, two of the sine's periods.
  faraway.name = "CYLINDER";
  faraway.window = {33554432, 0, 33554436, 1};
  cut.name = "CURVED";
  cut.shifted = true;
  cut.window = {-1, -1, 2, 1};
  cut.colours = "transparent, gold";
  const Row rows[] = {
      {plain, 0.009, true, "at least 0.01"},
      {plain, NAN, true, "at least 0.01"},
      {plain, INFINITY, true, "finite"},
      {plain, -1, true, "at least 0.01"},
      {periods, 0.5, true, "more than 100000 colour stops"},
      {faraway, 0.5, true, "sample positions to float"},
      {cut, 0.5, false, "translucent"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.c.name + " over " + std::to_string(row.c.window.x0) + " at " +
                 std::to_string(row.maxError));
    const std::optional<ColourRamp> ramp = rampOf(row.c);
    for (Format format : {Format::css, Format::svg}) {
      const auto gradient = exported(row.c, ramp ? &*ramp : nullptr, format, row.maxError);
      if (format == Format::svg && !row.svgToo) {
        EXPECT_TRUE(gradient) << gradient.error;
        continue;
      }
      ASSERT_FALSE(gradient);
      EXPECT_NE(gradient.error.find(row.message), std::string::npos) << gradient.error;
    }
  }
}

}  // namespace
}  // namespace css_tests
