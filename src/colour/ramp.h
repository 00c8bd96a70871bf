// The rule that maps a profile's value through colour stops to the levels of a pixel: the segment
// a value falls in, the mix within it (premultiplied by alpha, in the interpolation space), the
// conversion to sRGB, and the levels written.
#ifndef ORMGRADIENT_COLOUR_RAMP_H
#define ORMGRADIENT_COLOUR_RAMP_H

#include <cstddef>
#include <vector>

#include "interpolation.h"
#include "spaces.h"
#include "stops.h"

namespace ormgradient::colour {

class ColourRamp {
 public:
  // Stops as parseColourStops gives them, positions non-decreasing in [0, 1]; one stop is a
  // single colour everywhere, and none transparent black.
  ColourRamp(std::vector<ColourStop> stops, Interpolation interpolation);

  // 3 (RGB), or 4 (RGBA) when a stop has alpha below 1 or none.
  int channels() const { return opaque_ ? 3 : 4; }

  // Writes the colour of a value as channels() levels of depth bits (8 or 16), each one byte or
  // two, most significant first, as PNG stores them; returns the byte after it.
  unsigned char* writePixel(double value, int depth, unsigned char* out) const;
  // The same for each of n values, one pixel after another; returns the byte after the last.
  unsigned char* writePixels(const double* values, std::size_t n, int depth,
                             unsigned char* out) const;

  // The colour of a value before it becomes levels: sRGB components, gamma-encoded and not yet
  // clipped, and alpha (NaN taken as 0).
  void colourAt(double value, double srgb[3], double& alpha) const;

  // The ramp's segments, for a writer that places stops of its own along them (src/css): how many,
  // where segment i begins (its first stop's position) and how far it spans, the space they are
  // mixed in, and segment i's mix at t in [0, 1] as mixAt takes it: in that space, components
  // un-premultiplied but for the hue, which is as mixed (not reduced to [0, 360)), missing ones 0.
  std::size_t segmentCount() const { return segments_.size(); }
  double segmentStart(std::size_t i) const { return segments_[i].from; }
  double segmentSpan(std::size_t i) const { return segments_[i].span; }
  Space space() const { return space_; }
  void segmentMix(std::size_t i, double t, double components[3], double& alpha) const;

 private:
  // Two neighbouring stops in the space of the mix: where the segment is chosen and mixed, the
  // first stop's alpha and components (premultiplied, but not a hue), and the differences to
  // the second's; the second's, for values past the last stop.
  struct Segment {
    double selectFrom;  // the first position rounded to float, the sample points' precision
    double from, span;
    double alpha, alphaToNext;
    double components[3], componentsToNext[3];
    double endAlpha, endComponents[3];
    // A segment whose stops are one colour in the space of the mix: that colour, as the display
    // takes it (displayPath), converted from the stop as written.
    bool shownDirectly;
    double shown[3];
  };

  // The segment's mix at t, un-premultiplied, with missing components as 0.
  void mix(const Segment& segment, double t, double components[3], double& alpha) const;
  // The mix at a value; returns the segment it is drawn from.
  const Segment& mixAt(double value, double components[3], double& alpha) const;
  // The mixed components as the display takes them.
  void show(const Segment& segment, const double components[3], double shown[3]) const;
  // writePixels for a depth, an opacity and a display known where it is compiled, so that a run
  // of pixels asks each once, and the one for this ramp at a depth.
  template <int Depth, bool Opaque, bool Linear>
  unsigned char* pixels(const double* values, std::size_t n, unsigned char* out) const;
  using PixelWriter = unsigned char* (ColourRamp::*)(const double*, std::size_t,
                                                     unsigned char*) const;
  PixelWriter writerFor(int depth) const;
  // A mix un-premultiplied, missing components and alpha taken as 0.
  void unpremultiply(double components[3], double& alpha) const;

  std::vector<Segment> segments_;
  double lastSelect_;  // the last stop's position rounded to float
  Space space_;
  int hue_;  // the index of the hue component, or -1
  DisplayPath display_;
  bool opaque_;
};

// round(encode(l) * 255) for linear-light l, by the thresholds of the 255 steps, the same levels
// as the transfer function followed by the level rule, at a fraction of the cost.
unsigned encodedLevel8(double linear);

}  // namespace ormgradient::colour

#endif
