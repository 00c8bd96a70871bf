// The colour parser and the tool's pixel of a colour held to the web-platform-tests' own cases
// (wpt_colour_cases.txt, their licence in its header): each colour the suite takes is accepted, as
// a colour and as the stops of a gradient of it alone, and its pixel is within half a level of the
// value the suite expects, converted to sRGB by the binary128 reference where the suite writes it
// in another space; each colour the suite refuses is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "colour/ramp.h"
#include "colour_reference.h"
#include "levels.h"

#if ORMGRADIENT23_COLOUR_REFERENCE
namespace {

using namespace ormgradient::colour;
namespace ref = colour_reference;
using ref::R;

struct WptCase {
  std::string source;  // the suite's file and commit
  std::string input;
  std::string expected;  // a CSS colour, or "invalid"
};

std::string unescaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
  }
  return out;
}

std::vector<WptCase> readCases() {
  std::ifstream file(ORMGRADIENT23_WPT_CASES);
  EXPECT_TRUE(file) << "cannot read " << ORMGRADIENT23_WPT_CASES;
  std::vector<WptCase> cases;
  std::string line, source;
  // A case is a line with a tab; a line without one names a file ([path commit]) or is a comment.
  while (std::getline(file, line)) {
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) {
      cases.push_back({source, unescaped(line.substr(0, tab)), line.substr(tab + 1)});
    } else if (!line.empty() && line[0] == '[') {
      source = line.substr(1, line.size() - 2);
    }
  }
  return cases;
}

// A colour as the suite serialises it, read here on its own rather than by the parser under test:
// rgb(R, G, B) and rgba(R, G, B, A) in bytes; hsl(), hwb(), lab(), lch(), oklab(), oklch() and
// color(SPACE C1 C2 C3) with "/ A"; none for a missing component, read as 0. The suite's older
// serialisations write the lightness of lab() and lch() as a percentage of 100 and of oklab() and
// oklch() as a percentage of 1.
struct Serialised {
  Space space;
  R components[3];
  R alpha;
};

bool readSerialised(const std::string& text, Serialised& out) {
  const std::size_t open = text.find('('), close = text.rfind(')');
  if (open == std::string::npos || close != text.size() - 1) return false;
  const std::string name = text.substr(0, open);
  std::string arguments = text.substr(open + 1, close - open - 1);
  for (char& c : arguments)
    if (c == ',') c = ' ';
  std::istringstream words(arguments);
  std::vector<std::string> values;
  std::string word, alpha = "1";
  bool slash = false;
  while (words >> word) {
    if (word == "/") {
      slash = true;
    } else if (slash) {
      alpha = word;
    } else {
      values.push_back(word);
    }
  }
  struct Named {
    const char* name;
    Space space;
    R scale[3];  // what each component is multiplied by, to the units of colour.h
    R lightnessPercent;
  };
  const Named functions[] = {
      {"rgb", Space::srgb, {R(1) / 255, R(1) / 255, R(1) / 255}, 0},
      {"rgba", Space::srgb, {R(1) / 255, R(1) / 255, R(1) / 255}, 0},
      {"hsl", Space::hsl, {1, 1, 1}, 0},
      {"hwb", Space::hwb, {1, 1, 1}, 0},
      {"lab", Space::lab, {1, 1, 1}, 1},
      {"lch", Space::lch, {1, 1, 1}, 1},
      {"oklab", Space::oklab, {1, 1, 1}, R(1) / 100},
      {"oklch", Space::oklch, {1, 1, 1}, R(1) / 100},
  };
  const Named* found = nullptr;
  Named color{"color", Space::srgb, {1, 1, 1}, 0};
  if (name == "color") {
    if (values.empty()) return false;
    const std::string space = values.front();
    values.erase(values.begin());
    const Space spaces[] = {Space::srgb,        Space::srgbLinear, Space::displayP3, Space::a98Rgb,
                            Space::prophotoRgb, Space::rec2020,    Space::xyzD50,    Space::xyzD65};
    bool known = false;
    for (Space s : spaces)
      if (space == spaceName(s)) color.space = s, known = true;
    if (!known) return false;
    found = &color;
  }
  for (const Named& f : functions)
    if (name == f.name) found = &f;
  if (found == nullptr) return false;
  if (name == "rgba" || (name == "rgb" && values.size() == 4)) {
    if (values.size() != 4) return false;
    alpha = values.back();
    values.pop_back();
  }
  if (values.size() != 3) return false;
  out.space = found->space;
  for (int k = 0; k < 3; ++k) {
    std::string v = values[k];
    const bool percent = !v.empty() && v.back() == '%';
    if (percent) v.pop_back();
    R value = v == "none" ? R(0) : ref::decimal(v.c_str());
    if (percent && k == 0 && found->lightnessPercent != 0) value *= found->lightnessPercent;
    out.components[k] = value * found->scale[k];
  }
  out.alpha = alpha == "none" ? R(0) : ref::decimal(alpha.c_str());
  return true;
}

