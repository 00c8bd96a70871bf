// A picture of a profile: its size, the largest side a host renders, and the region of the plane
// it shows.
#ifndef ORMGRADIENT_PICTURE_H
#define ORMGRADIENT_PICTURE_H

namespace ormgradient {

inline constexpr int kMaxSide = 32768;

struct Size {
  int width;
  int height;
};

// X0 at the left edge, X1 at the right, Y0 at the bottom and Y1 at the top.
struct Window {
  double x0, y0, x1, y1;
};

// A window shows something when its width X1 - X0 and height Y1 - Y0 are finite and not zero; a
// reversed one mirrors the picture.
bool hasArea(const Window& window);

}  // namespace ormgradient

#endif
