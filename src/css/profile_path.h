// A profile along the line on which a browser draws its gradient: for an axial profile the box's
// width, p from 0 at the left edge to 1 at the right; for a radial one the ray from the centre of
// its ellipse, t the distance over that of the rim (t = 1). With the window mapped onto the box as
// the tool maps it onto its picture, the profile's value at a point of the box is value(p) or
// value(t) there: the model that the export's stops and bounds are made from.
#ifndef ORMGRADIENT_CSS_PROFILE_PATH_H
#define ORMGRADIENT_CSS_PROFILE_PATH_H

#include <cmath>
#include <vector>

#include "interval.h"
#include "picture.h"

namespace ormgradient::css {

// A radial profile's ellipse in the box, as fractions of its width (x) and height (y), y
// downwards as CSS and SVG have it: t = hypot((x - cx) / rx, (y - cy) / ry).
struct Ellipse {
  double cx, cy, rx, ry;
  // The smallest and largest t over the part [x0, x1] x [y0, y1] of the box.
  Interval reach(double x0, double x1, double y0, double y1) const;
};

class ProfilePath {
 public:
  // The gradient by its position in the list; the window as render takes it.
  ProfilePath(int gradient, bool shifted, const Window& window);
  ProfilePath() = default;

  bool radial() const { return radial_; }
  const Ellipse& ellipse() const { return ellipse_; }
  // Where CURVEDSHIFTED's cut lies, as a fraction of the box's height from the top, and whether
  // the part cut off is below it (the window's y upwards) or above; NaN for every other profile.
  double cut() const { return cut_; }
  bool cutBelow() const { return cutBelow_; }

  // The value at s inside the shape, and outside it (radial profiles: from t = 1 on); inside()
  // continues the value inside up to the rim and beyond it, its limit there.
  double value(double s) const;
  double inside(double s) const;
  double outside() const { return inverted_ ? 1.0 : 0.0; }

  // Enclosures of the value's first and second derivative over [a, b], which holds none of the
  // breaks.
  Interval slope(double a, double b) const;
  Interval curvature(double a, double b) const;

  // Where in (a, b) the value stops being monotonic or smooth, in order: the shift's knee, the
  // sine's crests and troughs, the rim. More than limit of them is an error (a false return).
  bool breaks(double a, double b, std::size_t limit, std::vector<double>& out) const;

  // How far the tool's value at a pixel sampling [a, b] can be from value(): it rounds each
  // sample position to float and computes the transforms in float.
  double floatError(double a, double b) const;

 private:
  bool radial_ = false;
  bool inverted_ = false;
  bool sine_ = false;
  bool shifted_ = false;
  // Axial: x = x0_ + p * width_, and the shift's knee in x.
  double x0_ = 0, width_ = 1, knee_ = 0;
  // Radial: the ellipse, the cut, and what the transforms' float steps can move t by.
  Ellipse ellipse_{};
  double cut_ = NAN;
  bool cutBelow_ = true;
  double tError_ = 0;

  // Axial: the sine's argument at p, and dw/dp where the shifted x is w.
  double shiftedX(double p) const;
  double shiftSlope(double a, double b) const;
  double angle(double p) const;
};

}  // namespace ormgradient::css

#endif
