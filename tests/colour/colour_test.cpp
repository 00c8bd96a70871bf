// The colour library against CSS Color Level 4: every form's parsed values, every space's
// conversions and every interpolation against the binary128 reference of colour_reference.h,
// the levels of the ramp, and a table of bad colours with their messages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "colour/matrices.h"
#include "colour/ramp.h"
#include "colour_reference.h"
#include "levels.h"

namespace {

using namespace ormgradient::colour;

std::string hex(double x) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", x);
  return text;
}

Colour parsed(const std::string& text) {
  const Parsed<Colour> c = parseColour(text);
  EXPECT_TRUE(c) << text << ": " << c.error;
  return c.value;
}

// --- The forms, with the values CSS Color 4 states for them ---------------------------------

TEST(ColourForms, GiveTheseComponents) {
  constexpr double none = NAN;
  struct Case {
    const char* text;
    Space space;
    double components[3];
    double alpha;
    bool legacy;
  };
  const Case cases[] = {
      // Hex, names and transparent: bytes over 255.
      {"#f80", Space::srgb, {1, 136 / 255.0, 0}, 1, true},
      {"#FF880080", Space::srgb, {1, 136 / 255.0, 0}, 128 / 255.0, true},
      {"RebeccaPurple", Space::srgb, {102 / 255.0, 51 / 255.0, 153 / 255.0}, 1, true},
      {"transparent", Space::srgb, {0, 0, 0}, 0, true},
      {"  red  ", Space::srgb, {1, 0, 0}, 1, true},
      // rgb() and rgba(), both syntaxes: numbers over 255, percentages over 100, clamped; alpha
      // a number or a percentage, clamped; none only in the space syntax, and not legacy.
      {"rgb(255,136,0)", Space::srgb, {1, 136 / 255.0, 0}, 1, true},
      {"rgb( 255 , 136 , 0 )", Space::srgb, {1, 136 / 255.0, 0}, 1, true},
      {"rgba(255, 136, 0, 0.5)", Space::srgb, {1, 136 / 255.0, 0}, 0.5, true},
      {"rgba(100%, 50%, 0%, 25%)", Space::srgb, {1, 0.5, 0}, 0.25, true},
      {"rgb(300 -20 127.5)", Space::srgb, {1, 0, 127.5 / 255}, 1, true},
      {"RGB(255 136 0 / 40%)", Space::srgb, {1, 136 / 255.0, 0}, 0.4, true},
      {"rgb(50% 136 none / none)", Space::srgb, {0.5, 136 / 255.0, none}, none, false},
      {"rgb(0 0 0 / 2)", Space::srgb, {0, 0, 0}, 1, true},
      {"rgb(1e2 0 0)", Space::srgb, {100 / 255.0, 0, 0}, 1, true},
      {"rgb(1E2 0 0)", Space::srgb, {100 / 255.0, 0, 0}, 1, true},
      // CSS's comments separate tokens as white space does; a name may hold escapes.
      {"rgb(/* red */255,/**/136 /* green */, 0)", Space::srgb, {1, 136 / 255.0, 0}, 1, true},
      {"/* a note */ RED", Space::srgb, {1, 0, 0}, 1, true},
      {"r\\67 b(255 136 0)", Space::srgb, {1, 136 / 255.0, 0}, 1, true},
      {"\\72 ed", Space::srgb, {1, 0, 0}, 1, true},
      // hsl(): hue in degrees or any angle, normalised to [0, 360); saturation clamped at 0.
      {"hsl(120, 50%, 25%)", Space::hsl, {120, 50, 25}, 1, true},
      {"hsla(-90, 50%, 25%, 0.5)", Space::hsl, {270, 50, 25}, 0.5, true},
      {"hsl(0.25turn 50 25)", Space::hsl, {90, 50, 25}, 1, true},
      {"hsl(200grad -10% 25% / 0.5)", Space::hsl, {180, 0, 25}, 0.5, true},
      {"hsl(none 50% 25%)", Space::hsl, {none, 50, 25}, 1, false},
      {"hsl(720deg 50% 25%)", Space::hsl, {0, 50, 25}, 1, true},
      {"hwb(30 20% 10%)", Space::hwb, {30, 20, 10}, 1, true},
      {"hwb(3.141592653589793rad 20 none / 10%)", Space::hwb, {180, 20, none}, 0.1, false},
      // lab() and lch(): L in [0, 100], 100% = 100; a and b 100% = 125; C 100% = 150, >= 0.
      {"lab(50 20 -30)", Space::lab, {50, 20, -30}, 1, false},
      {"lab(50% 100% -100% / 0.5)", Space::lab, {50, 125, -125}, 0.5, false},
      {"lab(120 0 0)", Space::lab, {100, 0, 0}, 1, false},
      {"lab(-5 0 0)", Space::lab, {0, 0, 0}, 1, false},
      {"lch(50 100% 400)", Space::lch, {50, 150, 40}, 1, false},
      {"lch(50 -10 none)", Space::lch, {50, 0, none}, 1, false},
      // oklab() and oklch(): L in [0, 1], 100% = 1; a and b 100% = 0.4; C 100% = 0.4, >= 0.
      {"oklab(0.5 0.1 -0.1)", Space::oklab, {0.5, 0.1, -0.1}, 1, false},
      {"oklab(50% 100% -50%)", Space::oklab, {0.5, 0.4, -0.2}, 1, false},
      {"oklab(1.5 0 0)", Space::oklab, {1, 0, 0}, 1, false},
      {"oklch(0.7 50% 150deg)", Space::oklch, {0.7, 0.2, 150}, 1, false},
      {"oklch(0.7 -0.1 120)", Space::oklch, {0.7, 0, 120}, 1, false},
      {"OKLCH(70% 0.1 -30 / 50%)", Space::oklch, {0.7, 0.1, 330}, 0.5, false},
      // color(): the predefined spaces, 100% = 1, nothing clamped.
      {"color(srgb 1 0.5 0)", Space::srgb, {1, 0.5, 0}, 1, false},
      {"color(srgb-linear 1.5 -0.5 50%)", Space::srgbLinear, {1.5, -0.5, 0.5}, 1, false},
      {"color(display-p3 1 0 0 / 0.5)", Space::displayP3, {1, 0, 0}, 0.5, false},
      {"color(a98-rgb 0 1 0)", Space::a98Rgb, {0, 1, 0}, 1, false},
      {"color(prophoto-rgb 0.2 0.3 none)", Space::prophotoRgb, {0.2, 0.3, none}, 1, false},
      {"color(rec2020 0.5 0.5 0.5)", Space::rec2020, {0.5, 0.5, 0.5}, 1, false},
      {"color(xyz 0.5 0.4 0.3)", Space::xyzD65, {0.5, 0.4, 0.3}, 1, false},
      {"color(xyz-d65 0.5 0.4 0.3)", Space::xyzD65, {0.5, 0.4, 0.3}, 1, false},
      {"color(XYZ-D50 0.5 0.4 0.3)", Space::xyzD50, {0.5, 0.4, 0.3}, 1, false},
  };
  const auto same = [](double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::fabs(a - b) <= 1e-15 * std::fabs(b);
  };
  for (const Case& c : cases) {
    const Colour colour = parsed(c.text);
    EXPECT_EQ(spaceName(colour.space), spaceName(c.space)) << c.text;
    for (int k = 0; k < 3; ++k)
      EXPECT_TRUE(same(colour.components[k], c.components[k]))
          << c.text << " component " << k << ": " << hex(colour.components[k]) << " against "
          << hex(c.components[k]);
    EXPECT_TRUE(same(colour.alpha, c.alpha))
        << c.text << " alpha: " << hex(colour.alpha) << " against " << hex(c.alpha);
    EXPECT_EQ(colour.legacy, c.legacy) << c.text;
  }
}

