// An independent reference for the colour rule, written from CSS Color Level 4 rather than from
// the library's code: every step in binary128 (__float128 with libquadmath, or a long double of
// 113 bits), the matrices from their published rationals, and the published decimals read digit
// for digit into binary128 (not through a double), so that the library's double arithmetic is
// held against the formulas some 1e-30 away. Each conversion goes the long way, through XYZ D65.
#ifndef ORMGRADIENT23_TESTS_COLOUR_REFERENCE_H
#define ORMGRADIENT23_TESTS_COLOUR_REFERENCE_H

#include <cfloat>
#include <cmath>
#include <string>

#include "colour/colour.h"

#if ORMGRADIENT23_REFERENCE_STEPS_QUADMATH
// Declared by hand instead of through quadmath.h, so extern "C" is needed for the linker to match
// libquadmath's unmangled names, and each signature must agree with the library's.
extern "C" __float128 powq(__float128, __float128);
extern "C" __float128 cbrtq(__float128);
extern "C" __float128 sinq(__float128);
extern "C" __float128 cosq(__float128);
extern "C" __float128 atan2q(__float128, __float128);
extern "C" __float128 sqrtq(__float128);
extern "C" __float128 fmodq(__float128, __float128);
#define ORMGRADIENT23_COLOUR_REFERENCE 1
#elif ORMGRADIENT23_REFERENCE_STEPS_LONG_DOUBLE
// An x87 long double has 64 bits of mantissa and a plain double 53; either would bring the
// reference too near the error it is meant to measure, so the build stops.
static_assert(LDBL_MANT_DIG == 113, "long double is not binary128");
#define ORMGRADIENT23_COLOUR_REFERENCE 1
#endif

#if ORMGRADIENT23_COLOUR_REFERENCE
namespace colour_reference {

using ormgradient::colour::Space;

#if ORMGRADIENT23_REFERENCE_STEPS_QUADMATH
using R = __float128;
// These wrappers give both choices of R the same names, so the formulas below are written once. A
// negative x with a fractional y gives NaN, which is why the transfer functions pass a magnitude
// and put the sign back.
inline R power(R x, R y) {
  return powq(x, y);
}
// Takes the real root of a negative number, -8 to -2, where power with 1/3 would give NaN. Colours
// outside the gamut can have negative LMS values, so this matters in fromXyz.
inline R cubeRoot(R x) {
  return cbrtq(x);
}
inline R sine(R x) {
  return sinq(x);
}
inline R cosine(R x) {
  return cosq(x);
}
inline R arcTangent2(R y, R x) {
  return atan2q(y, x);
}
inline R squareRoot(R x) {
  return sqrtq(x);
}
// The remainder is exact and keeps the sign of x: -725.5 over 360 gives -5.5.
inline R remainderOf(R x, R y) {
  return fmodq(x, y);
}
#else
using R = long double;
inline R power(R x, R y) {
  return powl(x, y);
}
inline R cubeRoot(R x) {
  return cbrtl(x);
}
inline R sine(R x) {
  return sinl(x);
}
inline R cosine(R x) {
  return cosl(x);
}
inline R arcTangent2(R y, R x) {
  return atan2l(y, x);
}
inline R squareRoot(R x) {
  return sqrtl(x);
}
inline R remainderOf(R x, R y) {
  return fmodl(x, y);
}
#endif

inline R magnitude(R x) {
  return x < 0 ? -x : x;
}
// Zero counts as positive, which does no harm where the result multiplies a power of zero.
inline R signOf(R x) {
  return x < 0 ? -1 : 1;
}

// A decimal as written, "0.8190224379967030", exactly its digits over a power of ten, in R.
inline R decimal(const char* text) {
  // Both stay whole numbers, and exact while value is below 2^113 (about 1e34), so up to 34 digits
  // the closing division is the one rounding. "0.055" becomes 55 over 1000.
  R value = 0, scale = 1;
  bool negative = false, fraction = false;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '-') {
      negative = true;
    } else if (*c == '.') {
      fraction = true;
    } else {
      // Whatever is not a minus or a point is taken as a digit, so the text must hold no exponent,
      // space or plus sign.
      value = value * 10 + (*c - '0');
      if (fraction) scale *= 10;
    }
  }
  return (negative ? -value : value) / scale;
}

