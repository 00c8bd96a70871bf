/*
 * Turns a line of the cases file into a Case and from it the ramp, the request and the profile,
 * computes the colour expected at a point, and parses written CSS or SVG into a Drawn. Both
 * parsers fill the same fields: either a solid colour, or stops with a ramp and the line's
 * geometry, and optionally a cut. Drawn::at and nearEdge then work from those fields alone,
 * turning a point of the box into a position on the line through lineAt. Numbers, colours and
 * spaces that cannot be read throw std::runtime_error, while the layout of the text around them is
 * assumed.
 */
#include "export_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "colour/interpolation.h"
#include "colour/stops.h"
#include "gradient_list.h"
#include "gradient_names.h"

namespace css_tests {
namespace {

using ormgradient::colour::Colour;
using ormgradient::colour::ColourStop;
using ormgradient::colour::Interpolation;
using ormgradient::colour::Space;

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Split at the separators outside parentheses.
std::vector<std::string> topLevel(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  // Commas inside a colour function do not split: "rgb(1,2,3) 5%, red" at ',' gives "rgb(1,2,3)
  // 5%" and "red".
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == separator && depth == 0) {
      parts.push_back(trimmed(part));
      part.clear();
    } else {
      part += c;
    }
  }
  // The last part is pushed even when empty, so the result has at least one element and callers
  // may read the first without a check.
  parts.push_back(trimmed(part));
  return parts;
}

// strtod stops at the first character that is not part of the number, so "25%" gives 25 and
// callers divide by 100 themselves. Only text with no number at its start throws.
double number(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) throw std::runtime_error("not a number: '" + text + "'");
  return value;
}

Colour colour(const std::string& text) {
  const auto parsed = ormgradient::colour::parseColour(text);
  if (!parsed) throw std::runtime_error("not a colour: '" + text + "': " + parsed.error);
  return parsed.value;
}

// Each channel is clipped before alpha is applied: 1.2 at alpha 0.5 gives 0.5, not 0.6.
Shown shownOf(const double srgb[3], double alpha) {
  Shown s{};
  for (int k = 0; k < 3; ++k) s.premultiplied[k] = alpha * std::clamp(srgb[k], 0.0, 1.0);
  s.alpha = alpha;
  return s;
}

// A ramp of a single stop does the conversion to sRGB; with nothing to mix, the hue method has no
// effect.
Shown shownOf(const Colour& c) {
  const ColourRamp one({{c, 0.0}}, Interpolation{c.space, ormgradient::colour::HueMethod::shorter});
  double srgb[3], alpha;
  one.colourAt(0.0, srgb, alpha);
  return shownOf(srgb, alpha);
}

// The text of attribute `name` in the element that starts at `from`.
std::string attribute(const std::string& svg, std::size_t from, const std::string& name) {
  const std::size_t end = svg.find('>', from);
  // The leading space makes the whole name match, so that looking for "r" does not stop at another
  // attribute ending in r. The 3 added below skips that space, the equals sign and the opening
  // quote.
  const std::size_t at = svg.find(" " + name + "=\"", from);
  if (at == std::string::npos || at > end) return "";
  const std::size_t start = at + name.size() + 3;
  return svg.substr(start, svg.find('"', start) - start);
}

// rgb(R%,G%,B%) and an opacity.
Colour svgColour(const std::string& rgb, const std::string& opacity) {
  // An absent opacity attribute reads as empty and means opaque.
  Colour c{Space::srgb, {0, 0, 0}, opacity.empty() ? 1.0 : number(opacity), true};
  if (rgb == "#fff" || rgb == "#000") {
    for (double& k : c.components) k = rgb == "#fff" ? 1 : 0;
    return c;
  }
  // Drops the four characters of "rgb(" and the closing parenthesis.
  const std::vector<std::string> parts = topLevel(rgb.substr(4, rgb.size() - 5), ',');
  for (int k = 0; k < 3; ++k) c.components[k] = number(parts[k]) / 100;
  return c;
}