// Stops: commas inside a function are its own, white space around a stop and its @ is ignored.
TEST(ColourStops, SplitAtTheCommasBetweenStops) {
  const Parsed<std::vector<ColourStop>> stops =
      parseColourStops(" red, rgb(0, 128, 0) @ 0.25 ,hsl(240 100% 50% / 0.5)@0.5, blue ");
  ASSERT_TRUE(stops) << stops.error;
  ASSERT_EQ(stops.value.size(), 4u);
  const double positions[] = {0, 0.25, 0.5, 1};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(stops.value[k].position, positions[k]) << k;
  EXPECT_EQ(stops.value[1].colour.components[1], 128 / 255.0);
  EXPECT_EQ(stops.value[2].colour.alpha, 0.5);
}

// --- Bad colours: the stop named, and the form expected --------------------------------------

TEST(ColourStops, RejectBadColoursNamingTheStopAndTheForm) {
  struct Case {
    const char* stops;
    std::vector<const char*> message;  // each must appear
  };
  const Case cases[] = {
      {"red,rgb(1,2,3", {"colour stop 2", "'rgb(1,2,3'", "not closed", "expected ')'"}},
      {"red,hsl(",
       {"colour stop 2", "hsl() is empty: it needs a hue", "expected hsl(H S L", "')' is missing"}},
      {"hsl(,red", {"colour stop 1", "'hsl(,red'", "hsl() is not closed"}},
      {"hsl(),red", {"colour stop 1", "hsl() is empty: it needs a hue"}},
      {"red,hsl(120)", {"colour stop 2", "hsl() has no saturation", "expected hsl("}},
      {"red,color(foo 1 2 3)",
       {"colour stop 2", "unknown colour space 'foo' in color()", "srgb, srgb-linear, display-p3",
        "xyz-d65"}},
      {"red,color(1 2 3)", {"color() needs a colour space first"}},
      {"red,bleu", {"colour stop 2", "unknown colour 'bleu'", "expected a CSS colour name"}},
      {"red,#12345", {"colour stop 2", "malformed colour '#12345'", "#rgb, #rgba, #rrggbb"}},
      {"red,rgb(1 2 3 4)", {"rgb() has more than three components: '4'", "expected rgb(R G B"}},
      {"red,rgb(1 2 3 /)", {"rgb() ends without its alpha"}},
      {"red,rgb(1 2 / 3)", {"'/' is out of place in rgb()"}},
      {"red,rgb(1, 2 3)", {"'3' is out of place in rgb()"}},
      {"red,rgb(1, 2%, 3)", {"three numbers or three percentages, not both"}},
      {"red,rgb(none, 2, 3)", {"none is not allowed in rgb() with commas"}},
      {"red,rgb(1 2 3deg)", {"the blue of rgb() is a number or a percentage, not '3deg'"}},
      {"red,rgb(1 2 x)", {"'x' is not a blue for rgb()"}},
      {"red,rgb(1 2 3px)", {"'3px' in rgb() is not a number, a percentage or an angle"}},
      {"red,rgb(1 2 1e999)", {"'1e999' in rgb() is out of range"}},
      {"red,lab(50 1.7e308% 0)", {"'1.7e308%' in lab() is out of range"}},
      {"red,hsl(1e308turn 50% 50%)", {"'1e308turn' in hsl() is out of range"}},
      {"red,hsl(10% 20% 30%)", {"the hue of hsl() is a number or an angle, not '10%'"}},
      {"red,hsl(10, 20, 30%)", {"saturation and lightness of hsl() with commas are percentages"}},
      {"red,hsl(120, 50%, 50)", {"saturation and lightness of hsl() with commas are percentages"}},
      {"red,hwb(10, 20%, 30%)", {"hwb() takes no commas", "expected hwb(H W B"}},
      {"red,lab(1 2 3) x", {"'x' after the ')' of lab()"}},
      {"red,rgb(1 2 3 / 0.5 0.6)", {"more than one alpha"}},
      // A stray parenthesis belongs to no colour.
      {"red),blue", {"colour stop 1", "unknown colour 'red)'"}},
      {"red,blue)", {"colour stop 2", "unknown colour 'blue)'"}},
      {"rgb(1 2 3)),blue", {"colour stop 1", "'rgb(1 2 3))'", "')' after the ')' of rgb()"}},
      {")red,blue", {"colour stop 1", "unknown colour ')red'"}},
      {"red,(blue)", {"colour stop 2", "unknown colour function '()'"}},
      {"red /* blue,", {"the comment '/* blue,' is not closed: expected '*/'"}},
      {"red,rgb(1 2 3 /* alpha",
       {"'red,rgb(1 2 3 /* alpha'", "the comment '/* alpha' is not closed"}},
      {"red,rgb(1 2 3 / 1deg)", {"the alpha of rgb() is a number or a percentage, not '1deg'"}},
      {"red,foo(1 2 3)", {"unknown colour function 'foo()'", "oklch() or color()"}},
      // An escape may stand for a line break, which the message shows as written.
      {"red,rg\\a b(1 2 3)", {"unknown colour function 'rg\\a b()'"}},
      {"red,rgb(.5. 2 3)", {"'.5.' in rgb() is not a number"}},
      {"@0.5,red", {"colour stop 1", "unknown colour ''"}},
      {"red,,blue", {"an empty colour stop (number 2)"}},
      {"red", {"at least two colour stops, got 'red'"}},
      {"red@0.6,blue@0.4", {"colour stop 'blue@0.4' is placed before 'red@0.6'"}},
      {"red@1.5,blue", {"position 1.5 of colour stop 'red@1.5' is outside [0, 1]"}},
      {"red@x,blue", {"malformed position 'x' in colour stop 'red@x'"}},
  };
  for (const Case& c : cases) {
    const Parsed<std::vector<ColourStop>> stops = parseColourStops(c.stops);
    ASSERT_FALSE(stops) << c.stops;
    for (const char* part : c.message)
      EXPECT_NE(stops.error.find(part), std::string::npos)
          << c.stops << ": '" << stops.error << "' lacks '" << part << "'";
    EXPECT_EQ(stops.error.find('\n'), std::string::npos) << stops.error;
  }
}

