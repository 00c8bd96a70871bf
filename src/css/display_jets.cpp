#include "display_jets.h"

#include <cmath>

#include "colour/matrices.h"

namespace ormgradient::css {
namespace {

using colour::Matrix;
using colour::Space;

// The conversions' matrices are the colour library's own (src/colour/matrices.h); the constants
// below are those of src/colour/spaces.cpp, of the way to the display only, written as it writes
// them.
using colour::d50ToD65;
using colour::linearA98ToXyz;
using colour::linearP3ToXyz;
using colour::linearProphotoToXyzD50;
using colour::linearRec2020ToXyz;
using colour::lmsToXyz;
using colour::oklabToLms;
using colour::xyzToLinearSrgb;

// The D50 white of CIE Lab, and its constants 6^3 / 29^3 and 29^3 / 3^3.
constexpr double d50White[3] = {0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};
constexpr double labEpsilon = 216.0 / 24389;
constexpr double labKappa = 24389.0 / 27;
constexpr double rec2020Alpha = 1.09929682680944;
constexpr double rec2020Beta = 0.018053968510807;
constexpr double radiansPerDegree = 3.14159265358979323846 / 180.0;

void multiply(const Matrix& m, const Jet in[3], Jet out[3]) {
  Jet result[3];
  for (int row = 0; row < 3; ++row)
    result[row] = m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2];
  for (int row = 0; row < 3; ++row) out[row] = result[row];
}

// A transfer function odd about 0, as CSS extends them: slope * x up to |x| = knee (no such
// piece where knee is 0), and beyond it scale * (a |x| + b)^power + offset, with x's sign. Both
// pieces and their derivatives are monotonic in |x|, so their ends enclose them. Where the two
// pieces meet with different slopes, the jet is not smooth across the knee.
struct Transfer {
  double knee, slope;
  double a, b, power, scale, offset;

  double value(double magnitude) const {
    if (magnitude <= knee) return slope * magnitude;
    return scale * std::pow(a * magnitude + b, power) + offset;
  }
  double first(double magnitude) const {
    return scale * power * a * std::pow(a * magnitude + b, power - 1);
  }
  double second(double magnitude) const {
    return scale * power * (power - 1) * a * a * std::pow(a * magnitude + b, power - 2);
  }

