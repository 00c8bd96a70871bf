#include "srgb.h"

#include <cmath>

namespace ormgradient {
namespace {

// The standard's constants as it writes them. Its two thresholds are not exact images of each
// other (0.04045 / 12.92 is 0.0031308049...); both are kept as written, so that the results are
// those of any other tool that follows the standard.
constexpr double encodedKnee = 0.04045;
constexpr double linearKnee = 0.0031308;
constexpr double linearSlope = 12.92;
constexpr double offset = 0.055;
constexpr double scale = 1.055;
constexpr double gamma = 2.4;

}  // namespace

double srgbToLinear(double encoded) {
  if (encoded <= encodedKnee) return encoded / linearSlope;
  return std::pow((encoded + offset) / scale, gamma);
}

double linearToSrgb(double linear) {
  if (linear <= linearKnee) return linear * linearSlope;
  return scale * std::pow(linear, 1.0 / gamma) - offset;
}

}  // namespace ormgradient