TEST(Interpolation, ReadsEverySpaceAndHueMethod) {
  struct Case {
    const char* text;
    Space space;
    HueMethod hue;
  };
  const Case cases[] = {
      {"srgb", Space::srgb, HueMethod::shorter},
      {"linear", Space::srgbLinear, HueMethod::shorter},
      {"srgb-linear", Space::srgbLinear, HueMethod::shorter},
      {"display-p3", Space::displayP3, HueMethod::shorter},
      {"a98-rgb", Space::a98Rgb, HueMethod::shorter},
      {"prophoto-rgb", Space::prophotoRgb, HueMethod::shorter},
      {"rec2020", Space::rec2020, HueMethod::shorter},
      {"lab", Space::lab, HueMethod::shorter},
      {"OKLab", Space::oklab, HueMethod::shorter},
      {"xyz", Space::xyzD65, HueMethod::shorter},
      {"xyz-d50", Space::xyzD50, HueMethod::shorter},
      {"xyz-d65", Space::xyzD65, HueMethod::shorter},
      {"hsl", Space::hsl, HueMethod::shorter},
      {"hwb longer hue", Space::hwb, HueMethod::longer},
      {"lch increasing hue", Space::lch, HueMethod::increasing},
      {" oklch  decreasing  hue ", Space::oklch, HueMethod::decreasing},
      {"oklch shorter hue", Space::oklch, HueMethod::shorter},
  };
  for (const Case& c : cases) {
    const Parsed<Interpolation> i = parseInterpolation(c.text);
    ASSERT_TRUE(i) << c.text << ": " << i.error;
    EXPECT_EQ(spaceName(i.value.space), spaceName(c.space)) << c.text;
    EXPECT_EQ(static_cast<int>(i.value.hue), static_cast<int>(c.hue)) << c.text;
  }
  const std::pair<const char*, const char*> bad[] = {
      {"gamma", "unknown interpolation space 'gamma'"},
      {"", "malformed interpolation ''"},
      {"oklab longer hue", "a hue method needs a space with a hue"},
      {"oklch sideways hue", "malformed hue method 'sideways hue'"},
      {"oklch longer", "malformed interpolation"},
  };
  for (const auto& [text, message] : bad) {
    const Parsed<Interpolation> i = parseInterpolation(text);
    ASSERT_FALSE(i) << text;
    EXPECT_NE(i.error.find(message), std::string::npos) << text << ": " << i.error;
    EXPECT_NE(i.error.find("expected SPACE"), std::string::npos) << i.error;
  }
}

TEST(Interpolation, DefaultsToSrgbForLegacyColoursAloneAndOklabOtherwise) {
  const std::pair<const char*, Space> cases[] = {
      {"red,#00f,transparent", Space::srgb},
      {"rgb(0 0 0),hsl(0 0% 0%),hwb(0 0% 0%)", Space::srgb},
      {"red,lab(50 0 0)", Space::oklab},
      {"red,oklch(0.5 0.1 10)", Space::oklab},
      {"red,color(srgb 1 0 0)", Space::oklab},
      // A none has no legacy form: Chromium mixes such a colour in Oklab too.
      {"rgb(none 0 0),blue", Space::oklab},
      {"red,rgb(0 0 255 / none)", Space::oklab},
  };
  for (const auto& [text, space] : cases) {
    const Parsed<std::vector<ColourStop>> stops = parseColourStops(text);
    ASSERT_TRUE(stops) << stops.error;
    EXPECT_EQ(spaceName(defaultInterpolation(stops.value).space), spaceName(space)) << text;
  }
}

TEST(Interpolation, FixesHuesAsEachMethodSays) {
  struct Case {
    HueMethod method;
    double from, to, fixedFrom, fixedTo;
  };
  const Case cases[] = {
      {HueMethod::shorter, 10, 350, 370, 350},
      {HueMethod::shorter, 350, 10, 350, 370},
      {HueMethod::shorter, 10, 100, 10, 100},
      {HueMethod::shorter, 0, 180, 0, 180},
      {HueMethod::longer, 10, 100, 370, 100},
      {HueMethod::longer, 100, 10, 100, 370},
      {HueMethod::longer, 10, 350, 10, 350},
      {HueMethod::longer, 50, 50, 50, 410},
      {HueMethod::increasing, 100, 10, 100, 370},
      {HueMethod::increasing, 10, 100, 10, 100},
      {HueMethod::decreasing, 10, 100, 370, 100},
      {HueMethod::decreasing, 100, 10, 100, 10},
      // Exactly half a turn apart, and equal: the differences on each method's bounds.
      {HueMethod::shorter, 180, 0, 180, 0},
      {HueMethod::longer, 0, 180, 0, 180},
      {HueMethod::longer, 180, 0, 180, 0},
      {HueMethod::increasing, 50, 50, 50, 50},
      {HueMethod::decreasing, 50, 50, 50, 50},
      {HueMethod::shorter, 50, 50, 50, 50},
  };
  for (const Case& c : cases) {
    double from = c.from, to = c.to;
    fixHues(c.method, from, to);
    EXPECT_EQ(from, c.fixedFrom) << static_cast<int>(c.method) << " " << c.from << " " << c.to;
    EXPECT_EQ(to, c.fixedTo) << static_cast<int>(c.method) << " " << c.from << " " << c.to;
  }
}

