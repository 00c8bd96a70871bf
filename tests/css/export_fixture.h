// What the tests of the CSS and SVG exports share: the cases of cases.txt, the tool's colour at a
// point of the box computed as the tool computes it (the profile at the float sample, the ramp's
// colour), and a renderer emulated from the written text alone: the stops and geometry read back
// from the CSS or the SVG, and the colour there mixed by CSS's rule (the colour library's ramp,
// which follows it) or, for SVG, in sRGB with and without premultiplying.
#ifndef ORMGRADIENT23_TESTS_CSS_EXPORT_FIXTURE_H
#define ORMGRADIENT23_TESTS_CSS_EXPORT_FIXTURE_H

#include <optional>
#include <string>
#include <vector>

#include "colour/ramp.h"
#include "css/browser_gradient.h"
#include "gradient_profiles.h"
#include "picture.h"

namespace css_tests {

using ormgradient::Size;
using ormgradient::Window;
using ormgradient::colour::ColourRamp;

struct Case {
  std::string name;
  bool shifted;
  Window window;
  Size size;
  std::string colours;      // empty for grey
  std::string interpolate;  // empty for CSS's default
  std::string shown;        // the case as one line, to name it
};

std::vector<Case> readCases();

// The case's ramp (none for grey), its request with maxError, and its profile.
std::optional<ColourRamp> rampOf(const Case& c);
ormgradient::css::GradientRequest requestOf(const Case& c, const ColourRamp* ramp, double maxError);
GradientFunc profileOf(const Case& c);

// A colour as shown over any background: each channel times alpha, clipped, and alpha.
struct Shown {
  double premultiplied[3];
  double alpha;
};

// The largest channel's difference, alpha's added, in levels of 8 bits.
double levelsApart(const Shown& a, const Shown& b);

// The tool's colour at (fx, fy) of the box, fractions of its width from the left and its height
// from the top.
Shown toolColour(const Case& c, const ColourRamp* ramp, double fx, double fy);

// A renderer's picture of a written gradient.
class Drawn {
 public:
  static Drawn fromCss(const std::string& css);
  static Drawn fromSvg(const std::string& svg, Size size);

  // The colour at (fx, fy), and whether the point lies within `margin` (as a fraction of the
  // line) of a hard edge, the cut or the rim, where a rounded position moves the edge: the
  // straight sRGB mix of an SVG renderer too, as straight.
  Shown at(double fx, double fy, Shown* straight = nullptr) const;
  bool nearEdge(double fx, double fy, double margin) const;

  // The line's positions of the stops, as written (fractions).
  const std::vector<double>& positions() const { return positions_; }
  std::optional<double> cut() const { return cut_; }

 private:
  double lineAt(double fx, double fy) const;

  bool radial_ = false;
  double cx_ = 0, cy_ = 0, rx_ = 1, ry_ = 1;  // fractions of the box
  std::vector<double> positions_;
  std::vector<ormgradient::colour::ColourStop> stops_;
  std::optional<ColourRamp> ramp_;
  std::optional<Shown> solid_;
  std::optional<double> cut_;
  bool cutBelow_ = true;
  Shown cutColour_{};
};

}  // namespace css_tests

#endif
