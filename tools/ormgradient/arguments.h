// Strict parsing of the tool's numbers: a whole argument must be one number, or it is an error.
#ifndef ORMGRADIENT_ARGUMENTS_H
#define ORMGRADIENT_ARGUMENTS_H

#include <optional>
#include <string>

namespace ormgradient {

// Thrown with a one-line message for anything the user typed wrongly.
struct UsageError {
  std::string message;
};

constexpr int kMaxSide = 32768;

struct Size {
  int width;
  int height;
};

struct Window {
  double x0, y0, x1, y1;
};

// A coordinate, rounded once from its decimal (or hex) text to the nearest float. Infinities and
// NaN are accepted: the profiles define their values there.
std::optional<float> parseCoordinate(const std::string& text);

Size parseSize(const std::string& text);      // "WxH", each side 1 to kMaxSide
Window parseWindow(const std::string& text);  // "X0,Y0,X1,Y1", finite, non-zero width and height
int parseSide(const std::string& text, const char* what);

}  // namespace ormgradient

#endif