#if ORMGRADIENT23_COLOUR_REFERENCE
namespace ref = colour_reference;
using ref::R;

constexpr Space kAllSpaces[] = {
    Space::srgb,    Space::srgbLinear, Space::displayP3, Space::a98Rgb, Space::prophotoRgb,
    Space::rec2020, Space::xyzD50,     Space::xyzD65,    Space::lab,    Space::lch,
    Space::oklab,   Space::oklch,      Space::hsl,       Space::hwb};

// The sRGB colours converted: primaries, greys, and others in and out of every gamut.
const double kSrgbSamples[][3] = {
    {1, 0, 0},
    {0, 1, 0},
    {0, 0, 1},
    {1, 1, 1},
    {0.5, 0.5, 0.5},
    {0.02, 0.03, 0.01},
    {0.9, 0.6, 0.2},
    {0.1, 0.7, 0.95},
    {0.3, 0.05, 0.6},
    {1.2, -0.1, 0.4},
    {0.001, 0.5, 0.999},
    {0.04, 0.041, 0.0405},
    {0.75, 0.25, 0.5},
    // Lightness above 1 and below 0, where hsl's saturation comes out negative and the same
    // colour is the opposite hue.
    {1.5, 1.2, 1.1},
    {-0.2, -0.1, -0.5},
};

// A component's difference from the reference, in units of its space's full scale (100 for L
// and the percentages, 360 for a hue, 1 for the rest).
double scaleOf(Space space, int k) {
  switch (space) {
    case Space::lab:
      return 100;
    case Space::lch:
      return k == 2 ? 360 : 100;
    case Space::hsl:
    case Space::hwb:
      return k == 0 ? 360 : 100;
    case Space::oklch:
      return k == 2 ? 360 : 1;
    default:
      return 1;
  }
}

TEST(ColourSpaces, ConvertFromAndToSrgbAsTheReference) {
  for (Space space : kAllSpaces) {
    for (const auto& rgb : kSrgbSamples) {
      double out[3];
      convert(Space::srgb, rgb, space, out);
      const R in[3] = {rgb[0], rgb[1], rgb[2]};
      R expected[3];
      ref::convert(Space::srgb, in, space, expected);
      const int hue = hueIndex(space);
      // A hue is compared where the colour has one that rounding cannot turn: chroma or
      // saturation well above 0.
      const bool hueDefined =
          hue < 0 || (space == Space::hwb ? expected[1] + expected[2] < 99.999
                                          : expected[1] > 1e-6 * scaleOf(space, 1));
      for (int k = 0; k < 3; ++k) {
        if (k == hue && !hueDefined) continue;
        double difference = std::fabs(out[k] - static_cast<double>(expected[k]));
        if (k == hue) difference = std::fmin(difference, 360 - difference);
        // a98-rgb's pure power has an infinite slope at 0, where the rounding of any linear
        // value near 0 shows: there the linear values are compared.
        if (space == Space::a98Rgb)
          difference = static_cast<double>(
              ref::magnitude(ref::a98Decode(R(out[k])) - ref::a98Decode(expected[k])));
        EXPECT_LE(difference, 1e-13 * scaleOf(space, k))
            << "srgb (" << rgb[0] << ", " << rgb[1] << ", " << rgb[2] << ") to " << spaceName(space)
            << " component " << k << ": " << hex(out[k]) << " against " << ref::shown(expected[k]);
      }
      // And back, from the reference's values rounded to double.
      if (!hueDefined) continue;
      const double there[3] = {static_cast<double>(expected[0]), static_cast<double>(expected[1]),
                               static_cast<double>(expected[2])};
      double back[3];
      convert(space, there, Space::srgb, back);
      R expectedBack[3];
      const R thereR[3] = {there[0], there[1], there[2]};
      ref::convert(space, thereR, Space::srgb, expectedBack);
      for (int k = 0; k < 3; ++k)
        EXPECT_LE(std::fabs(back[k] - static_cast<double>(expectedBack[k])), 1e-13)
            << spaceName(space) << " (" << hex(there[0]) << ", " << hex(there[1]) << ", "
            << hex(there[2]) << ") to srgb component " << k << ": " << hex(back[k]) << " against "
            << ref::shown(expectedBack[k]);
    }
  }
}

// A hue is powerless, and missing in the mix, where the colour in the space of the mix has no
// chroma (at most CSS's thresholds, which catch a conversion's rounding), no saturation, or white
// and black filling it, whether converted there or written there; hwb's white and black beyond
// 100 between them are scaled to add up to 100.
TEST(ColourSpaces, MakePowerlessHuesMissingForTheMix) {
  struct Case {
    const char* colour;
    Space mix;
    bool hueMissing;
  };
  const Case cases[] = {
      // Converted: the chroma of Lab's a and b, against 0.0015 and 0.000004.
      {"lab(50 0.0014 0)", Space::lch, true},
      {"lab(50 0.002 0)", Space::lch, false},
      {"oklab(0.5 0.0000039 0)", Space::oklch, true},
      {"oklab(0.5 0.00001 0)", Space::oklch, false},
      {"grey", Space::hsl, true},
      {"grey", Space::hwb, true},
      {"white", Space::oklch, true},
      {"rgb(128 100 100)", Space::hsl, false},
      // Written in the space of the mix.
      {"lch(50 0 30)", Space::lch, true},
      {"lch(50 0.001 30)", Space::lch, true},
      {"lch(50 0.002 30)", Space::lch, false},
      {"oklch(0.5 0 30)", Space::oklch, true},
      {"oklch(0.5 0.00001 30)", Space::oklch, false},
      {"hsl(30 0% 50%)", Space::hsl, true},
      {"hsl(30 1% 50%)", Space::hsl, false},
      {"hwb(30 60% 40%)", Space::hwb, true},
      {"hwb(30 80% 60%)", Space::hwb, true},
      {"hwb(30 60% 39%)", Space::hwb, false},
      // A missing chroma or saturation leaves the hue as it is.
      {"lch(50 none 30)", Space::lch, false},
      {"hsl(30 none 50%)", Space::hsl, false},
  };
  for (const Case& c : cases) {
    const Colour prepared = convertForMix(parsed(c.colour), c.mix);
    EXPECT_EQ(std::isnan(prepared.components[hueIndex(c.mix)]), c.hueMissing)
        << c.colour << " in " << spaceName(c.mix);
  }
  const Colour beyond = convertForMix(parsed("hwb(30 80% 60%)"), Space::hwb);
  EXPECT_NEAR(beyond.components[1], 80.0 / 140 * 100, 1e-13);
  EXPECT_NEAR(beyond.components[2], 60.0 / 140 * 100, 1e-13);
}