// The stops of the gradient whose element starts at `from`.
std::vector<ColourStop> svgStops(const std::string& svg, std::size_t from) {
  std::vector<ColourStop> stops;
  // Matches the end of the closing tag, since the opening tag has attributes after its name. The
  // loop also ends when no further stop is found, as npos is not below any end.
  const std::size_t end = svg.find("Gradient>", from);
  for (std::size_t at = svg.find("<stop", from); at < end; at = svg.find("<stop", at + 1))
    stops.push_back(
        {svgColour(attribute(svg, at, "stop-color"), attribute(svg, at, "stop-opacity")),
         number(attribute(svg, at, "offset"))});
  return stops;
}

}  // namespace

std::vector<Case> readCases() {
  std::ifstream file(ORMGRADIENT23_CSS_CASES);
  if (!file) throw std::runtime_error("cannot read " ORMGRADIENT23_CSS_CASES);
  std::vector<Case> cases;
  for (std::string line; std::getline(file, line);) {
    // The blank test comes first, so line[0] exists when it is read.
    if (trimmed(line).empty() || line[0] == '#') continue;
    const std::vector<std::string> f = topLevel(line, '|');
    Case c{};
    c.name = f[0];
    c.shifted = f[1] == "shifted";
    const std::vector<std::string> w = topLevel(f[2], ',');
    c.window = {number(w[0]), number(w[1]), number(w[2]), number(w[3])};
    // atoi stops at the 'x': "300x200" gives 300 and then 200. Without an 'x', find returns npos,
    // adding 1 wraps to 0, and both sides get the same number.
    c.size = {std::atoi(f[3].c_str()), std::atoi(f[3].substr(f[3].find('x') + 1).c_str())};
    c.colours = f[4] == "-" ? "" : f[4];
    c.interpolate = f[5] == "-" ? "" : f[5];
    c.shown = trimmed(line);
    cases.push_back(c);
  }
  return cases;
}

std::optional<ColourRamp> rampOf(const Case& c) {
  if (c.colours.empty()) return std::nullopt;
  const auto stops = ormgradient::colour::parseColourStops(c.colours);
  if (!stops) throw std::runtime_error(stops.error);
  if (c.interpolate.empty())
    return ColourRamp(stops.value, ormgradient::colour::defaultInterpolation(stops.value));
  const auto space = ormgradient::colour::parseInterpolation(c.interpolate);
  if (!space) throw std::runtime_error(space.error);
  return ColourRamp(stops.value, space.value);
}

ormgradient::css::GradientRequest requestOf(const Case& c, const ColourRamp* ramp,
                                            double maxError) {
  return {ormgradient23::gradientIndex(c.name.c_str()), c.shifted, c.window, ramp, maxError};
}

GradientFunc profileOf(const Case& c) {
// Expands the gradient list to one {plain, shifted} pair per name. The pairs stand in the list's
// order, which has to be the order gradientIndex counts in.
#define ORMGRADIENT_PAIR(NAME, KIND, INVERTED) {NAME, NAME##SHIFTED},
  const GradientFunc pairs[][2] = {ORMGRADIENT23_GRADIENTS(ORMGRADIENT_PAIR)};
#undef ORMGRADIENT_PAIR
  return pairs[ormgradient23::gradientIndex(c.name.c_str())][c.shifted ? 1 : 0];
}

// Over a background b in [0, 1] a colour shows as premultiplied + (1 - alpha) * b, so the sum of
// the two differences bounds what can be seen over any background. Differences of 0.002 in a
// channel and 0.004 in alpha give 255 * 0.006 = 1.53 levels.
double levelsApart(const Shown& a, const Shown& b) {
  double worst = 0;
  for (int k = 0; k < 3; ++k)
    worst = std::max(
        worst, std::fabs(a.premultiplied[k] - b.premultiplied[k]) + std::fabs(a.alpha - b.alpha));
  return 255 * worst;
}

