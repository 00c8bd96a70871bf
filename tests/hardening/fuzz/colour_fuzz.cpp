// The colour parser on the fuzzer's bytes: the stop list before the first zero byte, and after it,
// if there is one, an --interpolate value. Either parse succeeds or gives a one-line message that
// is not empty; what succeeds keeps the parser's promises (two stops or more, positions
// non-decreasing in [0, 1], alphas in [0, 1], hues in [0, 360), a space for every legacy colour),
// and the ramp made from it writes every pixel with its alpha in [0, 1]. The text is read where
// the fuzzer put it, a buffer that ends with it, so that AddressSanitizer catches any read past it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "colour/ramp.h"

namespace {

using namespace ormgradient::colour;

[[noreturn]] void fail(const char* what, std::string_view stops, std::string_view interpolation) {
  std::fprintf(stderr, "%s: stops '%.*s', interpolation '%.*s'\n", what,
               static_cast<int>(stops.size()), stops.data(), static_cast<int>(interpolation.size()),
               interpolation.data());
  std::abort();
}

// A message names what went wrong on one line of its own, unless the text it quotes has a line
// break.
bool readableError(const std::string& error, std::string_view text) {
  if (error.empty()) return false;
  return error.find('\n') == std::string::npos || text.find('\n') != std::string_view::npos ||
         text.find('\r') != std::string_view::npos;
}

bool validColour(const Colour& c) {
  if (!(std::isnan(c.alpha) || (c.alpha >= 0 && c.alpha <= 1))) return false;
  const int hue = hueIndex(c.space);
  for (int k = 0; k < 3; ++k) {
    if (std::isinf(c.components[k])) return false;
    if (k == hue && !std::isnan(c.components[k]) &&
        !(c.components[k] >= 0 && c.components[k] < 360))
      return false;
  }
  return !c.legacy || c.space == Space::srgb || c.space == Space::hsl || c.space == Space::hwb;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t zero = bytes.find('\0');
  const std::string_view stopsText = bytes.substr(0, zero);
  const bool interpolated = zero != std::string_view::npos;
  const std::string_view interpolationText =
      interpolated ? bytes.substr(zero + 1) : std::string_view();

  const Parsed<std::vector<ColourStop>> stops = parseColourStops(stopsText);
  if (!stops) {
    if (!readableError(stops.error, stopsText))
      fail("stops refused without a message", stopsText, interpolationText);
    return 0;
  }
  if (stops.value.size() < 2) fail("fewer than two stops", stopsText, interpolationText);
  double previous = 0.0;
  for (const ColourStop& stop : stops.value) {
    if (!(stop.position >= previous && stop.position <= 1.0))
      fail("a position out of order or outside [0, 1]", stopsText, interpolationText);
    previous = stop.position;
    if (!validColour(stop.colour))
      fail("a colour outside its ranges", stopsText, interpolationText);
  }

  Interpolation interpolation = defaultInterpolation(stops.value);
  if (interpolated) {
    const Parsed<Interpolation> given = parseInterpolation(interpolationText);
    if (!given) {
      if (!readableError(given.error, interpolationText))
        fail("interpolation refused without a message", stopsText, interpolationText);
      return 0;
    }
    interpolation = given.value;
  }

  const ColourRamp ramp(stops.value, interpolation);
  const int channels = ramp.channels();
  for (double v : {-0.5, 0.0, 0.125, 1.0 / 3, 0.5, 0.75, 1.0, 2.0, static_cast<double>(NAN)}) {
    for (int depth : {8, 16}) {
      unsigned char pixel[8];
      const unsigned char* end = ramp.writePixel(v, depth, pixel);
      if (end - pixel != channels * depth / 8)
        fail("a pixel of the wrong size", stopsText, interpolationText);
    }
    double srgb[3], alpha;
    ramp.colourAt(v, srgb, alpha);
    if (!(alpha >= 0 && alpha <= 1)) fail("an alpha outside [0, 1]", stopsText, interpolationText);
  }
  return 0;
}