// Each matrix holds the double nearest each of the published entries, bit for bit: the
// conversions' tolerance would not see a digit changed far down one of the decimals.
TEST(ColourSpaces, HoldEveryMatrixToThePublishedDigits) {
  struct Case {
    const char* name;
    const Matrix& code;
    const ref::Matrix& published;
  };
  const Case cases[] = {
      {"linear sRGB to XYZ", linearSrgbToXyz, ref::srgbToXyz()},
      {"XYZ to linear sRGB", xyzToLinearSrgb, ref::xyzToSrgb()},
      {"linear display-p3 to XYZ", linearP3ToXyz, ref::p3ToXyz()},
      {"XYZ to linear display-p3", xyzToLinearP3, ref::xyzToP3()},
      {"linear a98-rgb to XYZ", linearA98ToXyz, ref::a98ToXyz()},
      {"XYZ to linear a98-rgb", xyzToLinearA98, ref::xyzToA98()},
      {"linear rec2020 to XYZ", linearRec2020ToXyz, ref::rec2020ToXyz()},
      {"XYZ to linear rec2020", xyzToLinearRec2020, ref::xyzToRec2020()},
      {"linear prophoto-rgb to XYZ D50", linearProphotoToXyzD50, ref::prophotoToXyzD50()},
      {"XYZ D50 to linear prophoto-rgb", xyzD50ToLinearProphoto, ref::xyzD50ToProphoto()},
      {"Bradford D65 to D50", d65ToD50, ref::d65ToD50()},
      {"Bradford D50 to D65", d50ToD65, ref::d50ToD65()},
      {"XYZ to LMS", xyzToLms, ref::xyzToLms()},
      {"LMS to Oklab", lmsToOklab, ref::lmsToOklab()},
      {"Oklab to LMS", oklabToLms, ref::oklabToLms()},
      {"LMS to XYZ", lmsToXyz, ref::lmsToXyz()},
  };
  for (const Case& c : cases)
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 3; ++column)
        EXPECT_EQ(hex(c.code[row][column]), hex(static_cast<double>(c.published.m[row][column])))
            << c.name << " row " << row << " column " << column;
}

// The hue's sine and cosine over every quarter turn and beyond a full one, as mixed hues reach.
TEST(ColourSpaces, TakeAHueToRectangularAsTheReference) {
  std::vector<double> hues = {-1e7 - 0.25, -725.5, 1e6 + 0.125, 3.5e8, 1e300, -1e300};
  for (double hue = -400; hue < 760; hue += 0.37) hues.push_back(hue);
  for (double hue : hues) {
    for (double hueNear :
         {hue, std::nextafter(45.0 * std::floor(hue / 45), 1e9), 45.0 * std::floor(hue / 45)}) {
      const double lch[3] = {0.6, 0.3, hueNear};
      double rgb[3];
      convert(Space::oklch, lch, Space::srgbLinear, rgb);
      const R in[3] = {0.6, 0.3, hueNear};
      R expected[3];
      ref::convert(Space::oklch, in, Space::srgbLinear, expected);
      for (int k = 0; k < 3; ++k)
        ASSERT_LE(std::fabs(rgb[k] - static_cast<double>(expected[k])), 1e-14)
            << "oklch(0.6 0.3 " << hex(hueNear) << ") component " << k << ": " << hex(rgb[k])
            << " against " << ref::shown(expected[k]);
    }
  }
}

// --- The ramp against the reference's mix ---------------------------------------------------

// A stop as the reference holds it: the parsed colour, missing components flagged.
struct RefColour {
  Space space;
  R c[3];
  bool missing[3];
  R alpha;
  bool alphaMissing;
};

RefColour refOf(const Colour& colour) {
  RefColour r{colour.space, {}, {}, 0, std::isnan(colour.alpha)};
  for (int k = 0; k < 3; ++k) {
    r.missing[k] = std::isnan(colour.components[k]);
    r.c[k] = r.missing[k] ? R(0) : R(colour.components[k]);
  }
  r.alpha = r.alphaMissing ? R(0) : R(colour.alpha);
  return r;
}

// CSS Color 4, 12.2: the analogous components, as kinds: 1 red and X, 2 green and Y, 3 blue and
// Z, 4 lightness, 5 chroma and saturation, 6 hue, 7 and 8 the opponent a and b; 0 none.
int kindOf(Space space, int k) {
  switch (space) {
    case Space::lab:
    case Space::oklab: {
      const int kinds[3] = {4, 7, 8};
      return kinds[k];
    }
    case Space::lch:
    case Space::oklch: {
      const int kinds[3] = {4, 5, 6};
      return kinds[k];
    }
    case Space::hsl: {
      const int kinds[3] = {6, 5, 4};
      return kinds[k];
    }
    case Space::hwb:
      return k == 0 ? 6 : 0;
    default:
      return k + 1;
  }
}

int hueOf(Space space) {
  return space == Space::lch || space == Space::oklch ? 2
         : space == Space::hsl || space == Space::hwb ? 0
                                                      : -1;
}