Shown toolColour(const Case& c, const ColourRamp* ramp, double fx, double fy) {
  const Window& w = c.window;
  const float x = static_cast<float>(w.x0 + fx * (w.x1 - w.x0));
  // fy runs down from the top while y runs up: over y from 0 to 1, fy = 0.25 samples y = 0.75. The
  // position is worked out in double and rounded to float once.
  const float y = static_cast<float>(w.y1 - fy * (w.y1 - w.y0));
  const double v = profileOf(c)(x, y);
  double srgb[3], alpha = 1;
  if (ramp == nullptr) {
    for (double& k : srgb) k = std::clamp(v, 0.0, 1.0);
  } else {
    ramp->colourAt(v, srgb, alpha);
  }
  return shownOf(srgb, alpha);
}

Drawn Drawn::fromCss(const std::string& css) {
  Drawn d;
  // A layer is recognised by its first argument: a cut, an axial or elliptical gradient, or else a
  // solid colour.
  for (const std::string& layer : topLevel(css, ',')) {
    const std::string function = layer.substr(0, layer.find('('));
    const std::string inner = layer.substr(function.size() + 1, layer.size() - function.size() - 2);
    std::vector<std::string> args = topLevel(inner, ',');
    if (args[0].rfind("to bottom", 0) == 0) {
      // The cut's layer: transparent before the cut and the outside colour from it on, or the
      // other way round.
      d.cutBelow_ = args[1].rfind("transparent", 0) == 0;
      const std::string& coloured = d.cutBelow_ ? args[2] : args[1];
      // The position follows the last space, because the colour itself may contain spaces.
      const std::size_t space = coloured.rfind(' ');
      d.cut_ = number(coloured.substr(space + 1)) / 100;
      d.cutColour_ = shownOf(colour(coloured.substr(0, space)));
      continue;
    }
    std::string space;
    if (args[0].rfind("to right in ", 0) == 0) {
      space = args[0].substr(12);
    } else if (args[0].rfind("ellipse ", 0) == 0) {
      std::istringstream header(args[0]);
      std::string word, rx, ry, at, cx, cy, in;
      header >> word >> rx >> ry >> at >> cx >> cy >> in;
      // Takes the rest of the line rather than one word, so a hue method after the space's name is
      // kept.
      std::getline(header, space);
      space = trimmed(space);
      d.radial_ = true;
      d.rx_ = number(rx) / 100, d.ry_ = number(ry) / 100;
      d.cx_ = number(cx) / 100, d.cy_ = number(cy) / 100;
    } else {
      d.solid_ = shownOf(colour(args[0]));
      continue;
    }
    const auto interpolation = ormgradient::colour::parseInterpolation(space);
    if (!interpolation) throw std::runtime_error("not a space: " + space);
    for (std::size_t k = 1; k < args.size(); ++k) {
      const std::size_t at = args[k].rfind(' ');
      const double position = number(args[k].substr(at + 1)) / 100;
      d.stops_.push_back({colour(args[k].substr(0, at)), position});
      d.positions_.push_back(position);
    }
    d.ramp_.emplace(d.stops_, interpolation.value);
  }
  return d;
}