  Jet operator()(const Jet& g) const {
    const Interval x = g.value;
    const auto signedValue = [this](double v) { return v < 0 ? -value(-v) : value(v); };
    const double low = x.lo > 0 ? x.lo : (x.hi < 0 ? -x.hi : 0.0);
    const double high = magnitude(x);
    bool any = false;
    Interval slopes{0, 0}, curvatures{0, 0};
    const auto include = [&](Interval f1, Interval f2) {
      slopes = any ? hull(slopes, f1) : f1;
      curvatures = any ? hull(curvatures, f2) : f2;
      any = true;
    };
    if (knee > 0 && low <= knee) include(point(slope), point(0.0));
    if (high > knee) {
      const double from = std::max(low, knee), to = high;
      const double s = std::max(std::fabs(second(from)), std::fabs(second(to)));
      include(between(first(from), first(to)), {-s, s});
    }
    return compose(g, {signedValue(x.lo), signedValue(x.hi)}, slopes, curvatures,
                   !(knee > 0 && low < knee && knee < high), signedValue(g.centre));
  }
};

// IEC 61966-2-1's curve, for sRGB and display-p3, and back.
constexpr Transfer srgbDecoding{0.04045, 1 / 12.92, 1 / 1.055, 0.055 / 1.055, 2.4, 1.0, 0.0};
constexpr Transfer srgbEncoding{0.0031308, 12.92, 1.0, 0.0, 1 / 2.4, 1.055, -0.055};
constexpr Transfer a98Decoding{0.0, 0.0, 1.0, 0.0, 563.0 / 256, 1.0, 0.0};
constexpr Transfer prophotoDecoding{16.0 / 512, 1.0 / 16, 1.0, 0.0, 1.8, 1.0, 0.0};
constexpr Transfer rec2020Decoding{rec2020Beta * 4.5,
                                   1 / 4.5,
                                   1 / rec2020Alpha,
                                   (rec2020Alpha - 1) / rec2020Alpha,
                                   1 / 0.45,
                                   1.0,
                                   0.0};

void eachComponent(const Transfer& transfer, const Jet in[3], Jet out[3]) {
  for (int k = 0; k < 3; ++k) out[k] = transfer(in[k]);
}

// Lab's inverse of its cube root: f^3 above 6/29, the straight line (116 f - 16) / kappa below,
// which meets it with the same slope.
Jet labCube(const Jet& f) {
  constexpr double joint = 6.0 / 29;
  const auto value = [](double v) { return v > joint ? v * v * v : (116 * v - 16) / labKappa; };
  const Interval x = f.value;
  Interval first{0, 0}, second{0, 0};
  bool any = false;
  if (x.lo <= joint) {
    first = point(116 / labKappa);
    second = point(0.0);
    any = true;
  }
  if (x.hi > joint) {
    const Interval above{std::max(x.lo, joint), x.hi};
    const Interval f1 = 3.0 * square(above), f2 = 6.0 * above;
    first = any ? hull(first, f1) : f1;
    second = any ? hull(second, f2) : f2;
  }
  return compose(f, {value(x.lo), value(x.hi)}, first, second, true, value(f.centre));
}

void labToXyzD50(const Jet lab[3], Jet xyz[3]) {
  const Jet f1 = (1.0 / 116) * (lab[0] + 16.0);
  const Jet f0 = (1.0 / 500) * lab[1] + f1;
  const Jet f2 = f1 - (1.0 / 200) * lab[2];
  const Jet f[3] = {f0, f1, f2};
  for (int k = 0; k < 3; ++k) xyz[k] = d50White[k] * labCube(f[k]);
}

Jet sine(const Jet& angle) {
  const Interval s = sineRange(angle.value), c = cosineRange(angle.value);
  return compose(angle, s, c, -s, true, std::sin(angle.centre));
}

Jet cosine(const Jet& angle) {
  const Interval s = sineRange(angle.value), c = cosineRange(angle.value);
  return compose(angle, c, -s, -c, true, std::cos(angle.centre));
}

void polarToRectangular(const Jet lch[3], Jet lab[3]) {
  const Jet lightness = lch[0], chroma = lch[1], angle = radiansPerDegree * lch[2];
  lab[0] = lightness;
  lab[1] = chroma * cosine(angle);
  lab[2] = chroma * sine(angle);
}

// CSS's hslToRgb takes each channel as L - C * k(n + h / 30) with k a trapezoid of period 12:
// -1 on [10, 14], rising to 1 on [2, 4], 1 on [4, 8], falling on [8, 10] (mod 12).
double trapezoid(double s) {
  const double m = s - 12 * std::floor(s / 12);
  return std::max(-1.0, std::min({m - 3, 9 - m, 1.0}));
}

Jet trapezoid(const Jet& g) {
  const Interval s = g.value;
  if (s.hi - s.lo >= 12)
    return compose(g, {-1, 1}, {-1, 1}, point(0.0), false, trapezoid(g.centre));
  Interval value = between(trapezoid(s.lo), trapezoid(s.hi));
  bool kink = false;
  // The corners at 2, 4, 8 and 10 (mod 12), and the slope of each stretch between them.
  const double corners[4] = {2, 4, 8, 10};
  const double slopes[4] = {1, 0, -1, 0};  // after each corner
  const double base = 12 * std::floor(s.lo / 12);
  // Before corner 2 (mod 12) the slope is that of the stretch after corner 10.
  double slopeAtStart = 0;
  for (int k = 3; k >= 0; --k)
    if (s.lo - base >= corners[k]) {
      slopeAtStart = slopes[k];
      break;
    }
  Interval first = point(slopeAtStart);
  for (double turn = base; turn <= s.hi; turn += 12)
    for (int k = 0; k < 4; ++k) {
      const double c = turn + corners[k];
      if (c > s.lo && c < s.hi) {
        kink = true;
        first = hull(first, point(slopes[k]));
        value = hull(value, point(trapezoid(c)));
      }
    }
  return compose(g, value, first, point(0.0), !kink, trapezoid(g.centre));
}

void hslToSrgb(const Jet hsl[3], Jet rgb[3]) {
  const Jet hue = hsl[0], saturation = 0.01 * hsl[1], lightness = 0.01 * hsl[2];
  const Jet chroma = saturation * lesser(lightness, constant(1.0) - lightness);
  const double n[3] = {0, 8, 4};
  for (int k = 0; k < 3; ++k) rgb[k] = lightness - chroma * trapezoid((1.0 / 30) * hue + n[k]);
}

// Either of two branches, where a continuous function's argument reaches both: at the centre,
// the one given.
Jet joined(const Jet& a, const Jet& b, double centre, double radius) {
  return tightened({hull(a.value, b.value), hull(a.first, b.first), hull(a.second, b.second), false,
                    centre, radius, true});
}

// CSS's hwbToRgb: the pure hue, hsl(h 100% 50%), scaled and lifted, or a grey where whiteness and
// blackness fill the whole.
void hwbToSrgb(const Jet hwb[3], Jet rgb[3]) {
  const Jet white = 0.01 * hwb[1], black = 0.01 * hwb[2];
  const Jet total = white + black;
  const bool grey = total.value.hi >= 1, hue = total.value.lo < 1;
  Jet greys{}, hues[3]{};
  if (grey) {
    // Only where the total is at least 1 is the grey taken: its reciprocal is then at most 1.
    // Where the total reaches below 1 too, the grey's jet is of that part alone, not centred.
    Jet atLeastOne = total;
    atLeastOne.value.lo = std::max(atLeastOne.value.lo, 1.0);
    Jet whiteHere = white;
    if (hue) atLeastOne.centred = whiteHere.centred = false;
    greys = whiteHere * reciprocal(atLeastOne);
  }
  if (hue) {
    const Jet pure[3] = {hwb[0], constant(100), constant(50)};
    hslToSrgb(pure, hues);
    for (Jet& c : hues) c = c * (constant(1.0) - total) + white;
  }
  for (int k = 0; k < 3; ++k) {
    if (grey && hue) {
      const bool greyAtCentre = total.centre >= 1;
      rgb[k] = joined(greys, hues[k], greyAtCentre ? white.centre / total.centre : hues[k].centre,
                      total.radius);
    } else {
      rgb[k] = grey ? greys : hues[k];
    }
  }
}

}  // namespace