RefColour refInSpace(const RefColour& colour, Space to) {
  RefColour r = colour;
  if (colour.space != to) {
    r = RefColour{to, {}, {false, false, false}, colour.alpha, colour.alphaMissing};
    ref::convert(colour.space, colour.c, to, r.c);
  }
  // Powerless hues, converted or written so: chroma at most CSS's thresholds, no saturation,
  // white and black filling; judged on the converted values, and for a colour written in the
  // space, not where its chroma or saturation is missing.
  const bool powerless =
      (to == Space::lch && !r.missing[1] && r.c[1] <= ref::decimal("0.0015")) ||
      (to == Space::oklch && !r.missing[1] && r.c[1] <= ref::decimal("0.000004")) ||
      (to == Space::hsl && !r.missing[1] && r.c[1] <= R(1e-9)) ||
      (to == Space::hwb && !r.missing[1] && !r.missing[2] && r.c[1] + r.c[2] >= 100 - R(1e-9));
  if (powerless) r.missing[hueOf(to)] = true;
  // hwb's whiteness and blackness beyond 100 between them: the grey they make, scaled to 100.
  if (to == Space::hwb && !r.missing[1] && !r.missing[2] && r.c[1] + r.c[2] > 100) {
    const R sum = r.c[1] + r.c[2];
    r.c[1] = r.c[1] * 100 / sum, r.c[2] = r.c[2] * 100 / sum;
  }
  if (colour.space != to)
    for (int k = 0; k < 3; ++k)
      if (colour.missing[k] && kindOf(colour.space, k) != 0)
        for (int j = 0; j < 3; ++j)
          if (kindOf(to, j) == kindOf(colour.space, k)) r.missing[j] = true;
  return r;
}

void refFixHues(HueMethod method, R& a, R& b) {
  const R d = b - a;
  if (method == HueMethod::shorter) {
    if (d > 180)
      a += 360;
    else if (d < -180)
      b += 360;
  } else if (method == HueMethod::longer) {
    if (d > 0 && d < 180)
      a += 360;
    else if (d > -180 && d <= 0)
      b += 360;
  } else if (method == HueMethod::increasing) {
    if (d < 0) b += 360;
  } else if (d > 0) {
    a += 360;
  }
}

// The colour of value v through the stops mixed in the interpolation: sRGB, encoded, unclipped.
void refRamp(const std::vector<ColourStop>& stops, Interpolation interpolation, double value,
             R srgb[3], R& alpha) {
  const double v = std::isnan(value) ? 0.0 : std::fmin(1.0, std::fmax(0.0, value));
  const Space space = interpolation.space;
  const int n = static_cast<int>(stops.size());
  // The last stop whose position, rounded to float, is at most v.
  int last = -1;
  for (int k = 0; k < n; ++k)
    if (static_cast<double>(static_cast<float>(stops[k].position)) <= v) last = k;
  int i = last < 0 ? 0 : last == n - 1 ? n - 2 : last;
  R t = last < 0 ? R(0)
        : last == n - 1
            ? R(1)
            : (R(v) - stops[i].position) / (R(stops[i + 1].position) - stops[i].position);
  if (t < 0) t = 0;
  if (t > 1) t = 1;
  RefColour a = refInSpace(refOf(stops[i].colour), space);
  RefColour b = refInSpace(refOf(stops[i + 1].colour), space);
  const RefColour a0 = a;
  for (int k = 0; k < 3; ++k) {
    if (a.missing[k] && !b.missing[k]) a.c[k] = b.c[k], a.missing[k] = false;
    if (b.missing[k] && !a0.missing[k]) b.c[k] = a0.c[k], b.missing[k] = false;
  }
  if (a.alphaMissing && !b.alphaMissing) a.alpha = b.alpha, a.alphaMissing = false;
  if (b.alphaMissing && !a0.alphaMissing) b.alpha = a0.alpha, b.alphaMissing = false;
  const int hue = hueOf(space);
  if (hue >= 0 && !a.missing[hue] && !b.missing[hue])
    refFixHues(interpolation.hue, a.c[hue], b.c[hue]);
  const bool premultiplied = !a.alphaMissing;
  R mixed[3];
  alpha = premultiplied ? a.alpha + t * (b.alpha - a.alpha) : R(0);
  for (int k = 0; k < 3; ++k) {
    if (a.missing[k]) {
      mixed[k] = 0;
      continue;
    }
    const R factorA = premultiplied && k != hue ? a.alpha : R(1);
    const R factorB = premultiplied && k != hue ? b.alpha : R(1);
    const R q = a.c[k] * factorA + t * (b.c[k] * factorB - a.c[k] * factorA);
    mixed[k] = premultiplied && k != hue ? (alpha == 0 ? R(0) : q / alpha) : q;
  }
  ref::convert(space, mixed, Space::srgb, srgb);
}

// Round half up of clamp(x, 0, 1) * max; -1 where x lies within the library's error bound of a
// half, where its doubles may round either way.
int refLevel(R x, int max, double bound) {
  const R clamped = x < 0 ? R(0) : x > 1 ? R(1) : x;
  const R scaled = clamped * max;
  const R below = static_cast<R>(static_cast<long long>(scaled));
  const R fraction = scaled - below;
  const R window = R(bound) * max;
  if (fraction > R(0.5) - window && fraction < R(0.5) + window) return -1;
  return static_cast<int>(below) + (fraction >= R(0.5) ? 1 : 0);
}

struct RampCase {
  const char* stops;
  const char* interpolation;  // "" for CSS's default
};

