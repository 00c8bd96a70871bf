// The plug-in in the real GIMP: gimp-console-2.10 started once, under a GIMP directory of its own
// whose plug-in path names the installed plug-in's folder (and GIMP's own plug-ins, for Script-Fu
// and the PNG export), runs every case of the tables below as Script-Fu; each PNG it exports is
// then held to the installed tool's picture for the same parameters, pixel for pixel, and each
// refused call to its message.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tool_fixture.h"

namespace {

namespace fs = std::filesystem;

struct Image {
  int width, height;
  const char* base;       // RGB or GRAY
  const char* precision;  // PRECISION-U8-GAMMA, PRECISION-U16-GAMMA, ...
  const char* layerType;  // RGB-IMAGE, RGBA-IMAGE, GRAY-IMAGE, GRAYA-IMAGE
};

struct Call {
  const char* gradient;
  int shifted;
  double x0, y0, x1, y1;
  const char* colours;
  const char* interpolate;
};

// A case the procedure renders: the image, the call, the PNG GIMP exports (its bit depth and
// PNG colour type) and the selection, if any (left, top, width, height; width 0 for none).
struct Rendered {
  const char* file;
  Image image;
  Call call;
  int depth;
  int colourType;
  int selection[4] = {0, 0, 0, 0};
};

constexpr int kGrey = 0, kRgb = 2, kGreyAlpha = 4, kRgba = 6;

const Rendered kRendered[] = {
    // Grey pictures at both precisions, on grey and RGB drawables, with and without alpha.
    {"rgb8-linear.png",
     {37, 23, "RGB", "PRECISION-U8-GAMMA", "RGB-IMAGE"},
     {"LINEAR", 0, 0, 0, 1, 1, "", ""},
     8,
     kRgb},
    {"grey8-spherical-shifted.png",
     {31, 17, "GRAY", "PRECISION-U8-GAMMA", "GRAY-IMAGE"},
     {"SPH", 1, -0.25, -0.5, 1.25, 1.5, "", ""},
     8,
     kGrey},
    {"grey16-invcurved-reversed.png",
     {29, 19, "GRAY", "PRECISION-U16-GAMMA", "GRAY-IMAGE"},
     {"INVCU", 0, 1, 1, 0, 0, "", ""},
     16,
     kGrey},
    {"greyalpha16-hemispherical.png",
     {21, 26, "GRAY", "PRECISION-U16-GAMMA", "GRAYA-IMAGE"},
     {"HEMISPHERICAL", 0, 0.1, 0.2, 0.9, 0.7, "", ""},
     16,
     kGreyAlpha},
    {"rgb16-cylinder.png",
     {33, 15, "RGB", "PRECISION-U16-GAMMA", "RGB-IMAGE"},
     {"CYLINDER", 1, -1, 0, 2, 1, "", ""},
     16,
     kRgb},
    // Colour stops, with a hue method, at both precisions.
    {"rgb16-colours-hue.png",
     {37, 23, "RGB", "PRECISION-U16-GAMMA", "RGB-IMAGE"},
     {"HEMI", 0, 0, 0, 1, 1, "navy,gold@0.6,white", "oklch longer hue"},
     16,
     kRgb},
    {"rgb8-colours-default.png",
     {40, 20, "RGB", "PRECISION-U8-GAMMA", "RGB-IMAGE"},
     {"CURVED", 1, 0, 0, 1, 1, "#0b3d91, hsl(40 90% 55%)@0.5, oklch(0.9 0.05 200)", ""},
     8,
     kRgb},
    // Alpha: a picture with alpha on a layer with it, on one without (which gains it), and an
    // opaque picture on a layer with alpha (opaque alpha written).
    {"rgba8-alpha-stops.png",
     {35, 21, "RGB", "PRECISION-U8-GAMMA", "RGBA-IMAGE"},
     {"INVSPHERICAL", 0, 0, 0, 1, 1, "rgb(255 0 0 / 0.5),transparent,blue", "srgb"},
     8,
     kRgba},
    {"rgb16-gains-alpha.png",
     {27, 22, "RGB", "PRECISION-U16-GAMMA", "RGB-IMAGE"},
     {"SPHERICAL", 0, 0, 0, 1, 1, "white,rgb(0 128 0 / 0.25)", "oklab"},
     16,
     kRgba},
    {"rgba8-opaque-stops.png",
     {25, 25, "RGB", "PRECISION-U8-GAMMA", "RGBA-IMAGE"},
     {"INVHEMISPHERICAL", 1, 0, 0, 1, 1, "black,orange", "hsl decreasing hue"},
     8,
     kRgba},
    // A selection: only its pixels change, to the picture of the whole drawable.
    {"rgb8-selection.png",
     {41, 29, "RGB", "PRECISION-U8-GAMMA", "RGB-IMAGE"},
     {"SPHERICAL", 0, 0, 0, 1, 1, "navy,gold", ""},
     8,
     kRgb,
     {7, 5, 19, 13}},
};

// A drawable of linear-light float precision takes the 16-bit levels converted, which GIMP
// exports as linear-light 16-bit levels.
const Rendered kLinear{"rgb-float-linear.png",
                       {37, 23, "RGB", "PRECISION-FLOAT-LINEAR", "RGB-IMAGE"},
                       {"HEMI", 0, 0, 0, 1, 1, "navy,gold@0.6,white", "oklch longer hue"},
                       16,
                       kRgb};

// The tool's arguments for a call at a size and depth.
std::vector<std::string> toolArguments(const Rendered& c) {
  std::ostringstream window;
  window.precision(17);
  window << c.call.x0 << ',' << c.call.y0 << ',' << c.call.x1 << ',' << c.call.y1;
  std::vector<std::string> args{
      "render",   c.call.gradient,
      "--size",   std::to_string(c.image.width) + "x" + std::to_string(c.image.height),
      "--window", window.str(),
      "--depth",  std::to_string(c.depth)};
  if (c.call.shifted) args.emplace_back("--shifted");
  if (*c.call.colours) args.insert(args.end(), {"--colors", c.call.colours});
  if (*c.call.interpolate) args.insert(args.end(), {"--interpolate", c.call.interpolate});
  return args;
}

// A Script-Fu string.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + "\"";
}

