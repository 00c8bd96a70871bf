#include "spaces.h"

#include <algorithm>
#include <cmath>

#include "matrices.h"

namespace ormgradient::colour {
namespace {

// The D50 white of CIE Lab, from its chromaticity (0.3457, 0.3585).
constexpr double d50White[3] = {0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};
// CIE's Lab constants as exact fractions: 6^3 / 29^3 and 29^3 / 3^3.
constexpr double labEpsilon = 216.0 / 24389;
constexpr double labKappa = 24389.0 / 27;
// Below these chromas CSS's conversion code takes the hue as powerless.
constexpr double lchAchromatic = 0.0015;
constexpr double oklchAchromatic = 0.000004;

constexpr double degreesPerRadian = 180.0 / 3.14159265358979323846;
constexpr double radiansPerDegree = 3.14159265358979323846 / 180.0;

// Left to right, each product and sum rounded once.
void multiply(const Matrix& m, const double in[3], double out[3]) {
  const double x = in[0], y = in[1], z = in[2];
  for (int row = 0; row < 3; ++row) out[row] = m[row][0] * x + m[row][1] * y + m[row][2] * z;
}

double cube(double x) {
  return x * x * x;
}

double withSign(double magnitude, double of) {
  return of < 0.0 ? -magnitude : magnitude;
}

// The transfer functions, odd about 0 as CSS extends them to out-of-gamut components.
double a98ToLinear(double c) {
  return withSign(std::pow(std::fabs(c), 563.0 / 256), c);
}
double linearToA98(double l) {
  return withSign(std::pow(std::fabs(l), 256.0 / 563), l);
}

double prophotoToLinear(double c) {
  const double magnitude = std::fabs(c);
  if (magnitude <= 16.0 / 512) return c / 16;
  return withSign(std::pow(magnitude, 1.8), c);
}
double linearToProphoto(double l) {
  const double magnitude = std::fabs(l);
  if (magnitude >= 1.0 / 512) return withSign(std::pow(magnitude, 1 / 1.8), l);
  return 16 * l;
}

// ITU-R BT.2020-2's curve, as CSS Color 4 publishes it and Chromium draws it.
constexpr double rec2020Alpha = 1.09929682680944;
constexpr double rec2020Beta = 0.018053968510807;
double rec2020ToLinear(double c) {
  const double magnitude = std::fabs(c);
  if (magnitude < rec2020Beta * 4.5) return c / 4.5;
  return withSign(std::pow((magnitude + rec2020Alpha - 1) / rec2020Alpha, 1 / 0.45), c);
}
double linearToRec2020(double l) {
  const double magnitude = std::fabs(l);
  if (magnitude > rec2020Beta)
    return withSign(rec2020Alpha * std::pow(magnitude, 0.45) - (rec2020Alpha - 1), l);
  return 4.5 * l;
}

template <double (*transfer)(double)>
void eachComponent(const double in[3], double out[3]) {
  for (int k = 0; k < 3; ++k) out[k] = transfer(in[k]);
}

double normalisedHue(double hue) {
  double h = std::fmod(hue, 360.0);
  if (h < 0.0) h += 360.0;
  return h == 360.0 ? 0.0 : h;  // a tiny negative hue plus 360 can round to 360
}

// HSL and HWB to and from sRGB: CSS Color 4's hslToRgb, rgbToHsl, hwbToRgb and rgbToHwb.
void hslToSrgb(const double hsl[3], double rgb[3]) {
  const double hue = normalisedHue(hsl[0]), saturation = hsl[1] / 100, lightness = hsl[2] / 100;
  const double chroma = saturation * std::min(lightness, 1 - lightness);
  const double n[3] = {0, 8, 4};
  for (int k = 0; k < 3; ++k) {
    const double sector = std::fmod(n[k] + hue / 30, 12.0);
    rgb[k] = lightness - chroma * std::max(-1.0, std::min({sector - 3, 9 - sector, 1.0}));
  }
}

// The hue of an sRGB colour in degrees, NaN where it has none (all three components equal).
double srgbHue(const double rgb[3], double max, double min) {
  const double d = max - min;
  if (d == 0.0) return NAN;
  double hue;
  if (max == rgb[0]) {
    hue = (rgb[1] - rgb[2]) / d + (rgb[1] < rgb[2] ? 6 : 0);
  } else if (max == rgb[1]) {
    hue = (rgb[2] - rgb[0]) / d + 2;
  } else {
    hue = (rgb[0] - rgb[1]) / d + 4;
  }
  return hue * 60;
}

void srgbToHsl(const double rgb[3], double hsl[3]) {
  const double max = std::max({rgb[0], rgb[1], rgb[2]});
  const double min = std::min({rgb[0], rgb[1], rgb[2]});
  const double lightness = (min + max) / 2;
  double hue = srgbHue(rgb, max, min), saturation = 0.0;
  if (!std::isnan(hue))
    saturation = lightness == 0.0 || lightness == 1.0
                     ? 0.0
                     : (max - lightness) / std::min(lightness, 1 - lightness);
  // Far out of gamut the saturation comes out negative: the same colour has the opposite hue.
  if (saturation < 0.0) {
    hue += 180;
    saturation = -saturation;
  }
  hsl[0] = std::isnan(hue) ? hue : normalisedHue(hue);
  hsl[1] = saturation * 100;
  hsl[2] = lightness * 100;
}

void hwbToSrgb(const double hwb[3], double rgb[3]) {
  const double white = hwb[1] / 100, black = hwb[2] / 100;
  if (white + black >= 1) {
    const double grey = white / (white + black);
    rgb[0] = rgb[1] = rgb[2] = grey;
    return;
  }
  const double pure[3] = {hwb[0], 100, 50};
  hslToSrgb(pure, rgb);
  // CSS's c (1 - W - B) + W as the blend c (1 - B) + (1 - c) W: the same value, but a channel of
  // the pure hue that is 0 or 1 comes out as W or 1 - B with one rounding. hwb(120 30% 50%) has
  // green 1 - 0.5, exactly a half-level of 8 bits, where the sum loses it below the half.
  for (int k = 0; k < 3; ++k) rgb[k] = rgb[k] * (1 - black) + (1 - rgb[k]) * white;
}

void srgbToHwb(const double rgb[3], double hwb[3]) {
  const double max = std::max({rgb[0], rgb[1], rgb[2]});
  const double min = std::min({rgb[0], rgb[1], rgb[2]});
  const double hue = srgbHue(rgb, max, min);
  hwb[0] = std::isnan(hue) ? hue : normalisedHue(hue);
  hwb[1] = min * 100;
  hwb[2] = (1 - max) * 100;
}

void xyzD50ToLab(const double xyz[3], double lab[3]) {
  double f[3];
  for (int k = 0; k < 3; ++k) {
    const double relative = xyz[k] / d50White[k];
    f[k] = relative > labEpsilon ? std::cbrt(relative) : (labKappa * relative + 16) / 116;
  }
  lab[0] = 116 * f[1] - 16;
  lab[1] = 500 * (f[0] - f[1]);
  lab[2] = 200 * (f[1] - f[2]);
}

void labToXyzD50(const double lab[3], double xyz[3]) {
  const double f1 = (lab[0] + 16) / 116;
  const double f0 = lab[1] / 500 + f1;
  const double f2 = f1 - lab[2] / 200;
  const double relative[3] = {
      cube(f0) > labEpsilon ? cube(f0) : (116 * f0 - 16) / labKappa,
      lab[0] > labKappa * labEpsilon ? cube(f1) : lab[0] / labKappa,
      cube(f2) > labEpsilon ? cube(f2) : (116 * f2 - 16) / labKappa,
  };
  for (int k = 0; k < 3; ++k) xyz[k] = relative[k] * d50White[k];
}

void xyzToOklab(const double xyz[3], double oklab[3]) {
  double lms[3];
  multiply(xyzToLms, xyz, lms);
  for (double& c : lms) c = std::cbrt(c);
  multiply(lmsToOklab, lms, oklab);
}

void oklabToXyz(const double oklab[3], double xyz[3]) {
  double lms[3];
  multiply(oklabToLms, oklab, lms);
  for (double& c : lms) c = cube(c);
  multiply(lmsToXyz, lms, xyz);
}

// The sine and cosine of |x| <= 0.8 by their Taylor series, to x^15 and x^16: the first term
// left out is below 1e-16 of the result. Each series in x^2 is summed in Estrin's order, pairs of
// terms and then pairs of pairs, which keeps the steps short; each step rounds once, so that the
// results are within a few units in the last place and the same bits everywhere, since no step
// is the C library's.
struct SineAndCosine {
  double sine, cosine;
};

SineAndCosine sineAndCosineNearZero(double x) {
  const double x2 = x * x, x4 = x2 * x2, x8 = x4 * x4;
  // sin x = x + x^3 (s0 + s1 x^2 + ... + s6 x^12), cos x = 1 - x^2 / 2 + x^4 (c0 + ... + c6 x^12)
  const double s01 = -1.0 / 6 + x2 * (1.0 / 120), s23 = -1.0 / 5040 + x2 * (1.0 / 362880);
  const double s45 = -1.0 / 39916800 + x2 * (1.0 / 6227020800);
  const double s67 = -1.0 / 1307674368000 + x2 * (1.0 / 355687428096000);
  const double c01 = 1.0 / 24 + x2 * (-1.0 / 720), c23 = 1.0 / 40320 + x2 * (-1.0 / 3628800);
  const double c45 = 1.0 / 479001600 + x2 * (-1.0 / 87178291200);
  const double c67 = 1.0 / 20922789888000 + x2 * (-1.0 / 6402373705728000);
  const double sineSeries = (s01 + x4 * s23) + x8 * (s45 + x4 * s67);
  const double cosineSeries = (c01 + x4 * c23) + x8 * (c45 + x4 * c67);
  return {x + x * x2 * sineSeries, 1.0 - x2 / 2 + x4 * cosineSeries};
}

void oklabToLinearSrgb(const double oklab[3], double rgb[3]) {
  double xyz[3];
  oklabToXyz(oklab, xyz);
  multiply(xyzToLinearSrgb, xyz, rgb);
}

// Polar to rectangular: L, C, hue in degrees to L, a, b, and back. The hue is taken exactly to
// the nearest quarter turn, h = 90 q + r with |r| about 45 at most (h - 90 q is a difference
// within a factor of two); r alone is converted to radians, one rounding, for the series above;
// the quarter turns swap and negate the two exactly. A hue beyond a million degrees either way is
// first reduced by fmod, also exact, and NaN, which no caller passes, reads as 0.
void polarToRectangular(const double lch[3], double lab[3]) {
  double hue = lch[2];
  if (!(std::fabs(hue) < 1e6)) hue = std::isnan(hue) ? 0.0 : std::fmod(hue, 360.0);
  const double nearest = hue / 90 + 0.5;
  int quarters = static_cast<int>(nearest);
  if (nearest < quarters) --quarters;  // the floor, below 0 too
  const double angle = (hue - 90.0 * quarters) * radiansPerDegree;
  const SineAndCosine sc = sineAndCosineNearZero(angle);
  const double c = sc.cosine, s = sc.sine;
  double cosHue = c, sinHue = s;
  switch (quarters & 3) {
    case 1:
      cosHue = -s, sinHue = c;
      break;
    case 2:
      cosHue = -c, sinHue = -s;
      break;
    case 3:
      cosHue = s, sinHue = -c;
      break;
    default:
      break;
  }
  lab[0] = lch[0];
  lab[1] = lch[1] * cosHue;
  lab[2] = lch[1] * sinHue;
}

void rectangularToPolar(const double lab[3], double lch[3]) {
  lch[0] = lab[0];
  lch[1] = std::sqrt(lab[1] * lab[1] + lab[2] * lab[2]);
  lch[2] = normalisedHue(std::atan2(lab[2], lab[1]) * degreesPerRadian);
}

// The space each space is defined from, nearer XYZ D65, and the two steps between them.
struct Definition {
  Space base;
  void (*toBase)(const double[3], double[3]);
  void (*fromBase)(const double[3], double[3]);
};

template <const Matrix& to, const Matrix& from>
constexpr Definition linearRgb() {
  return {Space::xyzD65, [](const double in[3], double out[3]) { multiply(to, in, out); },
          [](const double in[3], double out[3]) { multiply(from, in, out); }};
}

// An RGB space with a transfer function over a linear one: decode then the matrix, and back.
template <double (*decode)(double), double (*encode)(double), const Matrix& to, const Matrix& from>
constexpr Definition encodedRgb(Space base) {
  return {base,
          [](const double in[3], double out[3]) {
            double linear[3];
            eachComponent<decode>(in, linear);
            multiply(to, linear, out);
          },
          [](const double in[3], double out[3]) {
            double linear[3];
            multiply(from, in, linear);
            eachComponent<encode>(linear, out);
          }};
}

Definition definition(Space space) {
  switch (space) {
    case Space::srgb:
      return {Space::srgbLinear, eachComponent<srgbToLinear>, eachComponent<linearToSrgb>};
    case Space::srgbLinear:
      return linearRgb<linearSrgbToXyz, xyzToLinearSrgb>();
    case Space::displayP3:
      return encodedRgb<srgbToLinear, linearToSrgb, linearP3ToXyz, xyzToLinearP3>(Space::xyzD65);
    case Space::a98Rgb:
      return encodedRgb<a98ToLinear, linearToA98, linearA98ToXyz, xyzToLinearA98>(Space::xyzD65);
    case Space::rec2020:
      return encodedRgb<rec2020ToLinear, linearToRec2020, linearRec2020ToXyz, xyzToLinearRec2020>(
          Space::xyzD65);
    case Space::prophotoRgb:
      return encodedRgb<prophotoToLinear, linearToProphoto, linearProphotoToXyzD50,
                        xyzD50ToLinearProphoto>(Space::xyzD50);
    case Space::xyzD50:
      return linearRgb<d50ToD65, d65ToD50>();
    case Space::lab:
      return {Space::xyzD50, labToXyzD50, xyzD50ToLab};
    case Space::lch:
      return {Space::lab, polarToRectangular, rectangularToPolar};
    case Space::oklab:
      return {Space::xyzD65, oklabToXyz, xyzToOklab};
    case Space::oklch:
      return {Space::oklab, polarToRectangular, rectangularToPolar};
    case Space::hsl:
      return {Space::srgb, hslToSrgb, srgbToHsl};
    case Space::hwb:
      return {Space::srgb, hwbToSrgb, srgbToHwb};
    case Space::xyzD65:
      break;
  }
  return {Space::xyzD65, nullptr, nullptr};
}

int depth(Space space) {
  int steps = 0;
  for (; space != Space::xyzD65; space = definition(space).base) ++steps;
  return steps;
}

// The analogous components of CSS Color 4, 12.2: each space's components by their kind.
enum class Kind { none, red, green, blue, lightness, colourfulness, hue, opponentA, opponentB };

void kinds(Space space, Kind out[3]) {
  switch (space) {
    case Space::lab:
    case Space::oklab:
      out[0] = Kind::lightness, out[1] = Kind::opponentA, out[2] = Kind::opponentB;
      return;
    case Space::lch:
    case Space::oklch:
      out[0] = Kind::lightness, out[1] = Kind::colourfulness, out[2] = Kind::hue;
      return;
    case Space::hsl:
      out[0] = Kind::hue, out[1] = Kind::colourfulness, out[2] = Kind::lightness;
      return;
    case Space::hwb:
      out[0] = Kind::hue, out[1] = Kind::none, out[2] = Kind::none;
      return;
    default:  // the RGB spaces and XYZ: X, Y and Z are analogous to red, green and blue
      out[0] = Kind::red, out[1] = Kind::green, out[2] = Kind::blue;
      return;
  }
}

}  // namespace

std::string_view spaceName(Space space) {
  switch (space) {
    case Space::srgb:
      return "srgb";
    case Space::srgbLinear:
      return "srgb-linear";
    case Space::displayP3:
      return "display-p3";
    case Space::a98Rgb:
      return "a98-rgb";
    case Space::prophotoRgb:
      return "prophoto-rgb";
    case Space::rec2020:
      return "rec2020";
    case Space::xyzD50:
      return "xyz-d50";
    case Space::xyzD65:
      return "xyz-d65";
    case Space::lab:
      return "lab";
    case Space::lch:
      return "lch";
    case Space::oklab:
      return "oklab";
    case Space::oklch:
      return "oklch";
    case Space::hsl:
      return "hsl";
    case Space::hwb:
      return "hwb";
  }
  return "";
}

int hueIndex(Space space) {
  switch (space) {
    case Space::hsl:
    case Space::hwb:
      return 0;
    case Space::lch:
    case Space::oklch:
      return 2;
    default:
      return -1;
  }
}

double srgbToLinear(double encoded) {
  const double magnitude = std::fabs(encoded);
  if (magnitude <= 0.04045) return encoded / 12.92;
  return withSign(std::pow((magnitude + 0.055) / 1.055, 2.4), encoded);
}

double linearToSrgb(double linear) {
  const double magnitude = std::fabs(linear);
  if (magnitude <= 0.0031308) return linear * 12.92;
  return withSign(1.055 * std::pow(magnitude, 1.0 / 2.4) - 0.055, linear);
}

void convert(Space from, const double in[3], Space to, double out[3]) {
  double c[3] = {in[0], in[1], in[2]};
  int fromDepth = depth(from), toDepth = depth(to);
  // Up from the source to the depth of the target, then both up together until they meet.
  Space downPath[16];
  int downSteps = 0;
  while (fromDepth > toDepth) {
    const Definition d = definition(from);
    double next[3];
    d.toBase(c, next);
    std::copy(next, next + 3, c);
    from = d.base;
    --fromDepth;
  }
  while (toDepth > fromDepth) {
    downPath[downSteps++] = to;
    to = definition(to).base;
    --toDepth;
  }
  while (from != to) {
    const Definition d = definition(from);
    double next[3];
    d.toBase(c, next);
    std::copy(next, next + 3, c);
    from = d.base;
    downPath[downSteps++] = to;
    to = definition(to).base;
  }
  while (downSteps > 0) {
    double next[3];
    definition(downPath[--downSteps]).fromBase(c, next);
    std::copy(next, next + 3, c);
  }
  std::copy(c, c + 3, out);
}

Colour convertForMix(const Colour& colour, Space to) {
  Colour result = colour;
  if (colour.space != to) {
    double written[3];
    for (int k = 0; k < 3; ++k)
      written[k] = std::isnan(colour.components[k]) ? 0.0 : colour.components[k];
    result.space = to;
    convert(colour.space, written, to, result.components);
  }
  // A powerless hue is missing, whether the conversion leaves it so or the stop is written so
  // (CSS Color 4, 4.4.1, as Chromium draws it). It is judged on the converted values, before the
  // missing components are carried over below; in a colour written in the space, a missing
  // chroma or saturation (NaN) fails each comparison and leaves the hue as it is.
  double* c = result.components;
  switch (to) {
    case Space::lch:
      if (c[1] <= lchAchromatic) c[2] = NAN;
      break;
    case Space::oklch:
      if (c[1] <= oklchAchromatic) c[2] = NAN;
      break;
    case Space::hsl:
      if (c[1] == 0.0) c[0] = NAN;
      break;
    case Space::hwb:
      if (c[1] + c[2] >= 100) {
        c[0] = NAN;
        // Whiteness and blackness beyond 100 between them are the grey W / (W + B), the same
        // colour as the two scaled to add up to 100, which is what the mix takes.
        const double sum = c[1] + c[2];
        if (sum > 100) c[1] = c[1] / sum * 100, c[2] = c[2] / sum * 100;
      }
      break;
    default:
      break;
  }
  if (colour.space != to) {
    Kind fromKinds[3], toKinds[3];
    kinds(colour.space, fromKinds);
    kinds(to, toKinds);
    for (int k = 0; k < 3; ++k) {
      if (!std::isnan(colour.components[k]) || fromKinds[k] == Kind::none) continue;
      for (int j = 0; j < 3; ++j)
        if (toKinds[j] == fromKinds[k]) c[j] = NAN;
    }
  }
  return result;
}

DisplayPath displayPath(Space space) {
  DisplayPath path{{}, 0, true};
  if (space == Space::srgb || space == Space::hsl || space == Space::hwb) path.linear = false;
  for (; space != Space::srgb && space != Space::srgbLinear && space != Space::xyzD65;
       space = definition(space).base) {
    if (space == Space::oklab) {
      // Oklab to XYZ and XYZ to linear sRGB in one call, the same steps.
      path.steps[path.count++] = oklabToLinearSrgb;
      return path;
    }
    path.steps[path.count++] = definition(space).toBase;
  }
  if (space == Space::xyzD65) path.steps[path.count++] = definition(Space::srgbLinear).fromBase;
  return path;
}

void toDisplay(const DisplayPath& path, const double in[3], double out[3]) {
  double buffers[2][3];
  const double* from = in;
  for (int k = 0; k < path.count; ++k) {
    double* to = k + 1 == path.count ? out : buffers[k & 1];
    path.steps[k](from, to);
    from = to;
  }
  if (path.count == 0) std::copy(in, in + 3, out);
}

}  // namespace ormgradient::colour
