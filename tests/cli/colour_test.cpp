// Pictures through colour stops: every pixel against the colour rule written out here step by
// step as the manual page states it, the levels of chosen stops, and the colour sheet.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tool_fixture.h"

namespace cli {
namespace {

// A colour stop as the tests write it down: its 8-bit channels and alpha, and its position.
struct Stop {
  unsigned red, green, blue, alpha;
  double position;
};

// The sRGB transfer function as IEC 61966-2-1 writes it, both ways.
double srgbDecoded(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double srgbEncoded(double l) {
  return l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
}

// The levels of value v through the stops, red, green, blue and, with alpha, the alpha, step by
// step as the manual page states the rule.
std::vector<unsigned> expectedColour(double v, const std::vector<Stop>& stops, bool linear,
                                     bool alpha, int depth) {
  if (std::isnan(v)) v = 0.0;
  v = std::min(1.0, std::max(0.0, v));
  struct Mixed {
    double a, q[3];
  };
  const auto mixSpace = [linear](const Stop& s) {
    const double a = s.alpha / 255.0;
    const unsigned bytes[3] = {s.red, s.green, s.blue};
    Mixed m{a, {}};
    for (int c = 0; c < 3; ++c) {
      const double encoded = bytes[c] / 255.0;
      m.q[c] = a * (linear ? srgbDecoded(encoded) : encoded);
    }
    return m;
  };
  int last = -1;  // the last stop at or before v, its position rounded to float
  for (int k = 0; k < static_cast<int>(stops.size()); ++k)
    if (static_cast<float>(stops[k].position) <= v) last = k;
  Mixed m = mixSpace(stops[std::max(last, 0)]);
  if (last >= 0 && last + 1 < static_cast<int>(stops.size())) {
    const Mixed next = mixSpace(stops[last + 1]);
    const double t =
        std::min(1.0, std::max(0.0, (v - stops[last].position) /
                                        (stops[last + 1].position - stops[last].position)));
    m.a = m.a + t * (next.a - m.a);
    for (int c = 0; c < 3; ++c) m.q[c] = m.q[c] + t * (next.q[c] - m.q[c]);
  }
  // A pixel whose alpha level is 0 is transparent black.
  if (alpha && expectedLevel(m.a, depth) == 0) return {0, 0, 0, 0};
  std::vector<unsigned> levels;
  for (double q : m.q) {
    const double s = m.a == 0.0 ? 0.0 : q / m.a;
    levels.push_back(expectedLevel(linear ? srgbEncoded(s) : s, depth));
  }
  if (alpha) levels.push_back(expectedLevel(m.a, depth));
  return levels;
}

TEST_F(Cli, RendersEveryPixelThroughColourStops) {
  struct Picture {
    int width, height, depth;
  };
  struct Bounds {
    double x0, y0, x1, y1;
  };
  struct ColourCase {
    std::vector<std::string> options;
    GradientFunc f;
    Picture picture;
    Bounds window;
    std::vector<Stop> stops;
    bool linear;
    int colourType;
  };
  const ColourCase cases[] = {
      // Three stops spaced evenly, mixed in sRGB.
      {{"SPHERICAL", "--size", "61x43", "--colors", "navy,teal,gold"},
       SPHERICAL,
       {61, 43, 8},
       {0, 0, 1, 1},
       {{0, 0, 128, 255, 0.0}, {0, 128, 128, 255, 0.5}, {255, 215, 0, 255, 1.0}},
       false,
       PNG_COLOR_TYPE_RGB},
      // Explicit positions, a hard edge at 0.3 and the last colour from 0.9 on, at depth 16 over
      // a window whose values leave [0, 1].
      {{"CURVED", "--size", "53x37", "--depth", "16", "--window", "-1,-1,2,0.5", "--colors",
        "black,#ff8800@0.3,#0ff@0.3,WHITE@0.9"},
       CURVED,
       {53, 37, 16},
       {-1, -1, 2, 0.5},
       {{0, 0, 0, 255, 0.0},
        {255, 136, 0, 255, 0.3},
        {0, 255, 255, 255, 0.3},
        {255, 255, 255, 255, 0.9}},
       false,
       PNG_COLOR_TYPE_RGB},
      // Before the first position the first colour; a run of stops without positions shares
      // the way between its neighbours evenly.
      {{"CYLINDER", "--size", "45x7", "--window", "-0.5,0,1.5,1", "--colors",
        "red@0.2,lime,blue,white@0.8,black"},
       CYLINDER,
       {45, 7, 8},
       {-0.5, 0, 1.5, 1},
       {{255, 0, 0, 255, 0.2},
        {0, 255, 0, 255, 0.2 + 1 * (0.8 - 0.2) / 3},
        {0, 0, 255, 255, 0.2 + 2 * (0.8 - 0.2) / 3},
        {255, 255, 255, 255, 0.8},
        {0, 0, 0, 255, 1.0}},
       false,
       PNG_COLOR_TYPE_RGB},
      {{"LINEAR", "--size", "31x3", "--depth", "16", "--colors", "red,lime,blue,white"},
       LINEAR,
       {31, 3, 16},
       {0, 0, 1, 1},
       {{255, 0, 0, 255, 0.0},
        {0, 255, 0, 255, 1.0 / 3},
        {0, 0, 255, 255, 2.0 / 3},
        {255, 255, 255, 255, 1.0}},
       false,
       PNG_COLOR_TYPE_RGB},
      // In linear light.
      {{"HEM", "--shifted", "--size", "47x31", "--interpolate", "linear", "--colors",
        "midnightblue,crimson,lightyellow"},
       HEMISPHERICALSHIFTED,
       {47, 31, 8},
       {0, 0, 1, 1},
       {{25, 25, 112, 255, 0.0}, {220, 20, 60, 255, 0.5}, {255, 255, 224, 255, 1.0}},
       true,
       PNG_COLOR_TYPE_RGB},
      // Alpha: premultiplied, RGBA, in linear light at depth 16 and in sRGB at depth 8, where
      // the first half mixes two transparent stops to alpha 0.
      {{"LINEAR", "--size", "97x5", "--depth", "16", "--window", "-0.25,0,1.25,1", "--interpolate",
        "linear", "--colors", "transparent,#ff000080@0.4,#00f"},
       LINEAR,
       {97, 5, 16},
       {-0.25, 0, 1.25, 1},
       {{0, 0, 0, 0, 0.0}, {255, 0, 0, 128, 0.4}, {0, 0, 255, 255, 1.0}},
       true,
       PNG_COLOR_TYPE_RGB_ALPHA},
      {{"INVSPHERICAL", "--size", "33x29", "--colors", "#0000,#fff0@0.5,#08fc"},
       INVSPHERICAL,
       {33, 29, 8},
       {0, 0, 1, 1},
       {{0, 0, 0, 0, 0.0}, {255, 255, 255, 0, 0.5}, {0, 136, 255, 204, 1.0}},
       false,
       PNG_COLOR_TYPE_RGB_ALPHA},
      // Large enough for the colour encoder's pieces: many in a band of rows and over several
      // bands, and rows longer than a piece, one row a piece.
      {{"SPHERICAL", "--size", "1001x601", "--colors", "navy,teal,gold"},
       SPHERICAL,
       {1001, 601, 8},
       {0, 0, 1, 1},
       {{0, 0, 128, 255, 0.0}, {0, 128, 128, 255, 0.5}, {255, 215, 0, 255, 1.0}},
       false,
       PNG_COLOR_TYPE_RGB},
      {{"CYLINDER", "--shifted", "--size", "32768x3", "--depth", "16", "--window", "-0.5,0,1.5,1",
        "--colors", "transparent,#f00c@0.5,white"},
       CYLINDERSHIFTED,
       {32768, 3, 16},
       {-0.5, 0, 1.5, 1},
       {{0, 0, 0, 0, 0.0}, {255, 0, 0, 204, 0.5}, {255, 255, 255, 255, 1.0}},
       false,
       PNG_COLOR_TYPE_RGB_ALPHA},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(shown(c.options));
    std::vector<std::string> args{"render"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Png png = runToPng(args);
    const int width = c.picture.width, height = c.picture.height, depth = c.picture.depth;
    if (!hasShape(png, width, height, depth, c.colourType)) continue;
    const Bounds& w = c.window;
    const bool alpha = c.colourType == PNG_COLOR_TYPE_RGB_ALPHA;
    const auto value = [&](int i, int j) {
      return c.f(sampleX(w.x0, w.x1, width, i), sampleY(w.y0, w.y1, height, j));
    };
    const auto expected = [&](int i, int j) {
      return expectedColour(value(i, j), c.stops, c.linear, alpha, depth);
    };
    EXPECT_EQ(countWrongPixels(png, expected, value), 0);
  }
}

TEST_F(Cli, ColourStopsGiveTheseLevels) {
  struct LevelCase {
    std::vector<std::string> options;
    std::vector<std::vector<unsigned>> pixels;  // the single row
  };
  const LevelCase cases[] = {
      // Colours as CSS writes them; LINEAR 1x1 samples 0.5 between two equal stops.
      {{"--colors", "#f80,#F80"}, {{255, 136, 0}}},
      // Every hex digit in either case: A to F are 10 to 15.
      {{"--colors", "#A00,#a00"}, {{170, 0, 0}}},
      {{"--colors", "#ABCDEF,#abcdef"}, {{171, 205, 239}}},
      {{"--colors", "#ff8800,#FF8800"}, {{255, 136, 0}}},
      {{"--colors", "#f808,#ff880088"}, {{255, 136, 0, 136}}},
      {{"--colors", "#ff880080,#ff880080"}, {{255, 136, 0, 128}}},
      {{"--colors", "#ff8800,#ff8800", "--depth", "16"}, {{65535, 34952, 0}}},
      {{"--colors", "rebeccapurple,RebeccaPurple"}, {{102, 51, 153}}},
      {{"--colors", "grey,GRAY"}, {{128, 128, 128}}},
      {{"--colors", "aliceblue,aliceblue"}, {{240, 248, 255}}},
      {{"--colors", "lightgoldenrodyellow,lightgoldenrodyellow"}, {{250, 250, 210}}},
      {{"--colors", "darkslategrey,darkslategray"}, {{47, 79, 79}}},
      {{"--colors", "yellowgreen,yellowgreen"}, {{154, 205, 50}}},
      // Alpha 0 leaves no colour: transparent black, whatever the stops' channels.
      {{"--colors", "transparent,transparent"}, {{0, 0, 0, 0}}},
      {{"--colors", "#ff000000,#00ff0000", "--size", "2x1"}, {{0, 0, 0, 0}, {0, 0, 0, 0}}},
      // Black to white in sRGB is the grey picture; in linear light 0.5 is sRGB 0.7354 (187.516
      // of 255, 48191.62 of 65535), 1/6 is 0.4451 and 5/6 0.9228.
      {{"--colors", "black,white", "--size", "3x1"},
       {{43, 43, 43}, {128, 128, 128}, {212, 212, 212}}},
      {{"--colors", "black,white", "--size", "3x1", "--interpolate", "linear"},
       {{113, 113, 113}, {188, 188, 188}, {235, 235, 235}}},
      {{"--colors", "black,white", "--size", "3x1", "--interpolate", "linear", "--depth", "16"},
       {{29167, 29167, 29167}, {48192, 48192, 48192}, {60477, 60477, 60477}}},
      {{"--colors", "red,blue", "--size", "1x1"}, {{128, 0, 128}}},
      // A stop may stand at either end.
      {{"--colors", "red@0,blue@1", "--size", "1x1"}, {{128, 0, 128}}},
      // Before the first stop its colour, not the segment after it carried back.
      {{"--colors", "gray@0.5,white", "--size", "4x1"},
       {{128, 128, 128}, {128, 128, 128}, {160, 160, 160}, {223, 223, 223}}},
      // Colours dark enough for the transfer function's linear part, both ways: 10/255 is
      // 0.0030353 in linear light, half of it sRGB 5/255.
      {{"--colors", "black,#0a0a0a", "--size", "1x1", "--interpolate", "linear"}, {{5, 5, 5}}},
      {{"--colors", "red,blue", "--size", "1x1", "--interpolate", "linear"}, {{188, 0, 188}}},
      // Premultiplied: towards a transparent stop only the alpha fades, with no grey fringe.
      {{"--colors", "transparent,white", "--size", "4x1"},
       {{255, 255, 255, 32}, {255, 255, 255, 96}, {255, 255, 255, 159}, {255, 255, 255, 223}}},
      // Positions: before the first and after the last the end colours; a repeated position is
      // a hard edge, and exactly at it the later colour begins.
      {{"--colors", "red@0.25,blue@0.75", "--size", "5x1"},
       {{255, 0, 0}, {229, 0, 26}, {128, 0, 128}, {26, 0, 229}, {0, 0, 255}}},
      {{"--colors", "red,red@0.5,blue@0.5,blue", "--size", "5x1"},
       {{255, 0, 0}, {255, 0, 0}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}}},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(shown(c.options));
    std::vector<std::string> args{"render", "LINEAR", "--size", "1x1"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Png png = runToPng(args);
    EXPECT_EQ(png.height, 1);
    EXPECT_EQ(png.width, static_cast<int>(c.pixels.size()));
    if (png.height != 1 || png.width != static_cast<int>(c.pixels.size())) continue;
    for (int i = 0; i < png.width; ++i)
      EXPECT_EQ(shown(png.pixel(i, 0)), shown(c.pixels[i])) << "pixel " << i;
  }
  // A NaN is taken as 0: CYLINDER(inf) is NaN, and a window this wide samples x = inf.
  const Png png = runToPng(
      {"render", "CYLINDER", "--window", "0,0,1e300,1", "--size", "2x1", "--colors", "lime,red"});
  ASSERT_EQ(png.width, 2);
  ASSERT_TRUE(std::isnan(CYLINDER(sampleX(0, 1e300, 2, 0), 0.5f)));
  EXPECT_EQ(shown(png.pixel(0, 0)), "(0,255,0)");
  EXPECT_EQ(shown(png.pixel(1, 0)), "(0,255,0)");
}

TEST_F(Cli, TheSheetInColourKeepsItsGreyGround) {
  const std::vector<Stop> stops = {{0, 0, 0, 0, 0.0}, {255, 215, 0, 255, 1.0}};
  const Png png = runToPng(
      {"sheet", "--cell", "16", "--colors", "transparent,gold", "--interpolate", "linear"});
  constexpr int cell = 16, gap = 2;
  ASSERT_TRUE(hasShape(png, 9 * cell + 10 * gap, 2 * cell + 3 * gap, 8, PNG_COLOR_TYPE_RGB_ALPHA));
  for (int column = 0; column < 9; ++column) {
    const GradientFunc variants[] = {kGradients[column].plain, kGradients[column].shifted};
    for (int row = 0; row < 2; ++row) {
      const int left = gap + column * (cell + gap), top = gap + row * (cell + gap);
      EXPECT_EQ(shown(png.pixel(left - 1, top)), "(128,128,128,255)") << "gap left of " << column;
      for (int j = 0; j < cell; ++j) {
        for (int i = 0; i < cell; ++i) {
          const double v = variants[row](sampleX(0, 1, cell, i), sampleY(0, 1, cell, j));
          ASSERT_EQ(shown(png.pixel(left + i, top + j)),
                    shown(expectedColour(v, stops, true, true, 8)))
              << "column " << column << " row " << row << " pixel (" << i << ", " << j << ")";
        }
      }
    }
  }
}

}  // namespace
}  // namespace cli