// These 36 digits go past 2^113, so the last steps of the accumulation round too, which touches
// just the last bits of R.
inline R pi() {
  return decimal("3.14159265358979323846264338327950288");
}

// Indexed by row, then column, and multiplied by a column vector in apply.
struct Matrix {
  R m[3][3];
};

inline void apply(const Matrix& m, const R in[3], R out[3]) {
  // Copied before out is written, so in and out may be the same array.
  R x = in[0], y = in[1], z = in[2];
  for (int r = 0; r < 3; ++r) out[r] = m.m[r][0] * x + m.m[r][1] * y + m.m[r][2] * z;
}

// CSS Color 4, section 18.
inline Matrix rational(const long long n[3][3], const long long d[3][3]) {
  Matrix m;
  // Each integer becomes an R before the division; dividing the integers would truncate 506752 /
  // 1228815 to 0.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m.m[r][c] = R(n[r][c]) / R(d[r][c]);
  return m;
}

inline Matrix decimals(const char* const t[3][3]) {
  Matrix m;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m.m[r][c] = decimal(t[r][c]);
  return m;
}

// Built on the first call and kept until the program ends, so callers may hold the reference; the
// other matrix functions work the same way. The middle row, about 0.2126, 0.7152 and 0.0722, adds
// up to 1, so linear white gets Y = 1.
inline const Matrix& srgbToXyz() {
  static const long long n[3][3] = {
      {506752, 87881, 12673}, {87098, 175762, 12673}, {7918, 87881, 1001167}};
  static const long long d[3][3] = {
      {1228815, 245763, 70218}, {409605, 245763, 175545}, {409605, 737289, 1053270}};
  static const Matrix m = rational(n, d);
  return m;
}
inline const Matrix& xyzToSrgb() {
  static const long long n[3][3] = {
      {12831, -329, -1974}, {-851781, 1648619, 36519}, {705, -2585, 705}};
  static const long long d[3][3] = {
      {3959, 214, 3959}, {878810, 878810, 878810}, {12673, 12673, 667}};
  static const Matrix m = rational(n, d);
  return m;
}
inline const Matrix& p3ToXyz() {
  static const long long n[3][3] = {
      {608311, 189793, 198249}, {35783, 247089, 198249}, {0, 32229, 5220557}};
  // The 1 under a zero numerator is there so that the entry divides to 0 rather than to NaN.
  static const long long d[3][3] = {
      {1250200, 714400, 1000160}, {156275, 357200, 2500400}, {1, 714400, 5000800}};
  static const Matrix m = rational(n, d);
  return m;
}
inline const Matrix& xyzToP3() {
  static const long long n[3][3] = {
      {446124, -333277, -72051}, {-14852, 63121, 423}, {11844, -50337, 316169}};
  static const long long d[3][3] = {
      {178915, 357830, 178915}, {17905, 35810, 17905}, {330415, 660830, 330415}};
  static const Matrix m = rational(n, d);
  return m;
}
inline const Matrix& a98ToXyz() {
  static const long long n[3][3] = {
      {573536, 263643, 187206}, {591459, 6239551, 374412}, {53769, 351524, 4929758}};
  static const long long d[3][3] = {
      {994567, 1420810, 994567}, {1989134, 9945670, 4972835}, {1989134, 4972835, 4972835}};
  static const Matrix m = rational(n, d);
  return m;
}
inline const Matrix& xyzToA98() {
  static const long long n[3][3] = {
      {1829569, -506331, -308931}, {-851781, 1648619, 36519}, {16779, -147721, 1266979}};
  static const long long d[3][3] = {
      {896150, 896150, 896150}, {878810, 878810, 878810}, {1248040, 1248040, 1248040}};
  static const Matrix m = rational(n, d);
  return m;
}
inline const Matrix& rec2020ToXyz() {
  static const long long n[3][3] = {
      {63426534, 20160776, 47086771}, {26158966, 472592308, 8267143}, {0, 19567812, 295819943}};
  static const long long d[3][3] = {{99577255, 139408157, 278816314},
                                    {99577255, 697040785, 139408157},
                                    {1, 697040785, 278816314}};
  static const Matrix m = rational(n, d);
  return m;
}
inline const Matrix& xyzToRec2020() {
  static const long long n[3][3] = {
      {30757411, -6372589, -4539589}, {-19765991, 47925759, 467509}, {792561, -1921689, 42328811}};
  static const long long d[3][3] = {{17917100, 17917100, 17917100},
                                    {29648200, 29648200, 29648200},
                                    {44930125, 44930125, 44930125}};
  static const Matrix m = rational(n, d);
  return m;
}
// Unlike the RGB matrices above, this one ends in XYZ relative to D50, so toXyz has to apply
// d50ToD65 after it and fromXyz d65ToD50 before its inverse.
inline const Matrix& prophotoToXyzD50() {
  static const char* const t[3][3] = {
      {"0.79776664490064230", "0.13518129740053308", "0.03134773412839220"},
      {"0.28807482881940130", "0.71183523424187300", "0.00008993693872564"},
      {"0", "0", "0.82510460251046020"}};
  static const Matrix m = decimals(t);
  return m;
}
inline const Matrix& xyzD50ToProphoto() {
  static const char* const t[3][3] = {
      {"1.34578688164715830", "-0.25557208737979464", "-0.05110186497554526"},
      {"-0.54463070512490190", "1.50824774284514680", "0.02052744743642139"},
      {"0", "0", "1.21196754563894520"}};
  static const Matrix m = decimals(t);
  return m;
}
// This and d50ToD65 are each rounded decimals, not exact inverses, so a trip there and back agrees
// to about the printed digits and not to the precision of R.
inline const Matrix& d65ToD50() {
  static const char* const t[3][3] = {
      {"1.0479297925449969", "0.022946870601609652", "-0.05019226628920524"},
      {"0.02962780877005599", "0.9904344267538799", "-0.017073799063418826"},
      {"-0.009243040646204504", "0.015055191490298152", "0.7518742814281371"}};
  static const Matrix m = decimals(t);
  return m;
}
inline const Matrix& d50ToD65() {
  static const char* const t[3][3] = {
      {"0.955473421488075", "-0.02309845494876471", "0.06325924320057072"},
      {"-0.0283697093338637", "1.0099953980813041", "0.021041441191917323"},
      {"0.012314014864481998", "-0.020507649298898964", "1.330365926242124"}};
  static const Matrix m = decimals(t);
  return m;
}
// Expects XYZ relative to D65. The cube root belongs between this matrix and lmsToOklab, and
// fromXyz applies it there.
inline const Matrix& xyzToLms() {
  static const char* const t[3][3] = {
      {"0.8190224379967030", "0.3619062600528904", "-0.1288737815209879"},
      {"0.0329836539323885", "0.9292868615863434", "0.0361446663506424"},
      {"0.0481771893596242", "0.2642395317527308", "0.6335478284694309"}};
  static const Matrix m = decimals(t);
  return m;
}
// The first row adds up to 1 and the other two to 0, so three equal cube roots, a grey, give that
// value as lightness and a = b = 0.
inline const Matrix& lmsToOklab() {
  static const char* const t[3][3] = {
      {"0.2104542683093140", "0.7936177747023054", "-0.0040720430116193"},
      {"1.9779985324311684", "-2.4285922420485799", "0.4505937096174110"},
      {"0.0259040424655478", "0.7827717124575296", "-0.8086757549230774"}};
  static const Matrix m = decimals(t);
  return m;
}
inline const Matrix& oklabToLms() {
  static const char* const t[3][3] = {{"1", "0.3963377773761749", "0.2158037573099136"},
                                      {"1", "-0.1055613458156586", "-0.0638541728258133"},
                                      {"1", "-0.0894841775298119", "-1.2914855480194092"}};
  static const Matrix m = decimals(t);
  return m;
}
inline const Matrix& lmsToXyz() {
  static const char* const t[3][3] = {
      {"1.2268798758459243", "-0.5578149944602171", "0.2813910456659647"},
      {"-0.0405757452148008", "1.1122868032803170", "-0.0717110580655164"},
      {"-0.0763729366746601", "-0.4214933324022432", "1.5869240198367816"}};
  static const Matrix m = decimals(t);
  return m;
}