const RampCase kRampCases[] = {
    // The legacy mixes of the tool before CSS's spaces: sRGB and linear light.
    {"red,blue", ""},
    {"navy,teal,gold", "linear"},
    {"transparent,white@0.3,#0a84ff80", ""},
    // Oklab, CSS's default once a stop is not legacy, and the other rectangular spaces.
    {"red,oklch(0.7 0.2 150)", ""},
    {"navy,teal,gold", "oklab"},
    {"#0a84ff80,transparent,gold", "oklab"},
    {"lab(50 100 -20),lch(80 40 300)", "lab"},
    {"color(display-p3 1 0 0),color(rec2020 0 1 0)", "display-p3"},
    {"color(display-p3 1 0 0),color(rec2020 0 1 0)", "rec2020"},
    {"color(a98-rgb 0.2 0.9 0.1),color(prophoto-rgb 0.5 0.2 0.8 / 0.5)", "a98-rgb"},
    {"color(a98-rgb 0.2 0.9 0.1),color(prophoto-rgb 0.5 0.2 0.8 / 0.5)", "prophoto-rgb"},
    {"color(xyz 0.2 0.3 0.4),color(xyz-d50 0.5 0.4 0.1)", "xyz"},
    {"color(xyz 0.2 0.3 0.4),color(xyz-d50 0.5 0.4 0.1)", "xyz-d50"},
    {"orange,color(srgb-linear 0.1 0.2 0.9)", "srgb-linear"},
    // The polar spaces and the four ways round.
    {"navy,teal,gold", "oklch"},
    {"lch(60 50 10),lch(60 50 350)", "lch"},
    {"lch(60 50 10),lch(60 50 350)", "lch longer hue"},
    {"oklch(0.6 0.15 300),oklch(0.7 0.15 60)", "oklch increasing hue"},
    {"oklch(0.6 0.15 300),oklch(0.7 0.15 60)", "oklch decreasing hue"},
    {"hsl(30 80% 50%),hsl(200 60% 40% / 0.7)", "hsl"},
    {"hwb(30 10% 20%),hwb(250 30% 10%)", "hwb longer hue"},
    // Missing components take the other stop's; a powerless hue is missing; a missing component
    // is carried to its analogue.
    {"oklch(0.8 0.1 none),oklch(0.6 0.2 264)", "oklch"},
    {"rgb(none 0 0),rgb(255 0 255)", "srgb"},
    {"white,blue", "oklch"},
    {"white,blue", "lch"},
    {"grey,hsl(120 50% 50%)", "hsl"},
    {"hsl(none 50% 50%),hsl(120 50% 50%)", "oklch"},
    {"hsl(120 none 50%),oklch(0.7 0.1 30)", "oklch"},
    {"hsl(120 none 50%),lch(70 40 30)", "lch"},
    {"lab(50 0.005 0),lch(50 60 200)", "lch"},
    // A hue written powerless is missing too, as Chromium draws it; hwb's white and black beyond
    // 100 between them are scaled to 100 before the mix.
    {"hsl(0 0% 50%),hsl(240 100% 50%)", "hsl"},
    {"hwb(0 60% 40%),hwb(240 0% 0%)", "hwb"},
    {"hwb(0 80% 60%),hwb(240 0% 0%)", "hwb"},
    {"lch(50 0 0),lch(50 80 250)", "lch"},
    {"oklch(0.6 0 0),oklch(0.6 0.2 250)", "oklch longer hue"},
    {"lab(none 20 30),oklab(0.5 0.1 0.1)", "oklab"},
    {"rgb(255 0 0 / none),rgb(0 0 255 / 0.5)", "srgb"},
    {"rgb(255 0 0 / none),rgb(0 0 255 / none)", "srgb"},
    // Hard edges, and the sRGB gamut left and clipped.
    {"red,red@0.35,#00f@0.35,#00f", ""},
    {"oklch(0.7 0.3 150),oklch(0.5 0.3 30)", "oklch"},
    {"color(rec2020 0 1 0),color(display-p3 0 0 1)", "oklab"},
};

std::vector<double> sampleValues(const std::vector<ColourStop>& stops) {
  std::vector<double> values = {-0.25, 1.5, NAN, 0.0, 1.0};
  for (int k = 0; k <= 96; ++k) values.push_back(k / 96.0);
  for (const ColourStop& s : stops) {
    const double p = static_cast<float>(s.position);
    for (double x : {s.position, p, std::nextafter(p, -1.0), std::nextafter(p, 2.0)})
      values.push_back(x);
  }
  return values;
}

TEST(ColourRamp, MixesAsTheReference) {
  for (const RampCase& c : kRampCases) {
    const Parsed<std::vector<ColourStop>> stops = parseColourStops(c.stops);
    ASSERT_TRUE(stops) << c.stops << ": " << stops.error;
    Interpolation interpolation = defaultInterpolation(stops.value);
    if (*c.interpolation != '\0') {
      const Parsed<Interpolation> given = parseInterpolation(c.interpolation);
      ASSERT_TRUE(given) << given.error;
      interpolation = given.value;
    }
    const ColourRamp ramp(stops.value, interpolation);
    for (double v : sampleValues(stops.value)) {
      double srgb[3], alpha;
      ramp.colourAt(v, srgb, alpha);
      R expected[3], expectedAlpha;
      refRamp(stops.value, interpolation, v, expected, expectedAlpha);
      const std::string what = std::string(c.stops) + " in '" + c.interpolation + "' at " + hex(v);
      EXPECT_LE(std::fabs(alpha - static_cast<double>(expectedAlpha)), 1e-15)
          << what << ": alpha " << hex(alpha) << " against " << ref::shown(expectedAlpha);
      // Dividing by the mixed alpha magnifies the rounding of the premultiplied mix: the bound
      // grows as alpha falls, and the components of a mix whose alpha is 0 are not compared.
      const double bound = 1e-12 + (alpha > 0 ? 1e-15 / alpha : 0.0);
      for (int k = 0; k < 3 && alpha != 0.0; ++k)
        EXPECT_LE(std::fabs(srgb[k] - static_cast<double>(expected[k])), bound)
            << what << ": component " << k << " " << hex(srgb[k]) << " against "
            << ref::shown(expected[k]);
      // The levels: clipped to the sRGB gamut, rounded, and 0 throughout where alpha is 0.
      for (int depth : {8, 16}) {
        const int max = depth == 8 ? 255 : 65535;
        unsigned char pixel[8];
        ramp.writePixel(v, depth, pixel);
        const int alphaLevel = refLevel(expectedAlpha, max, 1e-15);
        const bool invisible = ramp.channels() == 4 && alphaLevel == 0;
        for (int k = 0; k < ramp.channels(); ++k) {
          const int level = depth == 8 ? pixel[k] : pixel[2 * k] << 8 | pixel[2 * k + 1];
          const int want = invisible ? 0 : k == 3 ? alphaLevel : refLevel(expected[k], max, bound);
          if (want >= 0) {
            EXPECT_EQ(level, want) << what << " depth " << depth << " channel " << k;
          }
        }
      }
    }
  }
}
#endif

// --- The edges and alpha as CSS draws them ---------------------------------------------------

