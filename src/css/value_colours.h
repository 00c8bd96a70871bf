// The tool's colour of a profile's value, as the export needs it: grey (round(clamp(v, 0, 1) *
// 255), the unrounded grey here), or the colour ramp's mix. Between the values where the rule
// changes (the ramp's positions, and 0 and 1, where the value is clamped) the colour is one
// segment's mix of the value or constant; each such stretch is a Stretch.
#ifndef ORMGRADIENT_CSS_VALUE_COLOURS_H
#define ORMGRADIENT_CSS_VALUE_COLOURS_H

#include <vector>

#include "colour/ramp.h"
#include "jet.h"

namespace ormgradient::css {

// A colour as a stop writes it: in the space of the mix (components un-premultiplied, a hue as
// mixed), and as an sRGB display shows it (gamma-encoded, clipped to [0, 1]); alpha.
struct StopColour {
  double components[3];
  double alpha;
  double srgb[3];
};

class ValueColours {
 public:
  // nullptr: the tool's greys.
  explicit ValueColours(const colour::ColourRamp* ramp = nullptr);

  colour::Space space() const;
  bool opaque() const;
  int hueIndex() const;  // the component that is a hue, or -1

  // The values in (low, high), in increasing order, at which the rule changes.
  std::vector<double> changes(double low, double high) const;

  // The part of the rule that holds for values between two neighbouring changes, found by a
  // value between them.
  struct Stretch {
    int segment;    // the ramp's segment, or -1 for the greys
    bool constant;  // the colour of every value here is that at `at`
    double at;
  };
  Stretch stretchOf(double value) const;

  // The colour of a value that lies in the stretch (or on its ends: a hard edge has one colour
  // on each side).
  StopColour colourAt(const Stretch& stretch, double value) const;

  // Over values in the stretch, jets in the value: of the components in the space of the mix, and
  // of the colour shown, premultiplied, alpha * clip(sRGB channel k) (and before the clip).
  struct Jets {
    Jet components[3];
    Jet shown[3];
    Jet unclipped[3];
    Jet alpha;
  };
  Jets jets(const Stretch& stretch, Interval values) const;

 private:
  const colour::ColourRamp* ramp_ = nullptr;
  // Each segment's mix at its two ends.
  struct Ends {
    double components[2][3];
    double alpha[2];
  };
  std::vector<Ends> ends_;
};

}  // namespace ormgradient::css

#endif