Drawn Drawn::fromSvg(const std::string& svg, Size size) {
  Drawn d;
  const std::size_t radial = svg.find("<radialGradient id=\"profile\"");
  const std::size_t linear = svg.find("<linearGradient id=\"profile\"");
  if (radial == std::string::npos && linear == std::string::npos) {
    const std::size_t rect = svg.find("<rect");
    d.solid_ =
        shownOf(svgColour(attribute(svg, rect, "fill"), attribute(svg, rect, "fill-opacity")));
    return d;
  }
  const std::size_t from = radial != std::string::npos ? radial : linear;
  if (radial != std::string::npos) {
    d.radial_ = true;
    const std::string transform = attribute(svg, from, "gradientTransform");
    const std::size_t scale = transform.find("scale(1 ") + 8;
    // The second scale factor stretches the circle of radius r vertically: r = 50 and a stretch of
    // 2 in a box 100 by 200 give rx_ = 0.5 and ry_ = 0.5.
    const double stretch = number(transform.substr(scale));
    const double r = number(attribute(svg, from, "r"));
    d.cx_ = number(attribute(svg, from, "cx")) / size.width;
    d.cy_ = number(attribute(svg, from, "cy")) / size.height;
    d.rx_ = r / size.width;
    d.ry_ = stretch * r / size.height;
  }
  d.stops_ = svgStops(svg, from);
  for (const ColourStop& s : d.stops_) d.positions_.push_back(s.position);
  d.ramp_.emplace(d.stops_, Interpolation{Space::srgb, ormgradient::colour::HueMethod::shorter});
  const std::size_t kept = svg.find("<linearGradient id=\"kept\"");
  if (kept != std::string::npos) {
    const std::vector<ColourStop> mask = svgStops(svg, kept);
    d.cut_ = mask[0].position;
    // A mask that starts white keeps what is above the cut, so the part cut off is below it, and
    // its colour is then the second stop of "cutOff".
    d.cutBelow_ = mask[0].colour.components[0] == 1;
    const std::vector<ColourStop> off = svgStops(svg, svg.find("<linearGradient id=\"cutOff\""));
    d.cutColour_ = shownOf(off[d.cutBelow_ ? 1 : 0].colour);
  }
  return d;
}

double Drawn::lineAt(double fx, double fy) const {
  return radial_ ? std::hypot((fx - cx_) / rx_, (fy - cy_) / ry_) : fx;
}

Shown Drawn::at(double fx, double fy, Shown* straight) const {
  // A point exactly on the cut belongs to the lower side in both cases, as the later of two stops
  // at one position wins.
  const bool cutOff = cut_ && (cutBelow_ ? fy >= *cut_ : fy < *cut_);
  if (solid_ || cutOff) {
    const Shown s = solid_ ? *solid_ : cutColour_;
    if (straight != nullptr) *straight = s;
    return s;
  }
  const double t = lineAt(fx, fy);
  double srgb[3], alpha;
  ramp_->colourAt(t, srgb, alpha);
  if (straight != nullptr) {
    // The stops' sRGB colours and alphas mixed as they are, not premultiplied; at a repeated
    // position the later stop's.
    const std::size_t n = stops_.size();
    // Finds the last stop at or before t. Before the first stop or past the last one s is 0, which
    // holds the end colour; otherwise the next position is greater than t, so the division is
    // never by zero. Stops at 0.2 and 0.6 with t = 0.3 give s = 0.25.
    std::size_t i = 0;
    while (i + 1 < n && stops_[i + 1].position <= t) ++i;
    const ColourStop& a = stops_[i];
    const ColourStop& b = stops_[std::min(i + 1, n - 1)];
    const double s =
        t <= a.position || i + 1 == n ? 0.0 : (t - a.position) / (b.position - a.position);
    double mixed[3];
    for (int k = 0; k < 3; ++k)
      mixed[k] = a.colour.components[k] + s * (b.colour.components[k] - a.colour.components[k]);
    *straight = shownOf(mixed, a.colour.alpha + s * (b.colour.alpha - a.colour.alpha));
  }
  return shownOf(srgb, alpha);
}

// The cut is tested before the solid colour, since a picture may have both. A hard edge is two
// neighbouring stops whose positions read back exactly equal; the margin is measured along the
// line there, but down the box's height for the cut.
bool Drawn::nearEdge(double fx, double fy, double margin) const {
  if (cut_ && std::fabs(fy - *cut_) < margin) return true;
  if (solid_) return false;
  const double t = lineAt(fx, fy);
  for (std::size_t k = 0; k + 1 < positions_.size(); ++k)
    if (positions_[k] == positions_[k + 1] && std::fabs(t - positions_[k]) < margin) return true;
  return false;
}

}  // namespace css_tests
