/*
 * Settles how a gradient mixes its colours: it reads a space and hue direction from text, picks
 * them when none is given, and shifts a pair of hues so that a plain linear mix travels the chosen
 * way. The parser checks the word count, then the space, then the method, so its error names the
 * first of these to fail.
 */
#include "interpolation.h"

#include <string>

#include "css_text.h"
#include "spaces.h"
#include "stops.h"

namespace ormgradient::colour {
namespace {

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> result;
  std::string word;
  // The added space ends the last word, so nothing is left to flush after the loop.
  for (char c : std::string(text) + ' ') {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) result.push_back(lowerCase(word));
      word.clear();
    } else {
      word += c;
    }
  }
  return result;
}

constexpr Space allSpaces[] = {
    Space::srgb,    Space::srgbLinear, Space::displayP3, Space::a98Rgb, Space::prophotoRgb,
    Space::rec2020, Space::lab,        Space::oklab,     Space::xyzD65, Space::xyzD50,
    Space::hsl,     Space::hwb,        Space::lch,       Space::oklch};

constexpr const char* expectedForm =
    "expected SPACE or SPACE METHOD hue, SPACE one of srgb, srgb-linear (or linear), display-p3, "
    "a98-rgb, prophoto-rgb, rec2020, lab, oklab, xyz, xyz-d50, xyz-d65, hsl, hwb, lch, oklch, and "
    "METHOD, for hsl, hwb, lch and oklch, one of shorter, longer, increasing, decreasing";

}  // namespace

Parsed<Interpolation> parseInterpolation(std::string_view text) {
  const std::vector<std::string> w = words(text);
  const std::string quoted = "'" + std::string(text) + "'";
  if (w.empty() || (w.size() != 1 && w.size() != 3))
    return {{}, "malformed interpolation " + quoted + ": " + expectedForm};
  // The space is a placeholder until a name matches, but shorter is the real default that a lone
  // space name returns.
  Interpolation result{Space::srgb, HueMethod::shorter};
  bool known = false;
  if (w[0] == "linear" || w[0] == "xyz") {
    result.space = w[0] == "linear" ? Space::srgbLinear : Space::xyzD65;
    known = true;
  }
  for (Space s : allSpaces)
    if (w[0] == spaceName(s)) result.space = s, known = true;
  if (!known) return {{}, "unknown interpolation space '" + w[0] + "': " + expectedForm};
  if (w.size() == 1) return {result, ""};
  if (hueIndex(result.space) < 0)
    return {{},
            "a hue method needs a space with a hue (hsl, hwb, lch, oklch), not '" + w[0] +
                "': " + expectedForm};
  const struct {
    const char* name;
    HueMethod method;
  } methods[] = {{"shorter", HueMethod::shorter},
                 {"longer", HueMethod::longer},
                 {"increasing", HueMethod::increasing},
                 {"decreasing", HueMethod::decreasing}};
  bool found = false;
  for (const auto& m : methods)
    if (w[1] == m.name) result.hue = m.method, found = true;
  if (!found || w[2] != "hue")
    return {{},
            "malformed hue method '" + w[1] + " " + w[2] + "' in " + quoted + ": " + expectedForm};
  return {result, ""};
}

Interpolation defaultInterpolation(const std::vector<ColourStop>& stops) {
  // One stop that is not legacy decides for the whole gradient; an empty list falls through to
  // sRGB.
  for (const ColourStop& stop : stops)
    if (!stop.colour.legacy) return {Space::oklab, HueMethod::shorter};
  return {Space::srgb, HueMethod::shorter};
}

void fixHues(HueMethod method, double& from, double& to) {
  const double difference = to - from;
  switch (method) {
    case HueMethod::shorter:
      // From 10 to 350 the difference is 340, so from becomes 370 and the mix falls 20 degrees
      // through 0.
      if (difference > 180) {
        from += 360;
      } else if (difference < -180) {
        to += 360;
      }
      break;
    case HueMethod::longer:
      // From 10 to 50, from becomes 370 and the mix falls 320 degrees. Equal hues take the other
      // branch and make a full turn.
      if (difference > 0 && difference < 180) {
        from += 360;
      } else if (difference > -180 && difference <= 0) {
        to += 360;
      }
      break;
    case HueMethod::increasing:
      // From 350 to 10, to becomes 370. Equal hues stay put here, unlike under longer.
      if (difference < 0) to += 360;
      break;
    case HueMethod::decreasing:
      if (difference > 0) from += 360;
      break;
  }
}

}  // namespace ormgradient::colour
