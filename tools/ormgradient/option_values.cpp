/*
 * Turns the text of an option or argument into a checked value. The low-level parsers return an
 * empty optional for a text they refuse, and the functions built on them turn that into a
 * UsageError with a message for the user. Numbers must use up their whole text, which the strtod
 * and strtof callers test through the end pointer. Lists are split first and their parts parsed
 * one by one, so an empty part fails as a number would.
 */
#include "option_values.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "colour/interpolation.h"
#include "colour/stops.h"
#include "gradient_names.h"

namespace ormgradient {
namespace {

// strtod and strtof skip leading space, so the end test alone would let " 1" through. The cast
// matters because isspace is undefined for a negative char.
bool startsWithSpace(const std::string& text) {
  return !text.empty() && std::isspace(static_cast<unsigned char>(text[0]));
}

// An empty text needs its own test: strtod would read nothing, leave end on the terminator and
// give 0. Overflow, as in 1e999, comes back infinite and is refused with inf and nan.
std::optional<double> parseFiniteDouble(const std::string& text) {
  if (text.empty() || startsWithSpace(text)) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Empty parts are kept, so "1,,2" gives three parts, "640x" gives "640" and "", and an empty text
// gives one empty part.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type end = text.find(separator, start);
    // For the last part end is npos, and substr cuts the huge count down to what is left. After a
    // trailing separator start equals the size, which substr allows.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// The extensions of the image formats, raster and vector, in lower case.
constexpr const char* kImageExtensions[] = {
    "avif", "bmp", "dib",  "exr", "gif", "hdr",  "heic", "heif", "ico", "j2k", "jfif",
    "jp2",  "jpe", "jpeg", "jpg", "jxl", "pam",  "pbm",  "pgm",  "pnm", "ppm", "psd",
    "qoi",  "svg", "svgz", "tga", "tif", "tiff", "webp", "xcf",  "png"};

}  // namespace

bool readsAsNumber(const std::string& text) {
  if (text.empty() || startsWithSpace(text)) return false;
  char* end = nullptr;
  // The value is dropped on purpose: 1e999 overflows but is still read to its end, which lets
  // coordinate() tell a number too large from a malformed one.
  std::strtod(text.c_str(), &end);
  return *end == '\0';
}

std::optional<float> parseCoordinate(const std::string& text) {
  if (text.empty() || startsWithSpace(text)) return std::nullopt;
  // strtof sets errno but does not clear it; a stale ERANGE would make a typed inf look like an
  // overflow.
  errno = 0;
  char* end = nullptr;
  // Reading straight to float rounds once; going through double could round twice and land on a
  // neighbouring float.
  const float value = std::strtof(text.c_str(), &end);
  if (*end != '\0') return std::nullopt;
  // A finite literal too large for a float is a mistake, not an infinity; underflow to a
  // subnormal or zero is the nearest float and stands.
  if (errno == ERANGE && std::isinf(value)) return std::nullopt;
  return value;
}

float coordinate(const std::string& text, const char* what) {
  const std::optional<float> value = parseCoordinate(text);
  if (value) return *value;
  // So 1e39 is reported as beyond the range, and 1.5x as malformed.
  if (readsAsNumber(text)) {
    char largest[32];
    std::snprintf(largest, sizeof largest, "%.9g", static_cast<double>(FLT_MAX));
    throw UsageError{std::string(what) + " '" + text +
                     "' is beyond the float range, whose largest finite value is " + largest};
  }
  throw UsageError{std::string("malformed ") + what + " '" + text + "'"};
}

std::optional<long> parseWholeNumber(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  // Nine digits fit a long even where it has 32 bits, and 10^9 is larger than any of them, so the
  // cap cannot be mistaken for a typed nine-digit value.
  constexpr std::string::size_type kMostDigits = 9;
  const std::string::size_type first = text.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  // Leading zeros do not count: in "0000000000512" first is 10, which leaves 3 digits and gives
  // 512.
  if (text.size() - first > kMostDigits) return 1000000000L;
  return std::strtol(text.c_str() + first, nullptr, 10);
}

int parseSide(const std::string& text, const char* what, int largest) {
  // -1 stands for a text that is no whole number, so it fails the range test and shares its
  // message with 0.
  const long value = parseWholeNumber(text).value_or(-1);
  if (value < 1 || value > largest)
    throw UsageError{std::string(what) + " must be a whole number from 1 to " +
                     std::to_string(largest) + ", got '" + text + "'"};
  return static_cast<int>(value);
}

Size parseSize(const std::string& text) {
  const std::vector<std::string> sides = split(text, 'x');
  if (sides.size() != 2) throw UsageError{"--size must be WIDTHxHEIGHT, got '" + text + "'"};
  // The width is parsed first, so it is the one reported when both sides are wrong.
  return {parseSide(sides[0], "the width"), parseSide(sides[1], "the height")};
}

Window parseWindow(const std::string& text) {
  const std::vector<std::string> parts = split(text, ',');
  double bounds[4];
  bool valid = parts.size() == 4;
  // Stops at the first bad part, so bounds is completely filled whenever valid is still true after
  // the loop.
  for (std::size_t i = 0; valid && i < 4; ++i) {
    const std::optional<double> bound = parseFiniteDouble(parts[i]);
    valid = bound.has_value();
    if (valid) bounds[i] = *bound;
  }
  if (!valid)
    throw UsageError{"--window must be four finite numbers X0,Y0,X1,Y1, got '" + text + "'"};
  const Window window{bounds[0], bounds[1], bounds[2], bounds[3]};
  // Finite bounds are not enough: 0,0,0,1 has no width, and from -1e308 to 1e308 the width
  // overflows to infinity.
  if (!hasArea(window))
    throw UsageError{"--window must have a finite, non-zero width and height, got '" + text + "'"};
  return window;
}

std::string parseOutput(const std::string& text, const std::string& format,
                        const std::string& command) {
  if (text.empty()) throw UsageError{"no output file given (-o FILE." + format + ")"};
  const std::string::size_type dot = text.rfind('.');
  const std::string::size_type slash = text.rfind('/');
  // A dot before the last slash belongs to a folder, as in out.d/picture, so the name has no
  // extension to check. "-" also leaves here.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return text;
  std::string extension = text.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string upper = format;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Only known image extensions are refused: for svg, a.JPG throws, while a.SVG and a.v2 pass.
  for (const char* known : kImageExtensions)
    if (extension == known && extension != format)
      throw UsageError{"the output file '" + text + "' names another image format (." +
                       text.substr(dot + 1) + "): " + command + " writes " + upper +
                       " only; give a name ending in ." + format};
  return text;
}

int parseGradient(const std::string& name) {
  const int index = ormgradient23::gradientIndex(name.data(), name.size());
  if (index < 0)
    throw UsageError{"unknown gradient '" + name +
                     "'; known gradients: " + ormgradient23::gradientNameList()};
  return index;
}

std::optional<colour::ColourRamp> parseColours(const std::optional<std::string>& stops,
                                               const std::optional<std::string>& interpolation) {
  if (!stops) {
    if (interpolation) throw UsageError{"--interpolate needs --colors"};
    return std::nullopt;
  }
  // Stops come before the space, because the default interpolation is chosen from the parsed
  // stops.
  const colour::Parsed<std::vector<colour::ColourStop>> parsed = colour::parseColourStops(*stops);
  if (!parsed) throw UsageError{"--colors: " + parsed.error};
  if (!interpolation)
    return colour::ColourRamp(parsed.value, colour::defaultInterpolation(parsed.value));
  const colour::Parsed<colour::Interpolation> space = colour::parseInterpolation(*interpolation);
  if (!space) throw UsageError{"--interpolate: " + space.error};
  return colour::ColourRamp(parsed.value, space.value);
}

}  // namespace ormgradient
