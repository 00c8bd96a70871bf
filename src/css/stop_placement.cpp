#include "stop_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "display_jets.h"

namespace ormgradient::css {
namespace {

constexpr double kLevels = 255;
// A piece whose hue changes by more than this, mixed the shorter way round by the browser,
// could be taken the other way: more than half a turn, with room for the rounding.
constexpr double kLargestHueStep = 170;
constexpr double kRejected = std::numeric_limits<double>::infinity();

// A stretch of positions over which the value is monotonic and one part of the colour rule holds.
struct Run {
  double from, to;
  ValueColours::Stretch stretch;
  bool outside;  // past a radial profile's rim
};

double valueOn(const ProfilePath& path, const Run& run, double s) {
  return run.outside ? path.outside() : path.inside(s);
}

// Where the monotonic value crosses c between from and to, by bisection to the last bit.
double crossing(const ProfilePath& path, double from, double to, double c) {
  const bool rising = path.inside(to) > path.inside(from);
  double low = from, high = to;
  for (int k = 0; k < 200; ++k) {
    const double middle = low + (high - low) / 2;
    if (middle <= low || middle >= high) break;
    ((path.inside(middle) < c) == rising ? low : high) = middle;
  }
  return low + (high - low) / 2;
}

bool sameColour(const StopColour& a, const StopColour& b, int hue) {
  constexpr double close = 1e-12;
  for (int k = 0; k < 3; ++k) {
    double d = std::fabs(a.components[k] - b.components[k]);
    if (k == hue) d = std::fabs(std::remainder(d, 360.0));
    if (d > close * (1 + std::fabs(a.components[k])) || std::fabs(a.srgb[k] - b.srgb[k]) > close)
      return false;
  }
  return std::fabs(a.alpha - b.alpha) <= close;
}

// What the rounding of a piece's numbers costs, from its components' enclosures.
void describe(const ValueColours& colours, const Jet components[3], const Jet& alpha, Piece& p) {
  p.largestAlpha = alpha.value.hi;
  for (int j = 0; j < 3; ++j) {
    p.largestComponent[j] = magnitude(components[j].value);
    Jet seeded[3], shown[3];
    for (int i = 0; i < 3; ++i) seeded[i] = spanning(components[i].value, i == j ? 1.0 : 0.0);
    displayJets(colours.space(), seeded, shown);
    for (int k = 0; k < 3; ++k) p.sensitivity[k][j] = magnitude(shown[k].first);
  }
}

class Placer {
 public:
  Placer(const ProfilePath& path, const ValueColours& colours, Target target, double budget)
      : path_(path), colours_(colours), target_(target), budget_(budget) {}

  // The bound of a piece from `from` to `to` in the run, in levels; the piece's data with it.
  double error(const Run& run, double from, double to, Piece* piece) const {
    Piece p{};
    if (run.outside || run.stretch.constant) {
      if (piece != nullptr) {
        const ValueColours::Jets j = colours_.jets(run.stretch, point(valueOn(path_, run, from)));
        describe(colours_, j.components, j.alpha, p);
        *piece = p;
      }
      return 0.0;
    }
    const StopColour a = colours_.colourAt(run.stretch, path_.inside(from));
    const StopColour b = colours_.colourAt(run.stretch, path_.inside(to));
    const int hue = colours_.hueIndex();
    if (target_ == Target::css && hue >= 0 &&
        std::fabs(b.components[hue] - a.components[hue]) > kLargestHueStep)
      return kRejected;
    const Interval values = between(path_.inside(from), path_.inside(to));
    const ValueColours::Jets j = colours_.jets(run.stretch, values);
    const Interval slope = path_.slope(from, to), curvature = path_.curvature(from, to);
    // The largest change of a channel per unit of value, alpha's change added: the error of a
    // colour shown over any background.
    double perValue = 0;
    for (int k = 0; k < 3; ++k)
      perValue = std::max(perValue, magnitude(j.shown[k].first) + magnitude(j.alpha.first));
    const double h = to - from;
    const double floatError = path_.floatError(from, to);
    double error;
    if (target_ == Target::css) {
      // The browser mixes the two stops' colours in the space of the mix, as the ramp mixes its
      // own between positions: its colour here is the tool's at the chord of the value, which
      // is within max |v''| h^2 / 8 of the value.
      error = perValue * (magnitude(curvature) * h * h / 8 + floatError);
    } else {
      // The renderer mixes the stops' sRGB colours: its colour is the chord of the tool's colour
      // along the line, within max |(q o v)''| h^2 / 8 of it; where a channel is clipped within
      // the piece, within that of the unclipped channel and its excess beyond [0, 1]; across a
      // kink, max |(q o v)'| h / 2. A renderer that does not premultiply differs from one that
      // does by at most |change of alpha| |change of the channel| / 4.
      const auto bend = [&](const Jet& q) {
        return magnitude(q.second * square(slope) + q.first * curvature) * h * h / 8;
      };
      const double alphaBend = bend(j.alpha);
      double chord = 0;
      for (int k = 0; k < 3; ++k) {
        const Jet& s = j.unclipped[k];
        double channel;
        if (j.shown[k].smooth) {
          channel = bend(j.shown[k]);
        } else if (s.smooth) {
          // alpha clip(c) = alpha c + alpha max(-c, 0) - alpha max(c - 1, 0), and each of the
          // last two, never negative, is within its largest value of its own chord.
          const double excess =
              std::max(0.0, -s.value.lo) + std::max(0.0, s.value.hi - j.alpha.value.lo);
          channel = bend(s) + excess;
        } else {
          channel =
              (magnitude(j.shown[k].first) + magnitude(j.alpha.first)) * magnitude(slope) * h / 2;
        }
        chord = std::max(chord, channel + alphaBend);
      }
      double straight = 0;
      for (int k = 0; k < 3; ++k)
        straight =
            std::max(straight, std::fabs(b.srgb[k] - a.srgb[k]) * std::fabs(b.alpha - a.alpha) / 4);
      error = chord + perValue * floatError + straight;
    }
    if (piece != nullptr) {
      p.shownSlope = perValue * magnitude(slope);
      describe(colours_, j.components, j.alpha, p);
      p.error = inflated(kLevels * error);
      *piece = p;
    }
    return inflated(kLevels * error);
  }

