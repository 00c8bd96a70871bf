// Numbers as the export writes them: plain decimals with a given number of significant digits
// (CSS and SVG both read them; no exponent), and the value each reads back as, from which the
// rounding's cost is counted.
#ifndef ORMGRADIENT_CSS_WRITTEN_NUMBER_H
#define ORMGRADIENT_CSS_WRITTEN_NUMBER_H

#include <string>

namespace ormgradient::css {

struct WrittenNumber {
  std::string text;
  double value;
};

// x rounded to `digits` significant digits, or to digits + 2 decimals where that is fewer, trailing
// zeros and a point left without them dropped, -0 as 0.
WrittenNumber writtenNumber(double x, int digits);

}  // namespace ormgradient::css

#endif