// The transfer functions, odd about 0.
inline R srgbDecode(R c) {
  // The branch is chosen on the magnitude and the sign restored, so -0.5 decodes to minus what 0.5
  // does, about -0.2140. The straight part ends at 0.04045 / 12.92, about 0.0031308, which is
  // where srgbEncode changes branch. Display P3 shares this curve.
  const R a = magnitude(c);
  return a <= decimal("0.04045")
             ? c / decimal("12.92")
             : signOf(c) * power((a + decimal("0.055")) / decimal("1.055"), decimal("2.4"));
}
inline R srgbEncode(R l) {
  const R a = magnitude(l);
  return a <= decimal("0.0031308")
             ? decimal("12.92") * l
             : signOf(l) * (decimal("1.055") * power(a, 1 / decimal("2.4")) - decimal("0.055"));
}
inline R a98Decode(R c) {
  // R(563) keeps the exponent at 2.19921875; integer division would make it 2, and the inverse's
  // 256 / 563 would become 0.
  return signOf(c) * power(magnitude(c), R(563) / 256);
}
inline R a98Encode(R l) {
  return signOf(l) * power(magnitude(l), R(256) / 563);
}
inline R prophotoDecode(R c) {
  // The two parts meet exactly: at 16/512 = 1/32 the line gives 1/512, and (1/32)^1.8 = 2^-9 is
  // 1/512 as well, the bound that prophotoEncode tests.
  return magnitude(c) <= R(16) / 512 ? c / 16 : signOf(c) * power(magnitude(c), decimal("1.8"));
}
inline R prophotoEncode(R l) {
  return magnitude(l) >= R(1) / 512 ? signOf(l) * power(magnitude(l), 1 / decimal("1.8")) : 16 * l;
}
inline R rec2020Decode(R c) {
  // beta is a linear-light bound, so the encoded value is tested against beta * 4.5, about
  // 0.08124, while rec2020Encode tests against beta itself.
  const R alpha = decimal("1.09929682680944"), beta = decimal("0.018053968510807");
  return magnitude(c) < beta * decimal("4.5")
             ? c / decimal("4.5")
             : signOf(c) * power((magnitude(c) + alpha - 1) / alpha, 1 / decimal("0.45"));
}
inline R rec2020Encode(R l) {
  const R alpha = decimal("1.09929682680944"), beta = decimal("0.018053968510807");
  return magnitude(l) > beta
             ? signOf(l) * (alpha * power(magnitude(l), decimal("0.45")) - (alpha - 1))
             : decimal("4.5") * l;
}