void displayJets(Space space, const Jet in[3], Jet out[3]) {
  Jet c[3] = {in[0], in[1], in[2]};
  // Each space's steps towards linear sRGB, as colour::displayPath takes them.
  switch (space) {
    case Space::srgb:
      break;
    case Space::hsl:
      hslToSrgb(c, c);
      break;
    case Space::hwb:
      hwbToSrgb(c, c);
      break;
    case Space::srgbLinear:
      break;
    case Space::xyzD65:
      multiply(xyzToLinearSrgb, c, c);
      break;
    case Space::xyzD50:
      multiply(d50ToD65, c, c);
      multiply(xyzToLinearSrgb, c, c);
      break;
    case Space::displayP3:
      eachComponent(srgbDecoding, c, c);
      multiply(linearP3ToXyz, c, c);
      multiply(xyzToLinearSrgb, c, c);
      break;
    case Space::a98Rgb:
      eachComponent(a98Decoding, c, c);
      multiply(linearA98ToXyz, c, c);
      multiply(xyzToLinearSrgb, c, c);
      break;
    case Space::rec2020:
      eachComponent(rec2020Decoding, c, c);
      multiply(linearRec2020ToXyz, c, c);
      multiply(xyzToLinearSrgb, c, c);
      break;
    case Space::prophotoRgb:
      eachComponent(prophotoDecoding, c, c);
      multiply(linearProphotoToXyzD50, c, c);
      multiply(d50ToD65, c, c);
      multiply(xyzToLinearSrgb, c, c);
      break;
    case Space::lch:
      polarToRectangular(c, c);
      [[fallthrough]];
    case Space::lab:
      labToXyzD50(c, c);
      multiply(d50ToD65, c, c);
      multiply(xyzToLinearSrgb, c, c);
      break;
    case Space::oklch:
      polarToRectangular(c, c);
      [[fallthrough]];
    case Space::oklab:
      multiply(oklabToLms, c, c);
      for (Jet& j : c) j = cube(j);
      multiply(lmsToXyz, c, c);
      multiply(xyzToLinearSrgb, c, c);
      break;
  }
  const bool linear = !(space == Space::srgb || space == Space::hsl || space == Space::hwb);
  if (linear) eachComponent(srgbEncoding, c, c);
  for (int k = 0; k < 3; ++k) out[k] = c[k];
}

}  // namespace ormgradient::css