// Where the suite's value is a browser's rounding to single precision rather than the colour's:
// hsl(0 0% 49.999999%) is grey 127.4999975 of 255, a level of 127 (a float holds 49.999999% as
// 50%, and the suite has 128). Such a case is held to the colour as written, converted exactly.
bool heldToItsExactValue(const std::string& input) {
  return input == "hsl(0 0% 49.999999%)";
}

// Each valid case: accepted, its pixel at 8 bits within half a level of the suite's value. The
// pixel is the tool's for the gradient of the colour alone, --colors C,C; its channels are taken
// from the colour made opaque (a pixel of alpha 0 holds no colour), its alpha level from the
// colour's alpha.
TEST(WebPlatformTests, TakeEachValidColourWithThePixelTheyExpect) {
  const std::vector<WptCase> cases = readCases();
  ASSERT_FALSE(cases.empty());
  int valid = 0;
  for (const WptCase& c : cases) {
    if (c.expected == "invalid") continue;
    ++valid;
    const std::string what = c.source + ": '" + c.input + "', expected " + c.expected;
    const Parsed<Colour> colour = parseColour(c.input);
    if (!colour) {
      ADD_FAILURE() << what << ": refused: " << colour.error;
      continue;
    }
    const Parsed<std::vector<ColourStop>> stops = parseColourStops(c.input + "," + c.input);
    if (!stops || stops.value.size() != 2) {
      ADD_FAILURE() << what << ": refused as the stops of a gradient: " << stops.error;
      continue;
    }
    Serialised expected{};
    if (!readSerialised(heldToItsExactValue(c.input) ? c.input : c.expected, expected)) {
      ADD_FAILURE() << what << ": the expected value is not a serialised colour";
      continue;
    }
    std::vector<ColourStop> opaque = stops.value;
    for (ColourStop& stop : opaque) stop.colour.alpha = 1;
    const ColourRamp ramp(opaque, defaultInterpolation(stops.value));
    unsigned char pixel[3];
    ramp.writePixel(0.5, 8, pixel);
    R srgb[3];
    ref::convert(expected.space, expected.components, Space::srgb, srgb);
    const auto levelOf = [](R x) { return (x < 0 ? R(0) : x > 1 ? R(1) : x) * 255; };
    // Half a level, and the binary128 rounding of a value the suite puts exactly on a half.
    const R halfLevel = R(0.5) + R(1e-9);
    std::string levels;
    bool right = true;
    for (int k = 0; k < 3; ++k) {
      const R want = levelOf(srgb[k]);
      right = right && ref::magnitude(R(pixel[k]) - want) <= halfLevel;
      char text[48];
      std::snprintf(text, sizeof text, "%s%d against %.6f", k ? ", " : "", pixel[k],
                    static_cast<double>(want));
      levels += text;
    }
    const double alpha = std::isnan(colour.value.alpha) ? 0.0 : colour.value.alpha;
    const int alphaLevel = ormgradient::level(alpha, 8);
    const R wantAlpha = levelOf(expected.alpha);
    right = right && ref::magnitude(R(alphaLevel) - wantAlpha) <= halfLevel;
    EXPECT_TRUE(right) << what << ": the tool's levels " << levels << ", alpha " << alphaLevel
                       << " against " << static_cast<double>(wantAlpha);
  }
  EXPECT_GT(valid, 0);
}

TEST(WebPlatformTests, RefuseEachColourTheyRefuse) {
  for (const WptCase& c : readCases()) {
    if (c.expected != "invalid") continue;
    const Parsed<Colour> colour = parseColour(c.input);
    EXPECT_FALSE(colour) << c.source << ": '" << c.input << "' accepted";
  }
}

}  // namespace
#endif