inline R d50White(int k) {
  // The chromaticities scaled to Y = 1: X is 0.3457 / 0.3585, about 0.9643, and Z is 0.2958 /
  // 0.3585, about 0.8251.
  const R x = decimal("0.3457"), y = decimal("0.3585");
  return k == 0 ? x / y : k == 1 ? R(1) : (1 - x - y) / y;
}

inline R cube(R x) {
  return x * x * x;
}

inline void labToXyzD50(const R lab[3], R xyz[3]) {
  const R kappa = R(24389) / 27, epsilon = R(216) / 24389;
  // f1 comes first because the other two are offsets from it. For L = 50 it is 66 / 116, about
  // 0.569, whose cube gives a relative Y of about 0.184.
  const R f1 = (lab[0] + 16) / 116, f0 = lab[1] / 500 + f1, f2 = f1 - lab[2] / 200;
  // X and Z compare the cube with epsilon, while Y can test L directly, since kappa * epsilon is
  // 216 / 27 = 8. Below the bound each undoes the straight line used in xyzD50ToLab.
  const R rel[3] = {cube(f0) > epsilon ? cube(f0) : (116 * f0 - 16) / kappa,
                    lab[0] > kappa * epsilon ? cube(f1) : lab[0] / kappa,
                    cube(f2) > epsilon ? cube(f2) : (116 * f2 - 16) / kappa};
  for (int k = 0; k < 3; ++k) xyz[k] = rel[k] * d50White(k);
}