std::string number(double value) {
  std::ostringstream s;
  s.precision(17);
  s << std::showpoint << value;
  return s.str();
}

std::string callArguments(const Call& call) {
  return quoted(call.gradient) + " " + std::to_string(call.shifted) + " " + number(call.x0) + " " +
         number(call.y0) + " " + number(call.x1) + " " + number(call.y1) + " " +
         quoted(call.colours) + " " + quoted(call.interpolate);
}

// Refused calls, each on a drawable that holds a picture already, which must stay as it is: the
// message that follows GIMP's words for a calling error.
struct Refused {
  const char* image;  // the Script-Fu variable holding (image layer)
  Call call;
  const char* message;
};

// The drawables of the refused calls: an RGB one holding the picture of kShown, and a grey one
// filled white.
const Call kShown{"CURVED", 0, 0, 0, 1, 1, "", ""};
const Refused kRefused[] = {
    {"rgb",
     {"NOPE", 0, 0, 0, 1, 1, "", ""},
     "gradient: unknown gradient 'NOPE'; known gradients: LINEAR, "},
    {"rgb", {"", 0, 0, 0, 1, 1, "", ""}, "gradient: no gradient given"},
    {"rgb", {"LINEAR", 2, 0, 0, 1, 1, "", ""}, "shifted: must be 0 or 1, got 2"},
    {"rgb",
     {"LINEAR", 0, 0, 0, 0, 1, "", ""},
     "x0, y0, x1, y1: the window must have a finite, non-zero width and height, got 0,0,0,1"},
    {"rgb", {"LINEAR", 0, 0, 0.5, 1, 0.5, "", ""}, "x0, y0, x1, y1: the window must have"},
    {"rgb", {"LINEAR", 0, 0, 0, 1, 1, "red,notacolour", ""}, "colours: "},
    {"rgb", {"LINEAR", 0, 0, 0, 1, 1, "red,blue", "sideways"}, "interpolate: "},
    {"rgb", {"LINEAR", 0, 0, 0, 1, 1, "", "oklab"}, "interpolate: needs colour stops (colours)"},
    {"grey", {"LINEAR", 0, 0, 0, 1, 1, "red,blue", ""}, "colours: the drawable is greyscale"},
};
constexpr int kRefusedWidth = 19, kRefusedHeight = 13;

struct Console {
  int status = -1;
  std::string output;
};

// Runs argv with standard output and error into the file at output.
Console runConsole(const std::vector<std::string>& argv, const fs::path& output,
                   const fs::path& gimpDirectory) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    std::FILE* out = std::freopen(output.c_str(), "w", stdout);
    if (out == nullptr || dup2(fileno(stdout), STDERR_FILENO) < 0) _exit(126);
    setenv("GIMP2_DIRECTORY", gimpDirectory.c_str(), 1);
    execv(args[0], args.data());
    _exit(127);
  }
  Console result;
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
    result.status = WEXITSTATUS(status);
  std::ifstream in(output);
  std::stringstream text;
  text << in.rdbuf();
  result.output = text.str();
  return result;
}

