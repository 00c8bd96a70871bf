#include "ramp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "levels.h"

namespace ormgradient::colour {
namespace {

// The least double of each 8-bit level through the sRGB encoding: threshold[k] is the least l
// with level(linearToSrgb(l), 8) >= k, found by bisection over the doubles of [0, 1], which
// order as their bit patterns do. Since the encoding is monotonic, a level counts the thresholds
// at or below l. The encoding's steepest slope, 12.92, puts the thresholds at least
// 1 / (255 * 12.92) = 3.0e-4 apart, more than a bucket of 1/4096: a bucket holds at most one.
struct EncodedThresholds {
  static constexpr int buckets = 4096;
  double threshold[256];
  unsigned char bucketLevel[buckets];

  EncodedThresholds() {
    const auto encodedLevel = [](double l) { return level(linearToSrgb(l), 8); };
    threshold[0] = 0.0;
    std::uint64_t one;
    const double unit = 1.0;
    std::memcpy(&one, &unit, sizeof one);
    for (int k = 1; k < 256; ++k) {
      std::uint64_t below = 0, atOrAbove = one;
      while (atOrAbove - below > 1) {
        const std::uint64_t middle = below + (atOrAbove - below) / 2;
        double l;
        std::memcpy(&l, &middle, sizeof l);
        (encodedLevel(l) >= k ? atOrAbove : below) = middle;
      }
      std::memcpy(&threshold[k], &atOrAbove, sizeof(double));
    }
    int k = 0;
    for (int b = 0; b < buckets; ++b) {
      const double start = b / static_cast<double>(buckets);
      while (k < 255 && threshold[k + 1] <= start) ++k;
      bucketLevel[b] = static_cast<unsigned char>(k);
    }
  }
};

const EncodedThresholds& encodedThresholds() {
  static const EncodedThresholds thresholds;
  return thresholds;
}

}  // namespace

unsigned encodedLevel8(double linear) {
  if (!(linear > 0.0)) return 0;  // NaN too
  if (linear >= 1.0) return 255;
  const EncodedThresholds& t = encodedThresholds();
  unsigned k = t.bucketLevel[static_cast<int>(linear * EncodedThresholds::buckets)];
  while (k < 255 && linear >= t.threshold[k + 1]) ++k;
  return k;
}

ColourRamp::ColourRamp(std::vector<ColourStop> stops, Interpolation interpolation)
    : space_(interpolation.space),
      hue_(hueIndex(interpolation.space)),
      display_(displayPath(interpolation.space)),
      opaque_(true) {
  if (stops.empty()) stops.push_back({{Space::srgb, {0, 0, 0}, 0, true}, 0});
  if (stops.size() == 1) stops.push_back({stops[0].colour, 1});
  std::vector<Colour> converted;
  for (const ColourStop& stop : stops) {
    converted.push_back(convertForMix(stop.colour, space_));
    opaque_ = opaque_ && stop.colour.alpha == 1.0;
  }
  if (display_.linear) encodedThresholds();
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    // A component missing from one stop takes the other's; missing from both, it stays missing
    // and is shown as 0.
    Colour first = converted[i], second = converted[i + 1];
    for (int k = 0; k < 3; ++k) {
      if (std::isnan(first.components[k])) first.components[k] = second.components[k];
      if (std::isnan(second.components[k])) second.components[k] = converted[i].components[k];
    }
    if (std::isnan(first.alpha)) first.alpha = second.alpha;
    if (std::isnan(second.alpha)) second.alpha = converted[i].alpha;
    if (hue_ >= 0) fixHues(interpolation.hue, first.components[hue_], second.components[hue_]);
    // Premultiplied, but for the hue; with no alpha at all, as it is.
    for (Colour* c : {&first, &second})
      for (int k = 0; k < 3; ++k)
        if (k != hue_ && !std::isnan(c->alpha)) c->components[k] = c->alpha * c->components[k];
    Segment s{};
    s.selectFrom = static_cast<float>(stops[i].position);
    s.from = stops[i].position;
    s.span = stops[i + 1].position - stops[i].position;
    s.alpha = first.alpha;
    s.alphaToNext = second.alpha - first.alpha;
    s.endAlpha = second.alpha;
    for (int k = 0; k < 3; ++k) {
      s.components[k] = first.components[k];
      s.componentsToNext[k] = second.components[k] - first.components[k];
      s.endComponents[k] = second.components[k];
    }
    // Two stops that come to the same colour in the space of the mix make it the colour of the
    // whole segment, shown as the first stop converted straight to the display: the way there
    // and back through the space of the mix can move a value off the half-level it lies on
    // (hsl(120 none 50%) is grey 0.5 exactly, and 0.49999999999999994 back from Oklab). Not
    // where the stop has a missing component in that space, which the mix makes 0.
    s.shownDirectly = s.alphaToNext == 0;
    for (int k = 0; k < 3; ++k)
      s.shownDirectly =
          s.shownDirectly && s.componentsToNext[k] == 0 && !std::isnan(converted[i].components[k]);
    if (s.shownDirectly) {
      double written[3];
      for (int k = 0; k < 3; ++k)
        written[k] =
            std::isnan(stops[i].colour.components[k]) ? 0.0 : stops[i].colour.components[k];
      convert(stops[i].colour.space, written, display_.linear ? Space::srgbLinear : Space::srgb,
              s.shown);
    }
    segments_.push_back(s);
  }
  lastSelect_ = static_cast<float>(stops.back().position);
}

