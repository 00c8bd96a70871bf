#include "profile_path.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "axial_formulas.h"
#include "gradient_list.h"
#include "gradient_names.h"
#include "radial_formulas.h"

namespace ormgradient::css {
namespace {

namespace axial = ormgradient23::profiles::axial;
namespace radial = ormgradient23::profiles::radial;

constexpr double pi = 3.14159265358979323846;
// The radial value is cos((2 r) * 1.570795), and t = 2 r.
constexpr double radialAngleFactor = 1.570795;

#define ORMGRADIENT_KIND(NAME, KIND, INVERTED) GradientKind::KIND,
constexpr GradientKind kinds[] = {ORMGRADIENT23_GRADIENTS(ORMGRADIENT_KIND)};
#undef ORMGRADIENT_KIND
#define ORMGRADIENT_INVERTED(NAME, KIND, INVERTED) INVERTED,
constexpr bool invertedGradients[] = {ORMGRADIENT23_GRADIENTS(ORMGRADIENT_INVERTED)};
#undef ORMGRADIENT_INVERTED

// A radial shape's transforms u = uScale x + uOffset, v = vScale y + vOffset, as the profiles'
// formulas state them; where they clamp (SPHERICALSHIFTED) the point is outside either way, and
// CURVEDSHIFTED cuts off where v would be below its low cut.
struct Transform {
  double uScale, uOffset, vScale, vOffset;
  bool cut;
};

Transform transformOf(const char* shape, bool shifted) {
  if (std::strcmp(shape, "SPHERICAL") == 0)
    return shifted ? Transform{1, radial::sphericalShift, 1, -radial::sphericalShift, false}
                   : Transform{1, 0, 1, 0, false};
  if (std::strcmp(shape, "HEMISPHERICAL") == 0)
    return shifted ? Transform{radial::halfScale, radial::halfScale, radial::halfScale,
                               radial::halfScale, false}
                   : Transform{radial::halfScale, radial::hemisphericalOffset, radial::halfScale,
                               radial::halfScale, false};
  // CURVED
  return shifted ? Transform{radial::shiftedCurvedScale, radial::shiftedCurvedScale,
                             radial::halfScale, radial::halfScale, true}
                 : Transform{radial::curvedScale, radial::curvedScale, radial::halfScale,
                             radial::halfScale, false};
}

// 2^-n.
constexpr double power2(int n) {
  return n == 0 ? 1.0 : 0.5 * power2(n - 1);
}

}  // namespace

Interval Ellipse::reach(double x0, double x1, double y0, double y1) const {
  const auto t = [this](double x, double y) { return std::hypot((x - cx) / rx, (y - cy) / ry); };
  const double nearest = t(std::clamp(cx, x0, x1), std::clamp(cy, y0, y1));
  const double farthest = std::max({t(x0, y0), t(x0, y1), t(x1, y0), t(x1, y1)});
  return {nearest, farthest};
}

ProfilePath::ProfilePath(int gradient, bool shifted, const Window& window)
    : radial_(kinds[gradient] == GradientKind::radial),
      inverted_(invertedGradients[gradient]),
      sine_(kinds[gradient] == GradientKind::sine),
      shifted_(shifted) {
  if (!radial_) {
    x0_ = window.x0;
    width_ = window.x1 - window.x0;
    // The shift is the smaller of its two segments; they cross here.
    knee_ = (double{axial::secondSegmentOffset} -
             double{axial::shiftKnee} * double{axial::secondSegmentSlope}) /
            (double{axial::firstSegmentSlope} - double{axial::secondSegmentSlope});
    return;
  }
  const char* name = ormgradient23::kGradientNames[gradient];
  const Transform f = transformOf(inverted_ ? name + 3 : name, shifted);
  const double width = window.x1 - window.x0, height = window.y1 - window.y0;
  // u - 0.5 = uScale (x - xc), and x = x0 + fx * width; y = y1 - fy * height.
  const double xc = (radial::centre - f.uOffset) / f.uScale;
  const double yc = (radial::centre - f.vOffset) / f.vScale;
  ellipse_ = {(xc - window.x0) / width, (window.y1 - yc) / height,
              1 / (2 * std::fabs(f.uScale * width)), 1 / (2 * std::fabs(f.vScale * height))};
  if (f.cut) {
    const double cutY = (double{radial::shiftedCurvedLowCut} - f.vOffset) / f.vScale;
    cut_ = (window.y1 - cutY) / height;
    cutBelow_ = height > 0;
  }
  // Each coordinate is rounded to float once as a sample, and u and v are a float product and sum
  // of it: each within 2^-24 (3 |scale x| + |offset|) of the exact transform, and t = 2 r.
  const double xs = std::max(std::fabs(window.x0), std::fabs(window.x1));
  const double ys = std::max(std::fabs(window.y0), std::fabs(window.y1));
  tError_ = 2 * power2(24) *
                (3 * std::fabs(f.uScale) * xs + std::fabs(f.uOffset) +
                 3 * std::fabs(f.vScale) * ys + std::fabs(f.vOffset)) +
            power2(50);
}

double ProfilePath::shiftedX(double p) const {
  const double x = x0_ + p * width_;
  if (!shifted_) return x;
  return std::min(x * double{axial::firstSegmentSlope},
                  (x - double{axial::shiftKnee}) * double{axial::secondSegmentSlope} +
                      double{axial::secondSegmentOffset});
}

double ProfilePath::shiftSlope(double a, double b) const {
  if (!shifted_) return width_;
  const double x = x0_ + 0.5 * (a + b) * width_;
  return width_ *
         (x <= knee_ ? double{axial::firstSegmentSlope} : double{axial::secondSegmentSlope});
}

double ProfilePath::angle(double p) const {
  return shiftedX(p) * axial::angleFactor + (inverted_ ? axial::angleFactor : 0.0);
}

double ProfilePath::value(double s) const {
  return radial_ && !(s < 1) ? outside() : inside(s);
}

double ProfilePath::inside(double s) const {
  if (radial_) {
    const double c = std::cos(radialAngleFactor * s);
    return inverted_ ? 1 - c : c;
  }
  if (!sine_) return shiftedX(s);
  const double sine = std::sin(angle(s));
  return inverted_ ? sine + 1 : sine;
}

Interval ProfilePath::slope(double a, double b) const {
  if (radial_) {
    if (a >= 1) return point(0.0);
    const Interval sine = sineRange({radialAngleFactor * a, radialAngleFactor * b});
    return (inverted_ ? radialAngleFactor : -radialAngleFactor) * sine;
  }
  const double dw = shiftSlope(a, b);
  if (!sine_) return point(dw);
  return (axial::angleFactor * dw) * cosineRange(between(angle(a), angle(b)));
}

Interval ProfilePath::curvature(double a, double b) const {
  if (radial_) {
    if (a >= 1) return point(0.0);
    const Interval cosine = cosineRange({radialAngleFactor * a, radialAngleFactor * b});
    const double k = radialAngleFactor * radialAngleFactor;
    return (inverted_ ? k : -k) * cosine;
  }
  if (!sine_) return point(0.0);
  const double dw = shiftSlope(a, b) * axial::angleFactor;
  return (-dw * dw) * sineRange(between(angle(a), angle(b)));
}

bool ProfilePath::breaks(double a, double b, std::size_t limit, std::vector<double>& out) const {
  out.clear();
  if (radial_) {
    if (a < 1 && 1 < b) out.push_back(1.0);
    return true;
  }
  // The stretches on which x maps to the shifted x by one segment.
  std::vector<double> ends{a};
  const double kneeAt = (knee_ - x0_) / width_;
  if (shifted_ && a < kneeAt && kneeAt < b) ends.push_back(kneeAt);
  ends.push_back(b);
  for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
    if (k > 0) out.push_back(ends[k]);
    if (!sine_) continue;
    // Crests and troughs where the angle is pi/2 + n pi.
    const Interval angles = between(angle(ends[k]), angle(ends[k + 1]));
    const double first = std::ceil((angles.lo - pi / 2) / pi);
    const double last = std::floor((angles.hi - pi / 2) / pi);
    if (last - first + 1 > static_cast<double>(limit)) return false;
    const double dwdp = shiftSlope(ends[k], ends[k + 1]);
    const double start = angle(ends[k]);
    std::vector<double> crests;
    for (double n = first; n <= last; ++n) {
      // The angle is affine in p on the stretch.
      const double p = ends[k] + ((pi / 2 + n * pi) - start) / (axial::angleFactor * dwdp);
      if (p > ends[k] && p < ends[k + 1]) crests.push_back(p);
    }
    std::sort(crests.begin(), crests.end());
    out.insert(out.end(), crests.begin(), crests.end());
    if (out.size() > limit) return false;
  }
  return true;
}

double ProfilePath::floatError(double a, double b) const {
  if (radial_) {
    if (a >= 1) return 0.0;
    double error = magnitude(slope(a, b)) * tError_ + power2(51);
    // Near the rim a pixel may fall on either side of it, where the value steps by about 1.3e-6.
    if (b >= 1 - tError_) error += std::fabs(value(std::nextafter(1.0, 0.0)) - outside());
    return error;
  }
  // The sample rounded to float, within 2^-24 |x|; the shift's float steps add at most
  // 2^-24 (3 |x| + 1) more.
  const double largest = std::max(std::fabs(x0_ + a * width_), std::fabs(x0_ + b * width_));
  const double shiftError = shifted_ ? power2(22) * (largest + 1) : power2(24) * largest;
  if (!sine_) return shiftError;
  const Interval angles = between(angle(a), angle(b));
  return axial::angleFactor * magnitude(cosineRange(angles)) * shiftError +
         power2(52) * (magnitude(angles) + 2);
}

}  // namespace ormgradient::css