class GimpPlugin : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/ormgradient-gimp-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    const fs::path gimpDirectory = dir_ / "gimp2";
    fs::create_directories(gimpDirectory);
    // GIMP's own plug-ins, and the installed folder that holds the plug-in's own folder.
    std::ofstream(gimpDirectory / "gimprc")
        << "(plug-in-path \"${gimp_plug_in_dir}/plug-ins:" ORMGRADIENT23_GIMP_PLUGIN_PATH "\")\n";

    std::vector<const Rendered*> cases;
    // Each batch command is a Script-Fu run of its own, which loads the cases' helpers.
    std::vector<std::string> argv{
        GIMP_CONSOLE, "-i", "-d", "-f", "--batch-interpreter", "plug-in-script-fu-eval"};
    const auto batch = [&](const std::string& commands) {
      argv.insert(argv.end(), {"-b", "(begin (load " + quoted(ORMGRADIENT23_GIMP_CASES) + ") " +
                                         commands + ")"});
    };
    for (const Rendered& c : kRendered) cases.push_back(&c);
    cases.push_back(&kLinear);
    for (const Rendered* rendered : cases) {
      const Rendered& c = *rendered;
      std::string selection = "#f";
      if (c.selection[2] > 0)
        selection = "(list " + std::to_string(c.selection[0]) + " " +
                    std::to_string(c.selection[1]) + " " + std::to_string(c.selection[2]) + " " +
                    std::to_string(c.selection[3]) + ")";
      batch("(ormgradient23-case " + quoted((dir_ / c.file).string()) + " " +
            std::to_string(c.image.width) + " " + std::to_string(c.image.height) + " " +
            c.image.base + " " + c.image.precision + " " + c.image.layerType + " FILL-WHITE " +
            selection + " " + callArguments(c.call) + ")");
    }
    // The refused calls in one run, each caught so that the next runs: GIMP reports each
    // calling error with its message.
    const std::string size = std::to_string(kRefusedWidth) + " " + std::to_string(kRefusedHeight);
    std::string refused = "(define rgb (ormgradient23-image " + size +
                          " RGB PRECISION-U8-GAMMA RGB-IMAGE FILL-WHITE #f)) "
                          "(plug-in-ormgradient23 RUN-NONINTERACTIVE (car rgb) (cadr rgb) " +
                          callArguments(kShown) +
                          ") "
                          "(define grey (ormgradient23-image " +
                          size + " GRAY PRECISION-U8-GAMMA GRAY-IMAGE FILL-WHITE #f))";
    for (const Refused& r : kRefused)
      refused += std::string(" (catch #f (plug-in-ormgradient23 RUN-NONINTERACTIVE (car ") +
                 r.image + ") (cadr " + r.image + ") " + callArguments(r.call) + "))";
    for (const char* image : {"rgb", "grey"})
      refused += std::string(" (ormgradient23-export (car ") + image + ") (cadr " + image + ") " +
                 quoted((dir_ / (std::string("refused-") + image + ".png")).string()) +
                 ") (gimp-image-delete (car " + image + "))";
    batch(refused);
    argv.insert(argv.end(), {"-b", "(gimp-quit 0)"});
    console_ = runConsole(argv, dir_ / "console.txt", gimpDirectory);
  }

  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // The installed tool's picture for the arguments.
  static cli::Png toolPicture(const std::vector<std::string>& args, const std::string& name) {
    const fs::path output = dir_ / ("tool-" + name);
    std::vector<std::string> argv{ORMGRADIENT_TOOL};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.insert(argv.end(), {"-o", output.string()});
    const Console run = runConsole(argv, dir_ / ("tool-" + name + ".txt"), dir_);
    EXPECT_EQ(run.status, 0) << cli::shown(args) << ": " << run.output;
    return cli::readPng(output.string());
  }

  static inline fs::path dir_;
  static inline Console console_;
};

// A level of the tool's picture as the exported drawable holds it: a grey level in each colour
// channel, and alpha opaque where the tool's picture has none.
std::vector<unsigned> asDrawable(const cli::Png& tool, int i, int j, int colourType) {
  std::vector<unsigned> levels = tool.pixel(i, j);
  const bool rgb = colourType == kRgb || colourType == kRgba;
  const bool alpha = colourType == kGreyAlpha || colourType == kRgba;
  if (rgb && levels.size() == 1) levels.assign(3, levels[0]);
  if (alpha && (levels.size() == 1 || levels.size() == 3))
    levels.push_back(tool.depth == 16 ? 65535u : 255u);
  return levels;
}