inline void xyzD50ToLab(const R xyz[3], R lab[3]) {
  const R kappa = R(24389) / 27, epsilon = R(216) / 24389;
  R f[3];
  for (int k = 0; k < 3; ++k) {
    const R rel = xyz[k] / d50White(k);
    // Negative ratios take the straight line too, so the cube root sees positive values alone. The
    // white point has a ratio of 1 in all three, hence f = 1, L = 100 and a = b = 0.
    f[k] = rel > epsilon ? cubeRoot(rel) : (kappa * rel + 16) / 116;
  }
  lab[0] = 116 * f[1] - 16;
  lab[1] = 500 * (f[0] - f[1]);
  lab[2] = 200 * (f[1] - f[2]);
}

// The hue first taken exactly to (-360, 360), where its angle in radians is accurate.
inline void polarToRectangular(const R lch[3], R lab[3]) {
  // Reducing in degrees costs no rounding; reducing in radians would carry the error of pi
  // multiplied by the number of turns.
  const R angle = remainderOf(lch[2], 360) * pi() / 180;
  lab[0] = lch[0];
  lab[1] = lch[1] * cosine(angle);
  lab[2] = lch[1] * sine(angle);
}

inline void rectangularToPolar(const R lab[3], R lch[3]) {
  lch[0] = lab[0];
  lch[1] = squareRoot(lab[1] * lab[1] + lab[2] * lab[2]);
  // The arc tangent lies in -180 to 180 degrees, so -90 becomes 270 below. With a and b both 0 it
  // gives 0 instead of failing, and near 0 the hue is mostly rounding, so a caller must look at
  // the chroma before relying on it.
  R hue = arcTangent2(lab[2], lab[1]) * 180 / pi();
  if (hue < 0) hue += 360;
  lch[2] = hue;
}

// HSL and HWB: hue in degrees, the others in [0, 100].
inline void hslToSrgb(const R hsl[3], R rgb[3]) {
  // Brought into [0, 360) one turn at a time, so the cost grows with the number of turns. It keeps
  // hue / 30 below 12, as the sectors need.
  R hue = hsl[0];
  while (hue < 0) hue += 360;
  while (hue >= 360) hue -= 360;
  const R s = hsl[1] / 100, l = hsl[2] / 100;
  // The channels run from l - a to l + a. For hsl(120 50% 25%), a is 0.5 * 0.25 = 0.125 and the
  // result is 0.125, 0.375, 0.125.
  const R a = s * (l < 1 - l ? l : 1 - l);
  const int n[3] = {0, 8, 4};
  for (int k = 0; k < 3; ++k) {
    R sector = n[k] + hue / 30;
    while (sector >= 12) sector -= 12;
    // m becomes the least of sector - 3, 9 - sector and 1, held at -1 or above: a trapezoid around
    // the hue circle, shifted for each channel by n.
    R m = sector - 3;
    if (9 - sector < m) m = 9 - sector;
    if (1 < m) m = 1;
    if (m < -1) m = -1;
    rgb[k] = l - a * m;
  }
}

