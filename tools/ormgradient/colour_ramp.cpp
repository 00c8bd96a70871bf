/*
 * Reads a list of colour stops and maps values through them to pixels. parseColourStops gives each
 * stop a position, leaving positions that never decrease, and the ColourRamp constructor turns the
 * stops into premultiplied channels with the differences to the next stop. writePixel then finds
 * the segment of a value, mixes, undoes the premultiplication and stores the levels. It relies on
 * the stops being in order and on there being at least one.
 */
#include "colour_ramp.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "errors.h"
#include "levels.h"
#include "srgb.h"

namespace ormgradient {
namespace {

// Keeps empty items, so that "red,,blue" or a trailing comma reaches the caller as an empty stop
// and is refused there. Empty text gives one empty item.
std::vector<std::string> splitStops(const std::string& text) {
  std::vector<std::string> items;
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type end = text.find(',', start);
    items.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return items;
    start = end + 1;
  }
}

// strtod would skip leading white space, so that case is caught first. For it and for empty text
// strtod never runs, end stays null, and the text is reported as malformed.
double parsePosition(const std::string& text, const std::string& stop) {
  char* end = nullptr;
  const double value = text.empty() || std::isspace(static_cast<unsigned char>(text[0]))
                           ? NAN
                           : std::strtod(text.c_str(), &end);
  if (end == nullptr || *end != '\0' || std::isnan(value))
    throw UsageError{"malformed position '" + text + "' in colour stop '" + stop + "'"};
  // Infinity passes the check above and is refused here as out of range.
  if (!(value >= 0.0 && value <= 1.0))
    throw UsageError{"position " + text + " of colour stop '" + stop + "' is outside [0, 1]"};
  return value;
}

}  // namespace

std::vector<ColourStop> parseColourStops(const std::string& text) {
  const std::vector<std::string> items = splitStops(text);
  if (items.size() < 2)
    throw UsageError{"--colors needs at least two colour stops, got '" + text + "'"};
  std::vector<ColourStop> stops;
  std::vector<bool> positioned;
  // Points into items, which is not changed while the loop runs.
  const std::string* previous = nullptr;  // the last stop with a position, and its position
  double previousPosition = 0.0;
  for (const std::string& item : items) {
    if (item.empty()) throw UsageError{"an empty colour stop in --colors '" + text + "'"};
    const std::string::size_type at = item.find('@');
    const Colour colour = parseColour(item.substr(0, at));
    double position = 0.0;
    if (at != std::string::npos) {
      position = parsePosition(item.substr(at + 1), item);
      // Equal positions are allowed: two stops at one place make a hard edge.
      if (previous != nullptr && position < previousPosition)
        throw UsageError{"colour stop '" + item + "' is placed before '" + *previous +
                         "': positions may not decrease"};
      previous = &item;
      previousPosition = position;
    }
    stops.push_back({colour, position});
    positioned.push_back(at != std::string::npos);
  }
  // The ends default to 0 and 1; a run of stops without positions shares the way between the
  // positioned stops on either side evenly.
  const std::size_t last = stops.size() - 1;
  // The first stop needs no such line, as a stop without a position was stored with 0.
  if (!positioned[last]) stops[last].position = 1.0;
  positioned[0] = positioned[last] = true;
  for (std::size_t i = 0; i < last;) {
    std::size_t j = i + 1;
    while (!positioned[j]) ++j;
    const double from = stops[i].position, span = stops[j].position - from;
    for (std::size_t k = i + 1; k < j; ++k)
      stops[k].position = from + static_cast<double>(k - i) * span / static_cast<double>(j - i);
    i = j;
  }
  return stops;
}

Interpolation parseInterpolation(const std::string& text) {
  if (text == "srgb") return Interpolation::srgb;
  if (text == "linear") return Interpolation::linear;
  throw UsageError{"--interpolate must be srgb or linear, got '" + text + "'"};
}

ColourRamp::ColourRamp(const std::vector<ColourStop>& stops, Interpolation interpolation)
    : interpolation_(interpolation), opaque_(true) {
  for (const ColourStop& s : stops) {
    const double encoded[3] = {s.colour.red, s.colour.green, s.colour.blue};
    Stop stop{s.position, s.colour.alpha, {}, 0.0, {}};
    // Conversion to linear light comes before the product with alpha, because the curve is not
    // linear and the two steps cannot be swapped.
    for (int c = 0; c < 3; ++c)
      stop.channels[c] =
          s.colour.alpha *
          (interpolation == Interpolation::linear ? srgbToLinear(encoded[c]) : encoded[c]);
    opaque_ = opaque_ && s.colour.alpha == 1.0;
    stops_.push_back(stop);
  }
  // The last stop keeps differences of zero; writePixel does not read them.
  for (std::size_t i = 0; i + 1 < stops_.size(); ++i) {
    Stop& stop = stops_[i];
    const Stop& next = stops_[i + 1];
    stop.alphaToNext = next.alpha - stop.alpha;
    for (int c = 0; c < 3; ++c) stop.channelsToNext[c] = next.channels[c] - stop.channels[c];
  }
}

unsigned char* ColourRamp::writePixel(double value, int depth, unsigned char* out) const {
  // NaN is handled apart because clamp does not give a usable result for it.
  const double v = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
  // The last stop at or before v: at a repeated position the later stop's colour begins.
  std::size_t i = 0;
  while (i + 1 < stops_.size() && stops_[i + 1].position <= v) ++i;
  const Stop& stop = stops_[i];
  double alpha = stop.alpha;
  double channels[3] = {stop.channels[0], stop.channels[1], stop.channels[2]};
  // The second condition fails only for a value before the first stop, where i is 0 and that
  // stop's colour holds unmixed.
  if (i + 1 < stops_.size() && v >= stop.position) {
    // The divisor is above zero: the search stopped because the next position is greater than v,
    // and v is at least this one. With stops at 0.2 and 0.6, v = 0.3 gives t = 0.25.
    const double t = (v - stop.position) / (stops_[i + 1].position - stop.position);
    alpha = stop.alpha + t * stop.alphaToNext;
    for (int c = 0; c < 3; ++c) channels[c] = stop.channels[c] + t * stop.channelsToNext[c];
  }
  for (double& channel : channels) {
    // Opaque stops mix to alpha exactly 1, where the division would change nothing.
    if (!opaque_) channel = alpha == 0.0 ? 0.0 : channel / alpha;
    // Encoding must follow the division by alpha, since it applies to the colour itself and not to
    // its premultiplied form.
    if (interpolation_ == Interpolation::linear) channel = linearToSrgb(channel);
    out = storeLevel(level(channel, depth), depth, out);
  }
  if (!opaque_) out = storeLevel(level(alpha, depth), depth, out);
  return out;
}

}  // namespace ormgradient