// A hard edge at P where the sample point of a pixel's centre is the float nearest P: the later
// colour, as CSS draws it, whether float(P) is below P (0.35, 0.45, 0.65, 0.7, 0.9) or not.
TEST(ColourRamp, AHardEdgeAtAPixelCentreTakesTheLaterColour) {
  struct Case {
    const char* position;
    int width, column;
  };
  const Case cases[] = {{"0.35", 10, 3},   {"0.45", 10, 4},   {"0.65", 10, 6}, {"0.5", 10, 5},
                        {"0.7", 255, 178}, {"0.9", 255, 229}, {"0.25", 10, 2}};
  for (const Case& c : cases) {
    const std::string p = c.position;
    const Parsed<std::vector<ColourStop>> stops =
        parseColourStops("red,red@" + p + ",#00f@" + p + ",#00f");
    ASSERT_TRUE(stops) << stops.error;
    const ColourRamp ramp(stops.value, defaultInterpolation(stops.value));
    // The tool's sample point of the column's centre over the window 0 to 1, as LINEAR gives it.
    for (int column : {c.column - 1, c.column}) {
      const float x = static_cast<float>((column + 0.5) * (1.0 - 0.0) / c.width);
      unsigned char pixel[3];
      ramp.writePixel(x, 8, pixel);
      const bool blue = column == c.column;
      EXPECT_EQ(pixel[0], blue ? 0 : 255) << p << " column " << column << " of " << c.width;
      EXPECT_EQ(pixel[2], blue ? 255 : 0) << p << " column " << column << " of " << c.width;
    }
  }
}

TEST(ColourRamp, APixelWithAlphaLevelZeroIsTransparentBlack) {
  const Parsed<std::vector<ColourStop>> stops = parseColourStops("red,rgb(255 0 0 / 0)");
  ASSERT_TRUE(stops);
  const ColourRamp ramp(stops.value, defaultInterpolation(stops.value));
  ASSERT_EQ(ramp.channels(), 4);
  // Alpha 1 - v: below half a level of 8 bits from v = 1 - 1/510 on, and of 16 bits nearer.
  for (double v : {1.0, 1 - 1 / 1024.0, 1 - 1 / 600.0}) {
    unsigned char pixel[4];
    ramp.writePixel(v, 8, pixel);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(pixel[k], 0) << v << " channel " << k;
  }
  unsigned char pixel[8];
  ramp.writePixel(1 - 1 / 1024.0, 16, pixel);
  EXPECT_EQ(pixel[0] << 8 | pixel[1], 65535) << "red at 16 bits";
  EXPECT_EQ(pixel[6] << 8 | pixel[7], 64) << "alpha at 16 bits";
  ramp.writePixel(1 - 1 / 500.0, 8, pixel);
  EXPECT_EQ(pixel[0], 255);
  EXPECT_EQ(pixel[3], 1);
}

// Colours alone at the levels CSS states for them: whiteness and blackness beyond 100 between
// them are the grey W / (W + B), 80 / 140 of 255 and 65535; a channel that lies exactly on a half
// rounds up, not lost below it on the way.
TEST(ColourRamp, ShowsAColourAloneAtItsStatedLevels) {
  struct Case {
    const char* colour;
    const char* interpolation;
    int levels8[3];
    int levels16[3];
  };
  const Case cases[] = {
      {"hwb(0 80% 60%)", "srgb", {146, 146, 146}, {37449, 37449, 37449}},
      {"hwb(0 80% 60%)", "hwb", {146, 146, 146}, {37449, 37449, 37449}},
      {"hwb(120 30% 50%)", "srgb", {77, 128, 77}, {19661, 32768, 19661}},
      {"hsl(120 none 50%)", "oklab", {128, 128, 128}, {32768, 32768, 32768}},
  };
  for (const Case& c : cases) {
    const Parsed<std::vector<ColourStop>> stops =
        parseColourStops(std::string(c.colour) + "," + c.colour);
    const Parsed<Interpolation> interpolation = parseInterpolation(c.interpolation);
    ASSERT_TRUE(stops && interpolation) << c.colour;
    const ColourRamp ramp(stops.value, interpolation.value);
    unsigned char pixel[6];
    for (double v : {0.0, 0.5, 1.0}) {
      ramp.writePixel(v, 8, pixel);
      for (int k = 0; k < 3; ++k)
        EXPECT_EQ(pixel[k], c.levels8[k]) << c.colour << " in " << c.interpolation << " at " << v;
      ramp.writePixel(v, 16, pixel);
      for (int k = 0; k < 3; ++k)
        EXPECT_EQ(pixel[2 * k] << 8 | pixel[2 * k + 1], c.levels16[k])
            << c.colour << " in " << c.interpolation << " at " << v << " (16 bits)";
    }
  }
}

// A ramp made from one stop, or none, as a library user may make it: one colour everywhere.
TEST(ColourRamp, OfOneStopOrNoneIsOneColour) {
  const ColourRamp one({{parsed("rgb(10 20 30)"), 0.5}}, {Space::oklab, HueMethod::shorter});
  const ColourRamp none({}, {Space::srgb, HueMethod::shorter});
  EXPECT_EQ(none.channels(), 4);
  for (double v : {0.0, 0.5, 1.0}) {
    unsigned char pixel[4];
    one.writePixel(v, 8, pixel);
    EXPECT_EQ(pixel[0], 10) << v;
    EXPECT_EQ(pixel[1], 20) << v;
    EXPECT_EQ(pixel[2], 30) << v;
    none.writePixel(v, 8, pixel);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(pixel[k], 0) << v;
  }
}

// The linear-light levels by thresholds are the transfer function's, rounded: at each step's
// boundary, a few doubles either side of it, and at random.
TEST(ColourRamp, EncodesLinearLightToTheSameLevelsAsTheTransferFunction) {
  const auto direct = [](double l) { return ormgradient::level(linearToSrgb(l), 8); };
  std::vector<double> values = {0.0,
                                -0.0,
                                -1e-300,
                                1e-300,
                                4.9e-324,
                                1.0,
                                2.0,
                                NAN,
                                -1.0,
                                0.0031308,
                                std::nextafter(0.0031308, 1.0)};
  for (int k = 1; k < 256; ++k) {
    // Where encode(l) * 255 = k - 0.5, by the inverse, and the doubles around it.
    double l = srgbToLinear((k - 0.5) / 255);
    for (int step = 0; step < 4; ++step) l = std::nextafter(l, -1.0);
    for (int step = 0; step < 9; ++step, l = std::nextafter(l, 2.0)) values.push_back(l);
  }
  std::mt19937_64 random(27);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int k = 0; k < 1000000; ++k) values.push_back(unit(random));
  for (int k = 0; k < 1000; ++k) values.push_back(std::ldexp(unit(random), -(k % 60)));
  for (double l : values) ASSERT_EQ(encodedLevel8(l), direct(l)) << hex(l);
}

}  // namespace
