// css and svg as a user runs them: the gradient printed or written, to a file or to standard
// output; bad input refused as render refuses it, with the same message; and what only they
// refuse, a --max-error they cannot keep and a translucent shape cut off in CSS.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tool_fixture.h"

namespace cli {
namespace {

std::string fileText(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

bool startsWith(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// What css prints: one line, its start (and for the stated ones, all of it) as the geometry and
// the stops' rule give it.
TEST_F(Cli, CssPrintsOneGradient) {
  struct Case {
    std::vector<std::string> args;
    std::string start, end;
  };
  const Case cases[] = {
      // Two stops for a straight line in a straight mix; the knee at 0.3 of the way, where the
      // shifted value is 0.5, and 0.99 at x = 1.
      {{"css", "LINEAR"},
       "linear-gradient(to right in srgb, color(srgb 0 0 0) 0%, color(srgb 1 1 1) 100%)\n",
       ""},
      {{"css", "LIN", "--shifted"},
       "linear-gradient(to right in srgb, color(srgb 0 0 0) 0%, color(srgb 0.5 0.5 0.5) 30%, "
       "color(srgb 0.99 0.99 0.99) 100%)\n",
       ""},
      // The disc about (0.5, 0.5) of radius 0.5, white at its centre, black from its rim on.
      {{"css", "SPHERICAL"},
       "radial-gradient(ellipse 50% 50% at 50% 50% in srgb, color(srgb 1 1 1) 0%, ",
       ", color(srgb 0 0 0) 100%)\n"},
      // The shifted disc about (0.25, 0.75) in a window twice as wide as high.
      {{"css", "SPHERICAL", "--shifted", "--window", "0,0,2,1"},
       "radial-gradient(ellipse 25% 50% at 12.5% 25% in srgb, ",
       ""},
      // CURVEDSHIFTED's cut at y = -0.6, four fifths of the way down the window, on top.
      {{"css", "CURVED", "--shifted", "--window", "-1,-1,2,1"},
       "linear-gradient(to bottom, transparent 80%, color(srgb 0 0 0) 80%), "
       "radial-gradient(ellipse 41.6667% 50% at 41.6667% 50% in srgb, ",
       ""},
      // Colours in the space of the mix, in its own form.
      {{"css", "HEMISPHERICAL", "--colors", "navy,gold", "--interpolate", "oklch"},
       "radial-gradient(ellipse 100% 100% at 50% 100% in oklch, oklch(",
       ""},
      {{"css", "INVCYLINDER", "--colors", "red, rgb(0 0 255 / 0.5)", "--interpolate", "display-p3"},
       "linear-gradient(to right in display-p3, color(display-p3 ",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(shown(c.args));
    const Result r = run(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(startsWith(r.out, c.start)) << r.out;
    EXPECT_TRUE(endsWith(r.out, c.end)) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  }
}

TEST_F(Cli, SvgWritesAPictureToAFileOrStandardOutput) {
  const std::vector<std::string> args = {"svg",   "SPHERICAL", "--size",
                                         "64x48", "--colors",  "navy,gold"};
  std::vector<std::string> toFile = args, toOut = args;
  toFile.insert(toFile.end(), {"-o", path("disc.svg")});
  toOut.insert(toOut.end(), {"--output=-"});
  const Result written = run(toFile);
  ASSERT_EQ(written.status, 0) << written.err;
  const std::string svg = fileText(path("disc.svg"));
  EXPECT_TRUE(startsWith(svg, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
  EXPECT_NE(svg.find(" width=\"64\" height=\"48\" viewBox=\"0 0 64 48\">"), std::string::npos);
  EXPECT_NE(svg.find("<radialGradient id=\"profile\" gradientUnits=\"userSpaceOnUse\" cx=\"32\" "
                     "cy=\"24\" r=\"32\" gradientTransform=\"translate(32 24) scale(1 0.75) "
                     "translate(-32 -24)\">"),
            std::string::npos)
      << svg;
  EXPECT_TRUE(endsWith(svg, "</svg>\n")) << svg;
  const std::string outPath = path("out.svg");
  const Result printed = run(toOut, "", Conditions{outPath.c_str()});
  EXPECT_EQ(printed.status, 0) << printed.err;
  EXPECT_EQ(fileText(path("out.svg")), svg);
  EXPECT_EQ(leftovers().size(), 2u);
}

// The options css and svg share with render, refused as render refuses them: the same status and
// message, the command's name aside, and no file.
TEST_F(Cli, ExportsRefuseBadInputAsRenderDoes) {
  const std::vector<std::string> cases[] = {
      {"NOPE"},
      {""},
      {"LINEAR", "extra"},
      {"LINEAR", "--window", "0,0,1"},
      {"LINEAR", "--window", "0,nan,1,1"},
      {"LINEAR", "--window", "0,0,0,1"},
      {"LINEAR", "--colors", "red,bleu"},
      {"LINEAR", "--colors", "red@0.6,blue@0.4"},
      {"LINEAR", "--colors", "red,blue", "--interpolate", "gamma"},
      {"LINEAR", "--colors", "red,blue", "--interpolate", "oklab longer hue"},
      {"LINEAR", "--interpolate", "linear"},
      {"LINEAR", "--colors"},
      {"LINEAR", "--colour", "red"},
  };
  fs::current_path(dir_);
  for (const std::vector<std::string>& c : cases) {
    SCOPED_TRACE(shown(c));
    std::vector<std::string> render{"render"}, css{"css"}, svg{"svg"};
    render.insert(render.end(), c.begin(), c.end());
    css.insert(css.end(), c.begin(), c.end());
    svg.insert(svg.end(), c.begin(), c.end());
    render.insert(render.end(), {"-o", "x.png"});
    svg.insert(svg.end(), {"-o", "x.svg"});
    const Result expected = run(render);
    ASSERT_EQ(expected.status, 2) << expected.err;
    for (const auto& [command, args] : {std::pair{"css", css}, std::pair{"svg", svg}}) {
      std::string message = expected.err;
      for (std::size_t at; (at = message.find("render")) != std::string::npos;)
        message.replace(at, 6, command);
      const Result r = run(args);
      EXPECT_EQ(r.status, 2) << command;
      EXPECT_EQ(r.err, message) << command;
    }
    EXPECT_TRUE(leftovers().empty()) << "left " << leftovers()[0];
  }
  // svg's size, as render's.
  const Result size = run({"svg", "LINEAR", "--size", "0x10", "-o", "x.svg"});
  EXPECT_EQ(size.status, 2);
  EXPECT_EQ(size.err, run({"render", "LINEAR", "--size", "0x10", "-o", "x.png"}).err);
  const Result output = run({"svg", "LINEAR"});
  EXPECT_EQ(output.status, 2);
  EXPECT_EQ(output.err, "ormgradient: no output file given (-o FILE.svg)\n");
  EXPECT_TRUE(leftovers().empty()) << "left " << leftovers()[0];
}

// The error allowed, and the gradients that cannot be drawn within it.
TEST_F(Cli, ExportsRefuseWhatTheyCannotDrawWithinTheErrorAllowed) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  const std::string maxError =
      "ormgradient: --max-error must be a finite number of levels, at least 0.01, got ";
  const std::vector<std::string> cut = {"CURVED",    "--shifted", "--window",
                                        "-1,-1,2,1", "--colors",  "transparent, gold"};
  std::vector<std::string> cssCut{"css"}, svgCut{"svg"};
  cssCut.insert(cssCut.end(), cut.begin(), cut.end());
  svgCut.insert(svgCut.end(), cut.begin(), cut.end());
  svgCut.insert(svgCut.end(), {"-o", "cut.svg"});
  const Case cases[] = {
      {{"css", "LINEAR", "--max-error", "0.009"}, 2, "'0.009'"},
      {{"css", "LINEAR", "--max-error", "0"}, 2, "'0'"},
      {{"css", "LINEAR", "--max-error", "-1"}, 2, "'-1'"},
      {{"css", "LINEAR", "--max-error", "nan"}, 2, "'nan'"},
      {{"css", "LINEAR", "--max-error", "inf"}, 2, "'inf'"},
      {{"css", "LINEAR", "--max-error", "1e999"}, 2, "'1e999'"},
      {{"css", "LINEAR", "--max-error", "0.5x"}, 2, "'0.5x'"},
      {{"css", "LINEAR", "--max-error="}, 2, "''"},
      {{"svg", "LINEAR", "--max-error", "0.001", "-o", "x.svg"}, 2, "'0.001'"},
      // Layers cannot cut a translucent shape off; the SVG can.
      {cssCut, 2,
       "ormgradient: CURVEDSHIFTED's cut crosses its shape in this window, and its "
       "outside colour is translucent"},
      {{"css", "CYLINDER", "--window", "0,0,1e6,1"}, 2, "more than 100000 colour stops"},
      {{"svg", "CYLINDER", "--window", "33554432,0,33554436,1", "-o", "x.svg"},
       2,
       "sample positions to float"},
      {{"css", "CYLINDER", "--max-error", "0.01"}, 0, ""},
      {svgCut, 0, ""},
  };
  fs::current_path(dir_);
  for (const Case& c : cases) {
    SCOPED_TRACE(shown(c.args));
    const Result r = run(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    if (c.status == 0) continue;
    const std::string message = c.message[0] == '\'' ? maxError + c.message : c.message;
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(leftovers().empty()) << "left " << leftovers()[0];
  }
  // More error allowed, fewer stops.
  const auto stops = [this](const char* maxError) {
    const std::string out = run({"css", "CYLINDER", "--max-error", maxError}).out;
    return std::count(out.begin(), out.end(), '%');
  };
  EXPECT_GT(stops("0.01"), stops("0.5"));
  EXPECT_GT(stops("0.5"), stops("4"));
}

}  // namespace
}  // namespace cli