TEST_F(GimpPlugin, GimpRanEveryCall) {
  EXPECT_EQ(console_.status, 0) << console_.output;
  EXPECT_EQ(console_.output.find("plug-in crashed"), std::string::npos) << console_.output;
}

TEST_F(GimpPlugin, DrawablesHoldTheToolsPixels) {
  for (const Rendered& c : kRendered) {
    SCOPED_TRACE(c.file);
    const cli::Png gimp = cli::readPng((dir_ / c.file).string());
    if (!cli::hasShape(gimp, c.image.width, c.image.height, c.depth, c.colourType)) {
      ADD_FAILURE() << "GIMP's output:\n" << console_.output;
      continue;
    }
    const cli::Png tool = toolPicture(toolArguments(c), c.file);
    ASSERT_EQ(tool.width, c.image.width);
    const unsigned white = c.depth == 16 ? 65535u : 255u;
    const auto selected = [&](int i, int j) {
      return c.selection[2] == 0 || (i >= c.selection[0] && i < c.selection[0] + c.selection[2] &&
                                     j >= c.selection[1] && j < c.selection[1] + c.selection[3]);
    };
    EXPECT_EQ(cli::countWrongPixels(
                  gimp,
                  [&](int i, int j) {
                    if (selected(i, j)) return asDrawable(tool, i, j, c.colourType);
                    return std::vector<unsigned>(gimp.channels(), white);
                  },
                  [&](int i, int j) { return selected(i, j) ? 1.0 : 0.0; }),
              0)
        << cli::shown(toolArguments(c));
  }
}

// Each level within one of the tool's 16-bit level taken to linear light by the sRGB transfer
// function, in double.
TEST_F(GimpPlugin, OtherPrecisionsTakeTheLevelsConverted) {
  const cli::Png gimp = cli::readPng((dir_ / kLinear.file).string());
  if (!cli::hasShape(gimp, kLinear.image.width, kLinear.image.height, 16, kRgb)) return;
  const cli::Png tool = toolPicture(toolArguments(kLinear), kLinear.file);
  int wrong = 0;
  for (int j = 0; j < gimp.height; ++j) {
    for (int i = 0; i < gimp.width; ++i) {
      for (int c = 0; c < 3; ++c) {
        const double encoded = tool.sample(i, j, c) / 65535.0;
        const double linear =
            encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
        const double expected = linear * 65535.0;
        const unsigned got = gimp.sample(i, j, c);
        if (std::fabs(got - expected) > 1.0 && ++wrong <= 5)
          ADD_FAILURE() << "pixel (" << i << ", " << j << ") channel " << c << ": " << got
                        << ", expected " << expected;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(GimpPlugin, RefusesBadInputNamingTheFieldAndLeavesTheDrawable) {
  for (const Refused& r : kRefused) {
    const std::string expected =
        std::string("Calling error for procedure 'plug-in-ormgradient23':\n") + r.message;
    EXPECT_NE(console_.output.find(expected), std::string::npos)
        << "no '" << expected << "' in GIMP's output:\n"
        << console_.output;
  }
  const cli::Png rgb = cli::readPng((dir_ / "refused-rgb.png").string());
  const Rendered shown{"refused-rgb.png",
                       {kRefusedWidth, kRefusedHeight, "RGB", "PRECISION-U8-GAMMA", "RGB-IMAGE"},
                       kShown,
                       8,
                       kRgb};
  if (cli::hasShape(rgb, kRefusedWidth, kRefusedHeight, 8, kRgb)) {
    const cli::Png tool = toolPicture(toolArguments(shown), "refused-rgb.png");
    EXPECT_EQ(cli::countWrongPixels(
                  rgb, [&](int i, int j) { return asDrawable(tool, i, j, kRgb); },
                  [](int, int) { return 0.0; }),
              0);
  }
  const cli::Png grey = cli::readPng((dir_ / "refused-grey.png").string());
  if (cli::hasShape(grey, kRefusedWidth, kRefusedHeight, 8, kGrey)) {
    EXPECT_EQ(cli::countWrongPixels(
                  grey, [](int, int) { return std::vector<unsigned>{255}; },
                  [](int, int) { return 0.0; }),
              0);
  }
}

}  // namespace
