// Colour stops and the rule that maps a profile's value through them to a colour: the segment a
// value falls in, the mix within it (premultiplied by alpha, in sRGB or in linear light) and the
// levels written.
#ifndef ORMGRADIENT_COLOUR_RAMP_H
#define ORMGRADIENT_COLOUR_RAMP_H

#include <string>
#include <vector>

#include "colour.h"

namespace ormgradient {

enum class Interpolation { srgb, linear };

struct ColourStop {
  Colour colour;
  double position;
};

// "C0,C1[,...]", each stop a colour with an optional "@P", P in [0, 1] and never less than the
// position before it. A stop without a position takes 0 if first, 1 if last, and otherwise its
// share of the way between the positioned stops on either side. Throws UsageError naming the bad
// item.
std::vector<ColourStop> parseColourStops(const std::string& text);

Interpolation parseInterpolation(const std::string& text);  // "srgb" or "linear"

class ColourRamp {
 public:
  ColourRamp(const std::vector<ColourStop>& stops, Interpolation interpolation);

  // 3 (RGB), or 4 (RGBA) when a stop has alpha below 1.
  int channels() const { return opaque_ ? 3 : 4; }

  // Writes the colour of a value as channels() levels of depth bits; returns the byte after it.
  unsigned char* writePixel(double value, int depth, unsigned char* out) const;

 private:
  // A stop in the space the mix takes place in: alpha, the premultiplied channels, and the
  // differences to the next stop's.
  struct Stop {
    double position;
    double alpha;
    double channels[3];
    double alphaToNext;
    double channelsToNext[3];
  };

  std::vector<Stop> stops_;
  Interpolation interpolation_;
  bool opaque_;
};

}  // namespace ormgradient

#endif