  // The widest piece from `from` on in the run within the budget: the end of the run, or found
  // by bisection to within a millionth of its width. NaN where no piece is.
  double widest(const Run& run, double from) const {
    if (error(run, from, run.to, nullptr) <= budget_) return run.to;
    double low = 0, high = run.to - from;
    while (high - low > 1e-6 * high) {
      const double middle = low + (high - low) / 2;
      if (middle <= low || middle >= high) break;
      (error(run, from, from + middle, nullptr) <= budget_ ? low : high) = middle;
    }
    return low > 0 ? from + low : NAN;
  }

 private:
  const ProfilePath& path_;
  const ValueColours& colours_;
  Target target_;
  double budget_;
};

}  // namespace

Piece constantPiece(const ValueColours& colours, const StopColour& colour) {
  Piece p{};
  const Jet components[3] = {constant(colour.components[0]), constant(colour.components[1]),
                             constant(colour.components[2])};
  describe(colours, components, constant(colour.alpha), p);
  return p;
}

bool placeStops(const ProfilePath& path, const ValueColours& colours, Interval range, Target target,
                double budget, std::size_t limit, Placement& placement, std::string& error) {
  const std::string tooMany = "it would take more than " + std::to_string(limit) +
                              " colour stops; show a smaller window or allow a larger error";
  placement = {};
  // The stretches between the profile's breaks, each cut where the value crosses a change of the
  // colour rule.
  std::vector<double> ends;
  if (!path.breaks(range.lo, range.hi, limit, ends)) {
    error = tooMany;
    return false;
  }
  ends.insert(ends.begin(), range.lo);
  ends.push_back(range.hi);
  std::vector<Run> runs;
  for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
    const double from = ends[k], to = ends[k + 1];
    if (path.radial() && from >= 1) {
      runs.push_back({from, to, colours.stretchOf(path.outside()), true});
      continue;
    }
    const double a = path.inside(from), b = path.inside(to);
    std::vector<double> cuts{from};
    std::vector<double> changes = colours.changes(std::min(a, b), std::max(a, b));
    if (b < a) std::reverse(changes.begin(), changes.end());
    for (double c : changes) cuts.push_back(crossing(path, from, to, c));
    cuts.push_back(to);
    for (std::size_t j = 0; j + 1 < cuts.size(); ++j) {
      if (!(cuts[j] < cuts[j + 1])) continue;
      const double middle = path.inside(cuts[j] + (cuts[j + 1] - cuts[j]) / 2);
      runs.push_back({cuts[j], cuts[j + 1], colours.stretchOf(middle), false});
    }
    if (runs.size() > limit) {
      error = tooMany;
      return false;
    }
  }

  const Placer placer(path, colours, target, budget);
  const int hue = colours.hueIndex();
  for (const Run& run : runs) {
    const StopColour first = colours.colourAt(run.stretch, valueOn(path, run, run.from));
    if (placement.stops.empty() || !sameColour(placement.stops.back().colour, first, hue)) {
      // A hard edge where a run begins with another colour than the last one ended with.
      if (!placement.stops.empty()) {
        Piece edge{};
        placer.error(run, run.from, run.from, &edge);
        placement.pieces.push_back(edge);
      }
      placement.stops.push_back({run.from, first});
    }
    for (double from = run.from; from < run.to;) {
      const double to = placer.widest(run, from);
      if (std::isnan(to)) {
        error =
            "the rounding of the tool's own sample positions to float alone is more than the "
            "error allowed here: show a window nearer the origin or allow a larger error";
        return false;
      }
      Piece piece{};
      placer.error(run, from, to, &piece);
      placement.pieces.push_back(piece);
      placement.stops.push_back({to, colours.colourAt(run.stretch, valueOn(path, run, to))});
      if (placement.stops.size() > limit) {
        error = tooMany;
        return false;
      }
      from = to;
    }
  }
  return true;
}

}  // namespace ormgradient::css
