#include "value_colours.h"

#include <algorithm>
#include <cmath>

#include "colour/spaces.h"
#include "display_jets.h"

namespace ormgradient::css {
namespace {

// The segment that a value in [0, 1] falls in, and where in it: the ramp's rule with the exact
// positions (the tool rounds them to float first, which moves an edge by at most 3e-8).
struct Place {
  std::size_t segment;
  double t;
};

Place placeOf(const colour::ColourRamp& ramp, double u) {
  const std::size_t n = ramp.segmentCount();
  const double last = ramp.segmentStart(n - 1) + ramp.segmentSpan(n - 1);
  if (u < ramp.segmentStart(0)) return {0, 0.0};
  if (u >= last) return {n - 1, 1.0};
  // The last segment that starts at or before u: at a repeated position, the later one, which
  // then spans more than nothing.
  std::size_t i = 0;
  while (i + 1 < n && ramp.segmentStart(i + 1) <= u) ++i;
  return {i, std::clamp((u - ramp.segmentStart(i)) / ramp.segmentSpan(i), 0.0, 1.0)};
}

}  // namespace

ValueColours::ValueColours(const colour::ColourRamp* ramp) : ramp_(ramp) {
  if (ramp_ == nullptr) return;
  for (std::size_t i = 0; i < ramp_->segmentCount(); ++i) {
    Ends e{};
    for (int end = 0; end < 2; ++end) ramp_->segmentMix(i, end, e.components[end], e.alpha[end]);
    ends_.push_back(e);
  }
}

colour::Space ValueColours::space() const {
  return ramp_ != nullptr ? ramp_->space() : colour::Space::srgb;
}

bool ValueColours::opaque() const {
  return ramp_ == nullptr || ramp_->channels() == 3;
}

int ValueColours::hueIndex() const {
  return colour::hueIndex(space());
}

std::vector<double> ValueColours::changes(double low, double high) const {
  std::vector<double> values{0.0, 1.0};
  if (ramp_ != nullptr) {
    const std::size_t n = ramp_->segmentCount();
    for (std::size_t i = 0; i < n; ++i) values.push_back(ramp_->segmentStart(i));
    values.push_back(ramp_->segmentStart(n - 1) + ramp_->segmentSpan(n - 1));
  }
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  std::vector<double> inside;
  for (double v : values)
    if (v > low && v < high) inside.push_back(v);
  return inside;
}

ValueColours::Stretch ValueColours::stretchOf(double value) const {
  const double u = std::clamp(value, 0.0, 1.0);
  if (ramp_ == nullptr) return {-1, u != value, u};
  const Place place = placeOf(*ramp_, u);
  const bool inside = u == value && place.t > 0.0 && place.t < 1.0;
  return {static_cast<int>(place.segment), !inside, u};
}

StopColour ValueColours::colourAt(const Stretch& stretch, double value) const {
  StopColour c{};
  const double u = stretch.constant ? stretch.at : value;
  if (ramp_ == nullptr) {
    const double grey = std::clamp(u, 0.0, 1.0);
    for (int k = 0; k < 3; ++k) c.components[k] = c.srgb[k] = grey;
    c.alpha = 1.0;
    return c;
  }
  const std::size_t i = static_cast<std::size_t>(stretch.segment);
  const double t = stretch.constant
                       ? placeOf(*ramp_, u).t
                       : std::clamp((u - ramp_->segmentStart(i)) / ramp_->segmentSpan(i), 0.0, 1.0);
  ramp_->segmentMix(i, t, c.components, c.alpha);
  const colour::DisplayPath path = colour::displayPath(space());
  colour::toDisplay(path, c.components, c.srgb);
  for (double& channel : c.srgb) {
    if (path.linear) channel = colour::linearToSrgb(channel);
    channel = std::clamp(channel, 0.0, 1.0);
  }
  return c;
}

ValueColours::Jets ValueColours::jets(const Stretch& stretch, Interval values) const {
  Jets j;
  if (stretch.constant) {
    const StopColour c = colourAt(stretch, stretch.at);
    for (int k = 0; k < 3; ++k) {
      j.components[k] = constant(c.components[k]);
      j.shown[k] = j.unclipped[k] = constant(c.alpha * c.srgb[k]);
    }
    j.alpha = constant(c.alpha);
    return j;
  }
  if (ramp_ == nullptr) {
    for (int k = 0; k < 3; ++k)
      j.components[k] = j.shown[k] = j.unclipped[k] = along(values.lo, 1.0, values.hi - values.lo);
    j.alpha = constant(1.0);
    return j;
  }
  const std::size_t i = static_cast<std::size_t>(stretch.segment);
  const double start = ramp_->segmentStart(i), span = ramp_->segmentSpan(i);
  const Ends& e = ends_[i];
  // Affine in the value, from its value at the low end of the values.
  const auto along = [&](double from, double to) {
    const double slope = (to - from) / span;
    return css::along(from + slope * (values.lo - start), slope, values.hi - values.lo);
  };
  j.alpha = opaque() ? constant(1.0) : along(e.alpha[0], e.alpha[1]);
  const int hue = hueIndex();
  for (int k = 0; k < 3; ++k) {
    const double from = e.components[0][k], to = e.components[1][k];
    if (k == hue || opaque()) {
      j.components[k] = along(from, to);
    } else if (e.alpha[0] > 0 && e.alpha[1] > 0) {
      // Premultiplied components are mixed: the colour is their mix over alpha's.
      j.components[k] = along(e.alpha[0] * from, e.alpha[1] * to) * reciprocal(j.alpha);
    } else {
      // Where one end has no alpha its premultiplied components are 0 too, and the colour is the
      // other end's all along; where neither has, nothing is shown.
      j.components[k] = constant(e.alpha[0] > 0 ? from : to);
    }
  }
  Jet srgb[3];
  displayJets(space(), j.components, srgb);
  for (int k = 0; k < 3; ++k) {
    j.shown[k] = j.alpha * clamped(srgb[k], 0.0, 1.0);
    j.unclipped[k] = j.alpha * srgb[k];
  }
  return j;
}

}  // namespace ormgradient::css