inline void ColourRamp::mix(const Segment& segment, double t, double components[3],
                            double& alpha) const {
  alpha = segment.alpha + t * segment.alphaToNext;
  for (int k = 0; k < 3; ++k)
    components[k] = segment.components[k] + t * segment.componentsToNext[k];
}

inline void ColourRamp::unpremultiply(double components[3], double& alpha) const {
  // Opaque stops mix to alpha exactly 1, where the division would change nothing. A wholly
  // transparent mix has no colour: 0.
  if (!opaque_ && !std::isnan(alpha))
    for (int k = 0; k < 3; ++k)
      if (k != hue_) components[k] = alpha == 0.0 ? 0.0 : components[k] / alpha;
  for (int k = 0; k < 3; ++k)
    if (std::isnan(components[k])) components[k] = 0.0;
  if (std::isnan(alpha)) alpha = 0.0;
}

inline const ColourRamp::Segment& ColourRamp::mixAt(double value, double components[3],
                                                    double& alpha) const {
  const double v = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
  // The last stop at or before v, its position rounded to float as the sample points are: at a
  // repeated position the later stop's colour begins, also where the sample point is the float
  // nearest the position.
  const std::size_t count = segments_.size();
  std::size_t i = 0;
  while (i < count && (i + 1 < count ? segments_[i + 1].selectFrom : lastSelect_) <= v) ++i;
  const Segment& segment = segments_[std::min(i, count - 1)];
  if (i == count) {
    alpha = segment.endAlpha;
    for (int k = 0; k < 3; ++k) components[k] = segment.endComponents[k];
  } else if (v < segments_[i].selectFrom) {
    mix(segments_[i], 0.0, components, alpha);
  } else {
    const Segment& s = segments_[i];
    mix(s, std::clamp((v - s.from) / s.span, 0.0, 1.0), components, alpha);
  }
  unpremultiply(components, alpha);
  return segment;
}

void ColourRamp::segmentMix(std::size_t i, double t, double components[3], double& alpha) const {
  mix(segments_[i], t, components, alpha);
  unpremultiply(components, alpha);
}

inline void ColourRamp::show(const Segment& segment, const double components[3],
                             double shown[3]) const {
  if (segment.shownDirectly) {
    for (int k = 0; k < 3; ++k) shown[k] = segment.shown[k];
  } else if (display_.count == 0) {  // the mix is in the display's own space
    for (int k = 0; k < 3; ++k) shown[k] = components[k];
  } else {
    toDisplay(display_, components, shown);
  }
}

void ColourRamp::colourAt(double value, double srgb[3], double& alpha) const {
  double components[3];
  show(mixAt(value, components, alpha), components, srgb);
  if (display_.linear)
    for (int k = 0; k < 3; ++k) srgb[k] = linearToSrgb(srgb[k]);
}

template <int Depth, bool Opaque, bool Linear>
unsigned char* ColourRamp::pixels(const double* values, std::size_t n, unsigned char* out) const {
  for (std::size_t p = 0; p < n; ++p) {
    double components[3], alpha;
    const Segment& segment = mixAt(values[p], components, alpha);
    const std::uint16_t alphaLevel = Opaque ? 0 : level(alpha, Depth);
    if (!Opaque && alphaLevel == 0) {
      // A pixel that shows nothing is transparent black, as CSS's premultiplied pixels hold it.
      for (int k = 0; k < 4; ++k) out = storeLevel(0, Depth, out);
      continue;
    }
    double shown[3];
    show(segment, components, shown);
    for (double c : shown) {
      std::uint16_t l;
      if (!Linear) {
        l = level(c, Depth);
      } else if (Depth == 8) {
        l = static_cast<std::uint16_t>(encodedLevel8(c));
      } else {
        l = level(linearToSrgb(c), Depth);
      }
      out = storeLevel(l, Depth, out);
    }
    if (!Opaque) out = storeLevel(alphaLevel, Depth, out);
  }
  return out;
}

ColourRamp::PixelWriter ColourRamp::writerFor(int depth) const {
  static constexpr PixelWriter writers[] = {
      &ColourRamp::pixels<8, false, false>,  &ColourRamp::pixels<8, false, true>,
      &ColourRamp::pixels<8, true, false>,   &ColourRamp::pixels<8, true, true>,
      &ColourRamp::pixels<16, false, false>, &ColourRamp::pixels<16, false, true>,
      &ColourRamp::pixels<16, true, false>,  &ColourRamp::pixels<16, true, true>,
  };
  return writers[(depth == 16 ? 4 : 0) + (opaque_ ? 2 : 0) + (display_.linear ? 1 : 0)];
}

unsigned char* ColourRamp::writePixel(double value, int depth, unsigned char* out) const {
  return (this->*writerFor(depth))(&value, 1, out);
}

unsigned char* ColourRamp::writePixels(const double* values, std::size_t n, int depth,
                                       unsigned char* out) const {
  return (this->*writerFor(depth))(values, n, out);
}

}  // namespace ormgradient::colour
