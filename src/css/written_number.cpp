#include "written_number.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace ormgradient::css {

WrittenNumber writtenNumber(double x, int digits) {
  if (x == 0 || !std::isfinite(x)) return {"0", 0.0};
  const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(x))));
  // Numbers far below their unit (a component's rounding noise about 0) are written as 0: a few
  // decimals past the digits asked for are enough, and the rounding's cost is counted.
  const int decimals = std::clamp(digits - 1 - exponent, 0, digits + 2);
  const int length = std::snprintf(nullptr, 0, "%.*f", decimals, x);
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, x);
  std::string text(buffer.data());
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return {text, std::strtod(text.c_str(), nullptr)};
}

}  // namespace ormgradient::css