inline void hwbToSrgb(const R hwb[3], R rgb[3]) {
  const R w = hwb[1] / 100, b = hwb[2] / 100;
  // White and black that fill the colour leave a grey whatever the hue: 80% and 60% give 80 / 140.
  // The sum is at least 1 here, so the division is sound.
  if (w + b >= 1) {
    rgb[0] = rgb[1] = rgb[2] = w / (w + b);
    return;
  }
  // Full saturation at half lightness spans 0 to 1, which is then squeezed between w and 1 - b.
  // hwb(120 30% 50%) goes from 0, 1, 0 to 0.3, 0.5, 0.3.
  const R pure[3] = {hwb[0], 100, 50};
  hslToSrgb(pure, rgb);
  for (int k = 0; k < 3; ++k) rgb[k] = rgb[k] * (1 - w - b) + w;
}

inline void srgbToHslOrHwb(bool hwb, const R rgb[3], R out[3]) {
  R max = rgb[0], min = rgb[0];
  for (int k = 1; k < 3; ++k) {
    if (rgb[k] > max) max = rgb[k];
    if (rgb[k] < min) min = rgb[k];
  }
  const R d = max - min;
  R hue = 0;
  if (d != 0) {
    // A tie for the maximum may take either branch: with red and green equal, the first gives 1
    // and the second -1 + 2, both 60 degrees.
    if (max == rgb[0]) {
      // The 6 keeps the hue from going negative: 1, 0, 0.5 gives -0.5 + 6 = 5.5, or 330 degrees.
      hue = (rgb[1] - rgb[2]) / d + (rgb[1] < rgb[2] ? 6 : 0);
    } else if (max == rgb[1]) {
      hue = (rgb[2] - rgb[0]) / d + 2;
    } else {
      hue = (rgb[0] - rgb[1]) / d + 4;
    }
    hue *= 60;
  }
  if (hwb) {
    out[0] = hue, out[1] = min * 100, out[2] = (1 - max) * 100;
    return;
  }
  const R l = (min + max) / 2;
  // The divisor is 0 at l = 0 and l = 1, which colours outside the gamut can reach with d above 0,
  // so those cases are set to 0 first.
  R s = d == 0 || l == 0 || l == 1 ? R(0) : (max - l) / (l < 1 - l ? l : 1 - l);
  // Lightness outside 0 to 1 makes the divisor negative. For 1.5, 1.2, 1.1, l is 1.3 and s is 0.2
  // / -0.3, so hue 15 with s of -2/3 becomes hue 195 with 2/3, which hslToSrgb turns back into the
  // same colour.
  if (s < 0) hue += 180, s = -s;
  if (hue >= 360) hue -= 360;
  out[0] = hue, out[1] = s * 100, out[2] = l * 100;
}

// Any space to XYZ D65 and back, the long way.
inline void toXyz(Space space, const R in[3], R xyz[3]) {
  // Scratch for the steps between. The polar forms, HSL and HWB become their rectangular or sRGB
  // form in b and then call this function once more, so each curve and matrix is applied in one
  // place.
  R a[3], b[3];
  switch (space) {
    case Space::srgb:
      for (int k = 0; k < 3; ++k) a[k] = srgbDecode(in[k]);
      return apply(srgbToXyz(), a, xyz);
    case Space::srgbLinear:
      return apply(srgbToXyz(), in, xyz);
    case Space::displayP3:
      for (int k = 0; k < 3; ++k) a[k] = srgbDecode(in[k]);
      return apply(p3ToXyz(), a, xyz);
    case Space::a98Rgb:
      for (int k = 0; k < 3; ++k) a[k] = a98Decode(in[k]);
      return apply(a98ToXyz(), a, xyz);
    case Space::rec2020:
      for (int k = 0; k < 3; ++k) a[k] = rec2020Decode(in[k]);
      return apply(rec2020ToXyz(), a, xyz);
    case Space::prophotoRgb:
      for (int k = 0; k < 3; ++k) a[k] = prophotoDecode(in[k]);
      apply(prophotoToXyzD50(), a, b);
      return apply(d50ToD65(), b, xyz);
    case Space::xyzD50:
      return apply(d50ToD65(), in, xyz);
    case Space::xyzD65:
      for (int k = 0; k < 3; ++k) xyz[k] = in[k];
      return;
    case Space::lab:
      labToXyzD50(in, a);
      return apply(d50ToD65(), a, xyz);
    case Space::lch:
      polarToRectangular(in, b);
      return toXyz(Space::lab, b, xyz);
    case Space::oklab:
      apply(oklabToLms(), in, a);
      for (int k = 0; k < 3; ++k) a[k] = cube(a[k]);
      return apply(lmsToXyz(), a, xyz);
    case Space::oklch:
      polarToRectangular(in, b);
      return toXyz(Space::oklab, b, xyz);
    case Space::hsl:
      hslToSrgb(in, b);
      return toXyz(Space::srgb, b, xyz);
    case Space::hwb:
      hwbToSrgb(in, b);
      return toXyz(Space::srgb, b, xyz);
  }
}

// Mirrors toXyz with the steps reversed: matrix first, then the transfer curve. Nothing is
// clamped, so colours outside a gamut keep their negative or large components.
inline void fromXyz(Space space, const R xyz[3], R out[3]) {
  R a[3], b[3];
  switch (space) {
    case Space::srgb:
      apply(xyzToSrgb(), xyz, a);
      for (int k = 0; k < 3; ++k) out[k] = srgbEncode(a[k]);
      return;
    case Space::srgbLinear:
      return apply(xyzToSrgb(), xyz, out);
    case Space::displayP3:
      apply(xyzToP3(), xyz, a);
      for (int k = 0; k < 3; ++k) out[k] = srgbEncode(a[k]);
      return;
    case Space::a98Rgb:
      apply(xyzToA98(), xyz, a);
      for (int k = 0; k < 3; ++k) out[k] = a98Encode(a[k]);
      return;
    case Space::rec2020:
      apply(xyzToRec2020(), xyz, a);
      for (int k = 0; k < 3; ++k) out[k] = rec2020Encode(a[k]);
      return;
    case Space::prophotoRgb:
      // The white point must change before the ProPhoto matrix, which expects D50; the curve comes
      // last.
      apply(d65ToD50(), xyz, b);
      apply(xyzD50ToProphoto(), b, a);
      for (int k = 0; k < 3; ++k) out[k] = prophotoEncode(a[k]);
      return;
    case Space::xyzD50:
      return apply(d65ToD50(), xyz, out);
    case Space::xyzD65:
      for (int k = 0; k < 3; ++k) out[k] = xyz[k];
      return;
    case Space::lab:
      apply(d65ToD50(), xyz, a);
      return xyzD50ToLab(a, out);
    case Space::lch:
      fromXyz(Space::lab, xyz, b);
      return rectangularToPolar(b, out);
    case Space::oklab:
      apply(xyzToLms(), xyz, a);
      for (int k = 0; k < 3; ++k) a[k] = cubeRoot(a[k]);
      return apply(lmsToOklab(), a, out);
    case Space::oklch:
      fromXyz(Space::oklab, xyz, b);
      return rectangularToPolar(b, out);
    case Space::hsl:
    case Space::hwb:
      // Hue, saturation, whiteness and blackness are defined on encoded sRGB, so the curve is
      // applied before the split.
      fromXyz(Space::srgb, xyz, b);
      return srgbToHslOrHwb(space == Space::hwb, b, out);
  }
}

inline void convert(Space from, const R in[3], Space to, R out[3]) {
  // Even equal spaces go through XYZ, so a hue can come back normalised and values slightly
  // rounded. Missing components must already be numbers, since a NaN would spread through the
  // matrices.
  R xyz[3];
  toXyz(from, in, xyz);
  fromXyz(to, xyz, out);
}

inline std::string shown(R x) {
  char text[40];
  // printf has no portable format for R, so the value is narrowed to double; the hexadecimal form
  // then shows that double exactly, and 40 characters are ample for it.
  std::snprintf(text, sizeof text, "%a", static_cast<double>(x));
  return text;
}

}  // namespace colour_reference
#endif

#endif
