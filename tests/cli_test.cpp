// The ormgradient tool, run from an installed tree as a user would run it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../src/registry/gradient_list.h"
#include "bit_patterns.h"
#include "gradient_profiles.h"

namespace {

namespace fs = std::filesystem;

// One finished run of the tool. The status is the exit code, 128 plus the signal number when a
// signal ended the tool, 127 when the child could not be set up or started, and -1 when fork
// failed.
struct Result {
  int status;
  std::string out;
  std::string err;
};

// Reads in binary so that the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, which run() relies on when standard output was sent elsewhere and its capture file was
// never created.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Where the tool's standard output goes instead of being captured, and the most it may write
// to any file; past that limit a write fails (SIGXFSZ is ignored) rather than killing it.
struct Conditions {
  // Null means that run() captures standard output in the scratch directory and returns it in
  // Result::out.
  const char* stdoutPath = nullptr;
  // RLIM_INFINITY means that run() sets no limit and leaves the handling of SIGXFSZ as it was.
  rlim_t fileSize = RLIM_INFINITY;
};

// A scratch directory per test, removed afterwards.
class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/ormgradient-cli-XXXXXX";
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with an empty
    // dir_.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the input to a file, forks, points the child's three standard streams at files and
  // executes the tool, then waits and reads the files back. Using files instead of pipes means
  // that neither side can block on a full pipe, however much is written.
  Result run(const std::vector<std::string>& args, const std::string& input = "",
             const Conditions& conditions = {}) {
    const fs::path in = dir_ / ".stdin", out = dir_ / ".stdout", err = dir_ / ".stderr";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the child opens it.
    std::ofstream(in, std::ios::binary) << input;
    // This pointer may point into out, which therefore has to outlive the child's use of it. It is
    // taken before the fork so that the child has no strings to build.
    const char* outPath = conditions.stdoutPath != nullptr ? conditions.stdoutPath : out.c_str();
    // There is no comma between the two macros, so the emulator macro must expand to nothing or to
    // string literals that each end in a comma. Without that last comma the compiler would join
    // emulator and tool into one argument.
    std::vector<std::string> argvStrings{ORMGRADIENT_TOOL_EMULATOR ORMGRADIENT_TOOL};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer to the buffers of argvStrings, so that vector must not change from here
    // until execv has run.
    for (std::string& a : argvStrings) argv.push_back(a.data());
    // execv finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return {-1, "", "fork failed"};
    if (pid == 0) {
      // Only async-signal-safe calls between fork and exec.
      const int fds[] = {open(in.c_str(), O_RDONLY | O_CLOEXEC),
                         open(outPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600),
                         open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)};
      for (int target = 0; target < 3; ++target)
        if (fds[target] < 0 || dup2(fds[target], target) < 0) _exit(127);
      // The limit is set after the fork, so it binds the child and not the test process. Both the
      // limit and the ignored signal survive exec. It counts for every file the tool writes, the
      // captured output and error included.
      if (conditions.fileSize != RLIM_INFINITY) {
        const rlimit limit{conditions.fileSize, conditions.fileSize};
        if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &limit) != 0)
          _exit(127);
      }
      // execv returns only when it fails, so the line after it is reached just when the tool could
      // not be started. It does not search PATH, so argv[0] must be a usable path.
      execv(argv[0], argv.data());
      _exit(127);
    }
    int wstatus = 0;
    // The files are read only after the child has ended, when everything it wrote is in them.
    waitpid(pid, &wstatus, 0);
    // A tool that exits with 2 gives 2; one ended by SIGABRT, signal 6, gives 134. A crash
    // therefore cannot be taken for the 1 or 2 that the tests expect of a reported error.
    Result r{WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus), readFile(out),
             readFile(err)};
    // The three stream files go before run() returns, so that leftovers() sees only what the tool
    // itself created. Removing a capture file that was never made is no error for fs::remove.
    fs::remove(in);
    fs::remove(out);
    fs::remove(err);
    return r;
  }

  // Every file the tool left in the scratch directory.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> names;
    // Only the file names are kept, without the directory. The order is whatever the file system
    // gives, so callers should test for emptiness or sort first.
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
    return names;
  }

  std::string path(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

// A decoded picture held as raw rows. The default width of 0 marks a picture that could not be
// read, so tests compare width or height before they index pixels, as the accessors check no
// bounds.
struct Png {
  int width = 0, height = 0, depth = 0, colourType = -1;
  std::vector<std::vector<unsigned char>> rows;
  unsigned level(int column, int row) const {
    const std::vector<unsigned char>& r = rows[row];
    // PNG stores 16-bit samples with the high byte first: bytes 128 and 0 give 128 * 256 + 0 =
    // 32768. The index ignores the number of channels, so this reads grey pictures; coloured ones
    // go through sample().
    return depth == 16 ? r[2 * column] << 8 | r[2 * column + 1] : r[column];
  }
  int channels() const {
    // Every colour type other than RGB and RGBA counts as one channel.
    return colourType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : colourType == PNG_COLOR_TYPE_RGB ? 3 : 1;
  }
  // Channel c of a pixel: red, green, blue, then alpha.
  unsigned sample(int column, int row, int c) const {
    const std::vector<unsigned char>& r = rows[row];
    // Samples lie interleaved, pixel after pixel. Channel 1 of column 2 in an RGB row is sample 2
    // * 3 + 1 = 7, which is byte 7 at depth 8 and bytes 14 and 15 at depth 16.
    const std::size_t at = static_cast<std::size_t>(column) * channels() + c;
    return depth == 16 ? r[2 * at] << 8 | r[2 * at + 1] : r[at];
  }
  std::vector<unsigned> pixel(int column, int row) const {
    std::vector<unsigned> samples;
    for (int c = 0; c < channels(); ++c) samples.push_back(sample(column, row, c));
    return samples;
  }
};

// Decodes the whole file with libpng and copies what the tests need. A file that cannot be opened
// or decoded gives an empty Png, whose size then fails the caller's first assertion on it.
Png readPng(const std::string& path) {
  Png result;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return result;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // With no error handlers given, libpng reports an error by jumping back to this point. The
  // branch frees the structures and closes the file, then returns a fresh Png so that no
  // half-filled result escapes.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return Png{};
  }
  png_init_io(png, f);
  // The identity transform leaves samples as they are stored: no swapping of bytes, no reduction
  // of 16 bits to 8 and no expansion. The accessors depend on that.
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  result.width = static_cast<int>(png_get_image_width(png, info));
  result.height = static_cast<int>(png_get_image_height(png, info));
  result.depth = png_get_bit_depth(png, info);
  result.colourType = png_get_color_type(png, info);
  png_bytepp rows = png_get_rows(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  // The rows belong to libpng and are freed with the info structure below, so their bytes are
  // copied out first.
  for (int j = 0; j < result.height; ++j) result.rows.emplace_back(rows[j], rows[j] + rowBytes);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return result;
}

// The grey level of a value, written independently of the tool: lround rounds halves away from
// zero, which for the non-negative clamped value is upwards.
unsigned expectedLevel(double v, int depth) {
  // NaN compares false with both bounds and would pass through the clamp into lround, whose result
  // for it is unspecified, so it is settled as level 0 here.
  if (std::isnan(v)) return 0;
  const double clamped = v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
  // The scale is 255 at depth 8 and 65535 at depth 16. A value of 0.5 becomes 127.5 and then 128,
  // or 32767.5 and then 32768.
  return static_cast<unsigned>(std::lround(clamped * ((1 << depth) - 1)));
}

// Takes the centre of pixel i. The sum is done in double and rounded once to float. For a width of
// 3, pixel 1 gives 1.5 / 3 = 0.5. A reversed window needs no special case: from 1 to 0 over 5
// pixels, pixel 0 gives 1 - 0.1 = 0.9.
float sampleX(double x0, double x1, int width, int i) {
  return static_cast<float>(x0 + (i + 0.5) * (x1 - x0) / width);
}
// Row 0 is the top of the picture and y grows upwards, so the offset is taken from y1. With 9 rows
// over 0 to 1, row 0 samples about 0.944 and row 8 about 0.056.
float sampleY(double y0, double y1, int height, int j) {
  return static_cast<float>(y1 - (j + 0.5) * (y1 - y0) / height);
}

// strtod also reads nan and inf, and stops at the first character that does not belong to the
// number, so a trailing newline does no harm. Text that holds no number gives 0.
double parsed(const std::string& line) {
  return std::strtod(line.c_str(), nullptr);
}

// The gradients in lookup order, each with its plain and shifted profile.
struct Gradient {
  const char* name;
  GradientFunc plain;
  GradientFunc shifted;
};

// Turns one entry of the registry's list into a row such as {"LINEAR", LINEAR, LINEARSHIFTED}.
// KIND and INVERTED are taken because the list passes them, but the row does not use them.
#define ORMGRADIENT23_GRADIENT(NAME, KIND, INVERTED) {#NAME, NAME, NAME##SHIFTED},
// Built from the same list macro as the registry header defines, so a gradient added there appears
// here without an edit.
const Gradient kGradients[] = {ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_GRADIENT)};
#undef ORMGRADIENT23_GRADIENT

// A colour stop as the tests write it down: its 8-bit channels and alpha, and its position.
struct Stop {
  // The channels run from 0 to 255 whatever the depth of the picture. The position is the final
  // one, with those the command line leaves out already worked out by hand.
  unsigned red, green, blue, alpha;
  double position;
};

// The sRGB transfer function as IEC 61966-2-1 writes it, both ways.
double srgbDecoded(double c) {
  // Near black the curve is a straight line, and the two functions switch at matching points:
  // 0.04045 / 12.92 is about 0.0031308.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double srgbEncoded(double l) {
  return l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
}

// The levels of value v through the stops, red, green, blue and, with alpha, the alpha, step by
// step as the manual page states the rule.
std::vector<unsigned> expectedColour(double v, const std::vector<Stop>& stops, bool linear,
                                     bool alpha, int depth) {
  // NaN is treated as the value 0, so it gets whatever colour the stops give there.
  if (std::isnan(v)) v = 0.0;
  v = std::min(1.0, std::max(0.0, v));
  // A colour on its way through the mix: its alpha a, and its three channels already multiplied by
  // a.
  struct Mixed {
    double a, q[3];
  };
  const auto mixSpace = [linear](const Stop& s) {
    const double a = s.alpha / 255.0;
    const unsigned bytes[3] = {s.red, s.green, s.blue};
    Mixed m{a, {}};
    for (int c = 0; c < 3; ++c) {
      const double encoded = bytes[c] / 255.0;
      // Decoding comes before the multiplication, because alpha scales light and not the encoded
      // value. For #ff000080 the alpha is 128 / 255, about 0.502, so red becomes 0.502 and the
      // other two channels 0.
      m.q[c] = a * (linear ? srgbDecoded(encoded) : encoded);
    }
    return m;
  };
  int last = -1;  // the last stop at or before v, its position rounded to float
  // The scan does not stop at the first match, so among stops at the same position the last one
  // wins, which makes a hard edge. Positions are compared as floats because 0.9 rounds down to
  // about 0.89999998 as a float, and a value equal to that float must count as being at the stop.
  for (int k = 0; k < static_cast<int>(stops.size()); ++k)
    if (static_cast<float>(stops[k].position) <= v) last = k;
  // When v lies before the first stop, last is still -1 and the first colour is used as it is.
  Mixed m = mixSpace(stops[std::max(last, 0)]);
  // Past the final stop there is nothing to mix with, so its colour holds up to 1.
  if (last >= 0 && last + 1 < static_cast<int>(stops.size())) {
    const Mixed next = mixSpace(stops[last + 1]);
    // The divisor is above zero: stop last + 1 failed the test in the scan, so it lies strictly
    // after stop last. The clamp matters because the scan used rounded positions, so v can be a
    // hair below the exact one and t would turn negative.
    const double t = std::min(1.0, std::max(0.0, (v - stops[last].position) /
                                                     (stops[last + 1].position -
                                                      stops[last].position)));
    m.a = m.a + t * (next.a - m.a);
    for (int c = 0; c < 3; ++c) m.q[c] = m.q[c] + t * (next.q[c] - m.q[c]);
  }
  // A pixel whose alpha level is 0 is transparent black.
  if (alpha && expectedLevel(m.a, depth) == 0) return {0, 0, 0, 0};
  std::vector<unsigned> levels;
  for (double q : m.q) {
    // Dividing the alpha out restores the colour. Halfway from transparent to white the mix has a
    // = 0.5 and q = 0.5, so s is 1 and the colour stays full white. The test for 0 avoids 0 / 0
    // when no alpha is wanted and the early return above does not apply.
    const double s = m.a == 0.0 ? 0.0 : q / m.a;
    // Encoding comes after the division, mirroring the order in mixSpace.
    levels.push_back(expectedLevel(linear ? srgbEncoded(s) : s, depth));
  }
  if (alpha) levels.push_back(expectedLevel(m.a, depth));
  return levels;
}

// Gives text such as (0,255,0). Tests compare these strings instead of the vectors so that a
// failure prints both pixels legibly, and a wrong number of channels shows as well.
std::string shown(const std::vector<unsigned>& samples) {
  std::string text;
  for (unsigned s : samples) text += (text.empty() ? "" : ",") + std::to_string(s);
  return "(" + text + ")";
}

TEST_F(Cli, ListsTheNineGradientsInLookupOrder) {
  // Each line should hold three words: the gradient's name, its plain profile and its shifted
  // profile. They are read by whitespace, so the test does not fix the column layout.
  const Result r = run({"list"});
  EXPECT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  for (const Gradient& g : kGradients) {
    std::string gradient, plain, shifted;
    ASSERT_TRUE(lines >> gradient >> plain >> shifted);
    EXPECT_EQ(gradient, g.name);
    EXPECT_EQ(plain, g.name);
    EXPECT_EQ(shifted, std::string(g.name) + "SHIFTED");
  }
  std::string extra;
  // Another word here would mean a tenth gradient or a fourth column.
  EXPECT_FALSE(lines >> extra);
}

// x and y are the texts given to the tool; fx and fy are the same numbers as float literals, given
// to the library function f directly. The name may be a leading part of a gradient's name.
struct EvalCase {
  const char* name;
  bool shifted;
  const char* x;
  const char* y;
  GradientFunc f;
  float fx, fy;
};

TEST_F(Cli, EvalPrintsTheLibrarysValueExactly) {
  // The short names also test the lookup order. C is a leading part of both CYLINDER and CURVED
  // and must find CYLINDER, which comes first, while CU can only be CURVED.
  const EvalCase cases[] = {
      {"LINEAR", false, "0.1", "0", LINEAR, 0.1f, 0.0f},
      {"LINEAR", true, "1", "0", LINEARSHIFTED, 1.0f, 0.0f},
      {"C", false, "1", "0", CYLINDER, 1.0f, 0.0f},  // a leading part: CYLINDER
      {"INVCYLINDER", true, "0.3", "7", INVCYLINDERSHIFTED, 0.3f, 7.0f},
      {"SPHERICAL", false, "0x1p-40", "0.5", SPHERICAL, 0x1p-40f, 0.5f},
      {"HEMI", false, "0.3", "-0.2", HEMISPHERICAL, 0.3f, -0.2f},
      {"CU", false, "0.25", "-0.7", CURVED, 0.25f, -0.7f},
      {"INVCU", true, "0.25", "-0.7", INVCURVEDSHIFTED, 0.25f, -0.7f},
      {"INVS", true, "-0.125", "1e-3", INVSPHERICALSHIFTED, -0.125f, 1e-3f},
      {"LINEAR", false, "-inf", "0", LINEAR, -INFINITY, 0.0f},
      {"CYLINDER", false, "inf", "0", CYLINDER, INFINITY, 0.0f},
      {"CURVED", false, "nan", "0", CURVED, NAN, 0.0f},
  };
  for (const EvalCase& c : cases) {
    std::vector<std::string> args{"eval", c.name, c.x, c.y};
    // Position 2 is just after the name, giving eval NAME --shifted X Y. Options are thus accepted
    // between the operands, also when the X that follows is negative.
    if (c.shifted) args.insert(args.begin() + 2, "--shifted");
    const Result r = run(args);
    ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
    const double expected = c.f(c.fx, c.fy);
    // The comparison is of bits and not within a tolerance, so the tool has to print enough digits
    // for the value to be read back unchanged.
    EXPECT_TRUE(sameBits(parsed(r.out), expected))
        << c.name << " " << c.x << " " << c.y << ": printed " << r.out << " expected " << expected;
  }
}

TEST_F(Cli, EvalReadsOnePointALineFromStandardInput) {
  // The input mixes the accepted forms: blanks, a comma, a comma among blanks and tabs, a carriage
  // return before the newline, an empty line, and a last line without a newline. Its six lines
  // hold five points, as the empty one is skipped.
  const Result r = run({"eval", "INVHEMISPHERICAL", "--shifted"},
                       "0.1 0.2\n0.3,0.4\n  0.5 ,\t0.6\r\n\n-1e-3\t2\n0.7 0.8");
  ASSERT_EQ(r.status, 0) << r.err;
  const float points[][2] = {
      {0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}, {-1e-3f, 2.0f}, {0.7f, 0.8f}};
  std::istringstream lines(r.out);
  std::string line;
  for (const auto& p : points) {
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_TRUE(sameBits(parsed(line), INVHEMISPHERICALSHIFTED(p[0], p[1]))) << line;
  }
  // A sixth line of output would mean that the empty input line had produced a value.
  EXPECT_FALSE(std::getline(lines, line));
}

TEST_F(Cli, EvalPrintsExactlyTheseLines) {
  // Both NaNs must reach the tool for the spelling to be tested: strtof keeps the sign.
  ASSERT_TRUE(std::signbit(LINEAR(std::strtof("-nan", nullptr), 0.0f)));
  // The counterpart of the check above: the plain spelling must give a NaN without the sign, or
  // the two cases below would test the same thing.
  ASSERT_FALSE(std::signbit(LINEAR(std::strtof("nan", nullptr), 0.0f)));
  // Either the point stands in args and the input is empty, or args ends at the gradient and the
  // input holds the points.
  struct PrintCase {
    std::vector<std::string> args;
    std::string input;
    const char* out;
  };
  const PrintCase cases[] = {
      // Just above the midpoint of 1 and the next float: rounded once, it is the next float;
      // rounded to double first, the tie would go to 1.
      {{"eval", "LINEAR", "1.00000005960464477539062500000001", "0"}, "", "1.0000001192092896\n"},
      // A NaN prints as nan whatever its sign, also the one sin(inf) makes.
      {{"eval", "LINEAR", "nan", "0"}, "", "nan\n"},
      {{"eval", "LINEAR", "-nan", "0"}, "", "nan\n"},
      {{"eval", "CYLINDER", "inf", "0"}, "", "nan\n"},
      {{"eval", "SPHERICAL"}, "-nan 0.5\n0.5 nan\n0.5 0.5\n", "nan\nnan\n1\n"},
  };
  for (const PrintCase& c : cases) {
    const Result r = run(c.args, c.input);
    EXPECT_EQ(r.status, 0) << c.args[1] << ": " << r.err;
    // The whole output is compared, newline included, so extra digits, spaces or lines fail as
    // well.
    EXPECT_EQ(r.out, c.out) << c.args[1] << " " << (c.args.size() > 2 ? c.args[2] : c.input);
  }
}

TEST_F(Cli, RendersEveryPixelByTheSamplingRule) {
  // The options as typed, then what they should mean: the function, the size, the depth and the
  // window. Defaults are written out too, so the first case pins 512x512 at depth 8 over the unit
  // square.
  struct RenderCase {
    std::vector<std::string> options;
    GradientFunc f;
    int width, height, depth;
    double x0, y0, x1, y1;
  };
  // Odd sizes, both depths, windows that reach values below 0 and above 1, exact halves (LINEAR
  // samples x = 0.5 in the middle column of its window) and the largest side.
  const RenderCase cases[] = {
      {{"SPHERICAL"}, SPHERICAL, 512, 512, 8, 0, 0, 1, 1},
      {{"LINEAR", "--size", "97x89", "--window", "-0.25,-1,1.25,2"},
       LINEAR,
       97,
       89,
       8,
       -0.25,
       -1,
       1.25,
       2},
      {{"SPHERICAL", "--size", "97x89", "--depth", "16", "--window", "-0.2,-0.1,1.3,0.9"},
       SPHERICAL,
       97,
       89,
       16,
       -0.2,
       -0.1,
       1.3,
       0.9},
      {{"HEM", "--shifted", "--size", "37x23", "--depth", "16"},
       HEMISPHERICALSHIFTED,
       37,
       23,
       16,
       0,
       0,
       1,
       1},
      {{"CURVED", "--size=63x47", "--window=-1,-1,2,0.5"}, CURVED, 63, 47, 8, -1, -1, 2, 0.5},
      // A side is a whole number: leading zeros, however many, leave it as it is.
      {{"LINEAR", "--size", "000512x00000002"}, LINEAR, 512, 2, 8, 0, 0, 1, 1},
      {{"INVCYLINDER", "--window", "1,0,0,1", "--size", "5x1"}, INVCYLINDER, 5, 1, 8, 1, 0, 0, 1},
      {{"CYLINDER", "--shifted", "--size", "32768x1", "--depth", "16", "--window", "-0.5,0,1.5,1"},
       CYLINDERSHIFTED,
       32768,
       1,
       16,
       -0.5,
       0,
       1.5,
       1},
  };
  for (const RenderCase& c : cases) {
    const std::string out = path("picture.png");
    std::vector<std::string> args{"render"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"-o", out});
    const Result r = run(args);
    ASSERT_EQ(r.status, 0) << c.options[0] << ": " << r.err;
    const Png png = readPng(out);
    // These have to be fatal: the loops below index rows and columns by the expected size, which
    // would run outside a smaller picture.
    ASSERT_EQ(png.width, c.width);
    ASSERT_EQ(png.height, c.height);
    ASSERT_EQ(png.depth, c.depth);
    ASSERT_EQ(png.colourType, PNG_COLOR_TYPE_GRAY);
    int wrong = 0;
    for (int j = 0; j < c.height; ++j) {
      for (int i = 0; i < c.width; ++i) {
        const double v = c.f(sampleX(c.x0, c.x1, c.width, i), sampleY(c.y0, c.y1, c.height, j));
        // The counter rises only for a pixel that differs, so five are described and the rest are
        // just counted. A wholly wrong picture of 512x512 then does not print 262144 messages.
        if (png.level(i, j) != expectedLevel(v, c.depth) && ++wrong <= 5)
          ADD_FAILURE() << c.options[0] << " " << c.width << "x" << c.height << " depth " << c.depth
                        << " pixel (" << i << ", " << j << "): " << png.level(i, j) << ", expected "
                        << expectedLevel(v, c.depth) << " for " << v;
      }
    }
    EXPECT_EQ(wrong, 0) << c.options[0] << " " << c.width << "x" << c.height;
  }
}

TEST_F(Cli, RoundsHalvesUpAndClampsBelowZero) {
  struct LevelCase {
    std::vector<std::string> options;
    std::vector<unsigned> row;  // the levels of the single row
  };
  // The outer pixels show the effect of float sampling. 1/6 as a float is slightly high, so 42.5
  // becomes 42.500001 and rounds to 43, while 5/6 is slightly low, so 212.5 becomes 212.499995 and
  // rounds to 212.
  const LevelCase cases[] = {
      // The middle pixel samples exactly 0.5: 127.5 and 32767.5 round up.
      {{"LINEAR", "--size", "3x1"}, {43, 128, 212}},
      {{"LINEAR", "--size", "3x1", "--depth", "16"}, {10923, 32768, 54612}},
      // sin(3.14159 x) is negative for x in (1, 2).
      {{"CYLINDER", "--window", "1,0,2,1", "--size", "4x1"}, {0, 0, 0, 0}},
      {{"CYLINDER", "--window", "1,0,2,1", "--size", "4x1", "--depth", "16"}, {0, 0, 0, 0}},
  };
  for (const LevelCase& c : cases) {
    std::vector<std::string> args{"render"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"-o", path("row.png")});
    const Result r = run(args);
    ASSERT_EQ(r.status, 0) << c.options[0] << ": " << r.err;
    const Png png = readPng(path("row.png"));
    ASSERT_EQ(png.height, 1);
    // The expected row also states the expected width, and must match it before it is indexed
    // below.
    ASSERT_EQ(png.width, static_cast<int>(c.row.size()));
    for (int i = 0; i < png.width; ++i)
      EXPECT_EQ(png.level(i, 0), c.row[i])
          << c.options[0] << " depth " << png.depth << " pixel " << i;
  }
}

TEST_F(Cli, RendersYUpwards) {
  // HEMISPHERICAL is 1 at (0.5, 0): the bottom middle of the unit square, not the top.
  ASSERT_EQ(run({"render", "HEMISPHERICAL", "--size", "9x9", "-o", path("h.png")}).status, 0);
  const Png png = readPng(path("h.png"));
  // Pixel (4, 8) samples x = 0.5 and y of about 0.056, close to the peak but not on it, hence a
  // bound and not 255.
  EXPECT_GT(png.level(4, 8), 250u);
  EXPECT_EQ(png.level(0, 0), 0u);
}

TEST_F(Cli, TheSheetHasNineColumnsPlainAboveShifted) {
  const Result r = run({"sheet", "--cell", "32", "-o", path("sheet.png")});
  ASSERT_EQ(r.status, 0) << r.err;
  const Png png = readPng(path("sheet.png"));
  // Gaps surround the cells on all sides, so there is one more gap than cells each way: 9 * 32 +
  // 10 * 2 = 308 wide and 2 * 32 + 3 * 2 = 70 high.
  constexpr int cell = 32, gap = 2;
  ASSERT_EQ(png.width, 9 * cell + 10 * gap);
  ASSERT_EQ(png.height, 2 * cell + 3 * gap);
  ASSERT_EQ(png.depth, 8);
  for (int column = 0; column < 9; ++column) {
    const GradientFunc variants[] = {kGradients[column].plain, kGradients[column].shifted};
    for (int row = 0; row < 2; ++row) {
      // Cells start 34 pixels apart here: column 0 at 2, column 1 at 36. The pixel at left - 1 is
      // therefore always in a gap.
      const int left = gap + column * (cell + gap), top = gap + row * (cell + gap);
      EXPECT_EQ(png.level(left - 1, top), 128u) << "gap left of cell " << column;
      // Every fifth pixel each way is enough to tell the profiles apart and to catch a cell that
      // is shifted or flipped. The pixel is sampled by its place in the cell, as each cell shows
      // the whole unit square.
      for (int j = 0; j < cell; j += 5) {
        for (int i = 0; i < cell; i += 5) {
          const double v = variants[row](sampleX(0, 1, cell, i), sampleY(0, 1, cell, j));
          ASSERT_EQ(png.level(left + i, top + j), expectedLevel(v, 8))
              << "column " << column << " row " << row << " pixel (" << i << ", " << j << ")";
        }
      }
    }
  }
}

TEST_F(Cli, RendersEveryPixelThroughColourStops) {
  struct Picture {
    int width, height, depth;
  };
  struct Bounds {
    double x0, y0, x1, y1;
  };
  // The stops are written as the tool should understand the --colors text, with names turned into
  // channels and missing positions filled in, so the parsing is tested along with the mixing.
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
    std::vector<std::string> args{"render"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"-o", path("colour.png")});
    const Result r = run(args);
    ASSERT_EQ(r.status, 0) << c.options[0] << ": " << r.err;
    const Png png = readPng(path("colour.png"));
    const int width = c.picture.width, height = c.picture.height, depth = c.picture.depth;
    const Bounds& w = c.window;
    ASSERT_EQ(png.width, width);
    ASSERT_EQ(png.height, height);
    ASSERT_EQ(png.depth, depth) << c.options[0];
    ASSERT_EQ(png.colourType, c.colourType) << c.options[0];
    // Whether to expect a fourth level comes from the colour type just asserted. The picture has
    // alpha when some stop is not opaque.
    const bool alpha = c.colourType == PNG_COLOR_TYPE_RGB_ALPHA;
    int wrong = 0;
    for (int j = 0; j < height; ++j) {
      for (int i = 0; i < width; ++i) {
        const double v = c.f(sampleX(w.x0, w.x1, width, i), sampleY(w.y0, w.y1, height, j));
        const std::vector<unsigned> expected = expectedColour(v, c.stops, c.linear, alpha, depth);
        // Comparing whole vectors covers the number of channels as well as their levels.
        if (png.pixel(i, j) != expected && ++wrong <= 5)
          ADD_FAILURE() << c.options[0] << " " << width << "x" << height << " pixel (" << i << ", "
                        << j << "): " << shown(png.pixel(i, j)) << ", expected " << shown(expected)
                        << " for " << v;
      }
    }
    EXPECT_EQ(wrong, 0) << c.options[0] << " " << width << "x" << height;
  }
}

TEST_F(Cli, ColourStopsGiveTheseLevels) {
  // The options hold at least --colors and its value, since the failure text reads options[1].
  // There is one expected pixel for each column.
  struct LevelCase {
    std::vector<std::string> options;
    std::vector<std::vector<unsigned>> pixels;  // the single row
  };
  const LevelCase cases[] = {
      // Colours as CSS writes them; LINEAR 1x1 samples 0.5 between two equal stops.
      {{"--colors", "#f80,#F80"}, {{255, 136, 0}}},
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
    // The size of 1x1 is only a default. Cases that need more pixels add a second --size, so the
    // test relies on the later of two equal options winning.
    std::vector<std::string> args{"render", "LINEAR", "--size", "1x1"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"-o", path("levels.png")});
    const Result r = run(args);
    const std::string what = c.options[1] + (c.options.size() > 2 ? " " + c.options[2] : "");
    ASSERT_EQ(r.status, 0) << what << ": " << r.err;
    const Png png = readPng(path("levels.png"));
    ASSERT_EQ(png.height, 1);
    ASSERT_EQ(png.width, static_cast<int>(c.pixels.size())) << what;
    for (int i = 0; i < png.width; ++i)
      EXPECT_EQ(shown(png.pixel(i, 0)), shown(c.pixels[i])) << what << " pixel " << i;
  }
  // A NaN is taken as 0: CYLINDER(inf) is NaN, and a window this wide samples x = inf.
  const Result r = run({"render", "CYLINDER", "--window", "0,0,1e300,1", "--size", "2x1",
                        "--colors", "lime,red", "-o", path("nan.png")});
  ASSERT_EQ(r.status, 0) << r.err;
  const Png png = readPng(path("nan.png"));
  // Checks the premise in the library itself; if the profile gave a number here, the two colours
  // below would prove nothing about NaN.
  ASSERT_TRUE(std::isnan(CYLINDER(sampleX(0, 1e300, 2, 0), 0.5f)));
  // Lime is the stop at 0, so this shows that NaN was coloured as 0 and not left black or
  // transparent.
  EXPECT_EQ(shown(png.pixel(0, 0)), "(0,255,0)");
  EXPECT_EQ(shown(png.pixel(1, 0)), "(0,255,0)");
}

TEST_F(Cli, TheSheetInColourKeepsItsGreyGround) {
  // The same two stops as the command line below names: transparent is black with alpha 0, and
  // gold is 255, 215, 0.
  const std::vector<Stop> stops = {{0, 0, 0, 0, 0.0}, {255, 215, 0, 255, 1.0}};
  const Result r = run({"sheet", "--cell", "16", "--colors", "transparent,gold", "--interpolate",
                        "linear", "-o", path("sheet.png")});
  ASSERT_EQ(r.status, 0) << r.err;
  const Png png = readPng(path("sheet.png"));
  constexpr int cell = 16, gap = 2;
  ASSERT_EQ(png.width, 9 * cell + 10 * gap);
  ASSERT_EQ(png.height, 2 * cell + 3 * gap);
  ASSERT_EQ(png.depth, 8);
  ASSERT_EQ(png.colourType, PNG_COLOR_TYPE_RGB_ALPHA);
  // The columns are spelled out here instead of taken from kGradients, so a change of order in the
  // registry's list fails this test rather than being followed silently.
  const GradientFunc columns[9][2] = {{LINEAR, LINEARSHIFTED},
                                      {CYLINDER, CYLINDERSHIFTED},
                                      {INVCYLINDER, INVCYLINDERSHIFTED},
                                      {SPHERICAL, SPHERICALSHIFTED},
                                      {HEMISPHERICAL, HEMISPHERICALSHIFTED},
                                      {CURVED, CURVEDSHIFTED},
                                      {INVSPHERICAL, INVSPHERICALSHIFTED},
                                      {INVHEMISPHERICAL, INVHEMISPHERICALSHIFTED},
                                      {INVCURVED, INVCURVEDSHIFTED}};
  for (int column = 0; column < 9; ++column) {
    for (int row = 0; row < 2; ++row) {
      const int left = gap + column * (cell + gap), top = gap + row * (cell + gap);
      // The ground stays opaque mid-grey even though the stops bring an alpha channel and the
      // conversion is in linear light: it is not passed through the stops.
      EXPECT_EQ(shown(png.pixel(left - 1, top)), "(128,128,128,255)") << "gap left of " << column;
      for (int j = 0; j < cell; ++j) {
        for (int i = 0; i < cell; ++i) {
          const double v = columns[column][row](sampleX(0, 1, cell, i), sampleY(0, 1, cell, j));
          ASSERT_EQ(shown(png.pixel(left + i, top + j)),
                    shown(expectedColour(v, stops, true, true, 8)))
              << "column " << column << " row " << row << " pixel (" << i << ", " << j << ")";
        }
      }
    }
  }
}

TEST_F(Cli, PngcheckPassesEveryKindOfOutput) {
#ifndef PNGCHECK
  GTEST_SKIP() << "pngcheck is not installed";
#else
  // The cases cover both depths in grey, RGB and RGBA, the sheet, and two sizes large enough to
  // make the encoder split its work. The check is of the file's structure; pixel values are tested
  // elsewhere.
  const std::vector<std::string> cases[] = {
      {"render", "SPHERICAL", "--size", "65x33"},
      {"render", "SPHERICAL", "--size", "65x33", "--depth", "16"},
      {"render", "CURVED", "--size", "65x33", "--colors", "navy,gold"},
      {"render", "CURVED", "--size", "65x33", "--colors", "navy,gold", "--depth", "16"},
      {"render", "INVCURVED", "--size", "65x33", "--colors", "transparent,#f00c", "--interpolate",
       "linear"},
      {"render", "INVCURVED", "--size", "65x33", "--colors", "transparent,#f00c", "--depth", "16"},
      {"sheet", "--cell", "20", "--colors", "black,tomato,white"},
      {"sheet", "--cell", "20", "--colors", "transparent,tomato"},
      {"render", "SPHERICAL", "--size", "1001x601", "--colors", "navy,gold"},
      {"render", "SPHERICAL", "--size", "32768x3", "--colors", "navy,#ffd70080", "--depth", "16"},
  };
  for (const std::vector<std::string>& c : cases) {
    std::vector<std::string> args = c;
    args.insert(args.end(), {"-o", path("checked.png")});
    std::string what;
    for (const std::string& a : c) what += a + " ";
    ASSERT_EQ(run(args).status, 0) << what;
    // The command goes through a shell without quotes, which works because the scratch path and
    // the file name hold no blanks or special characters. PNGCHECK has to be a string defined by
    // the build.
    const std::string command = std::string(PNGCHECK) + " -q " + path("checked.png");
    EXPECT_EQ(std::system(command.c_str()), 0) << what;
  }
#endif
}

TEST_F(Cli, PrintsHelpAndVersion) {
  for (const char* command : {"list", "eval", "render", "sheet"}) {
    const Result r = run({command, "--help"});
    EXPECT_EQ(r.status, 0);
    // The usage line must name the command itself, so a general help text in its place would fail.
    EXPECT_NE(r.out.find(std::string("usage: ormgradient ") + command), std::string::npos);
  }
  EXPECT_NE(run({"--help"}).out.find("usage: ormgradient COMMAND"), std::string::npos);
  // The version macro must be a string literal, as it is joined to its neighbours at compile time.
  // The output has to match completely, newline included.
  EXPECT_EQ(run({"--version"}).out, "ormgradient " ORMGRADIENT23_VERSION "\n");
}

TEST_F(Cli, ReportsAStandardOutputThatCannotBeWritten) {
  // On Linux every write to /dev/full fails as if the disk were full. Systems without the device
  // skip the test.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::string manyPoints;
  // A thousand points make the tool write many lines, so the failure is tried in a long run as
  // well as in one that prints a single line.
  for (int i = 0; i < 1000; ++i) manyPoints += "0.1 0.2\n";
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"list"}, ""},
      {{"--help"}, ""},
      {{"eval", "LINEAR", "0.5", "0"}, ""},
      {{"eval", "LINEAR"}, manyPoints},
  };
  for (const auto& [args, input] : cases) {
    const Result r = run(args, input, Conditions{"/dev/full"});
    // Failing to write gives status 1, unlike the 2 for wrong usage. The message must be the only
    // one, even when many lines could not be written.
    EXPECT_EQ(r.status, 1) << args[0] << ": " << r.err;
    EXPECT_EQ(r.err, "ormgradient: cannot write standard output\n") << args[0];
  }
}

TEST_F(Cli, AWriteThatFailsAtTheEndLeavesNoFile) {
  // About 2 KB, all of it still in the stream's buffer when the file is closed: only the final
  // flush meets the 1 KiB limit.
  const std::vector<std::string> args{"render", "SPHERICAL", "--size",
                                      "96x96",  "-o",        path("a.png")};
  // A run without the limit comes first, to show that these arguments work and that the file
  // exceeds 1024 bytes. Otherwise the second run might fail for another reason, or never reach the
  // limit.
  ASSERT_EQ(run(args).status, 0);
  ASSERT_GT(fs::file_size(path("a.png")), 1024u);
  // Without this, the file from the first run would be taken for one left by the second.
  fs::remove(path("a.png"));
  // The null path keeps standard output captured, so the limit is the only thing changed.
  const Result r = run(args, "", Conditions{nullptr, 1024});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("ormgradient: cannot write " + path("a.png")), std::string::npos) << r.err;
  // The streamed part is evaluated only when the check fails, so leftovers()[0] is not reached for
  // an empty list.
  EXPECT_TRUE(leftovers().empty()) << "left " << leftovers()[0];
}

// The message is a part that the error text must contain, not all of it. The status is 2 for input
// the tool refuses and 1 when the output file cannot be made or written.
struct BadInput {
  std::vector<std::string> args;
  std::string input;
  int status;
  const char* message;
};

TEST_F(Cli, RejectsBadInputWithAMessageAndNoFile) {
  // Some values are chosen by size. 1e40 is beyond a float. A window from -1e308 to 1e308 has
  // finite ends, but its width of 2e308 overflows a double. A sheet with cells of 4000 would be 9
  // * 4000 + 20 = 36020 wide, more than the 32768 that --size allows.
  const BadInput cases[] = {
      {{"render", "NOPE", "-o", "x.png"},
       "",
       2,
       "unknown gradient 'NOPE'; known gradients: LINEAR, CYLINDER"},
      {{"eval", "linear", "0", "0"}, "", 2, "unknown gradient 'linear'"},
      {{"eval", "", "0", "0"}, "", 2, "unknown gradient ''"},
      {{"eval", "LINEAR", "0"}, "", 2, "both X and Y"},
      {{"eval", "LINEAR", "abc", "0"}, "", 2, "malformed X 'abc'"},
      {{"eval", "LINEAR", "0", "1e40"}, "", 2, "malformed Y '1e40'"},
      {{"eval", "LINEAR", "0", "0.5x"}, "", 2, "malformed Y"},
      {{"eval", "LINEAR"}, "0.1 0.2\n0.3\n", 2, "line 2: expected two numbers"},
      {{"eval", "LINEAR"}, "0.1 0.2 0.3\n", 2, "line 1: expected two numbers"},
      {{"eval", "LINEAR"}, "a,b\n", 2, "line 1:"},
      {{"eval", "LINEAR"}, "1,,2\n", 2, "line 1:"},
      {{"eval", "LINEAR"}, std::string(5000, '1') + " 2\n", 2, "line 1: longer than"},
      {{"render", "LINEAR", "--size", "0x10", "-o", "x.png"}, "", 2, "the width must be"},
      {{"render", "LINEAR", "--size", "10x-5", "-o", "x.png"}, "", 2, "the height must be"},
      {{"render", "LINEAR", "--size", "axb", "-o", "x.png"}, "", 2, "the width must be"},
      {{"render", "LINEAR", "--size", "32769x1", "-o", "x.png"}, "", 2, "from 1 to 32768"},
      {{"render", "LINEAR", "--size", "10", "-o", "x.png"}, "", 2, "WIDTHxHEIGHT"},
      {{"render", "LINEAR", "--window", "0,0,1", "-o", "x.png"}, "", 2, "four finite numbers"},
      {{"render", "LINEAR", "--window", "0,0,1,inf", "-o", "x.png"}, "", 2, "four finite"},
      {{"render", "LINEAR", "--window", "0,nan,1,1", "-o", "x.png"}, "", 2, "four finite"},
      {{"render", "LINEAR", "--window", "0,0,0,1", "-o", "x.png"}, "", 2, "non-zero width"},
      {{"render", "LINEAR", "--window", "0,1,1,1", "-o", "x.png"}, "", 2, "non-zero width"},
      {{"render", "LINEAR", "--window", "-1e308,0,1e308,1", "-o", "x.png"},
       "",
       2,
       "finite, non-zero"},
      {{"render", "LINEAR", "--window", "0,-1e308,1,1e308", "-o", "x.png"},
       "",
       2,
       "finite, non-zero"},
      {{"render", "LINEAR", "--size", "000x10", "-o", "x.png"}, "", 2, "the width must be"},
      {{"render", "LINEAR", "--depth", "12", "-o", "x.png"}, "", 2, "--depth must be 8 or 16"},
      {{"render", "LINEAR"}, "", 2, "no output file"},
      {{"render", "LINEAR", "-o"}, "", 2, "option -o needs a value"},
      {{"render", "LINEAR", "--colour", "red", "-o", "x.png"}, "", 2, "unknown option '--colour'"},
      // Colour stops: the message names the bad item.
      {{"render", "LINEAR", "--colors", "red,bleu", "-o", "x.png"}, "", 2, "unknown colour 'bleu'"},
      {{"render", "LINEAR", "--colors", "@0.5,red", "-o", "x.png"}, "", 2, "unknown colour ''"},
      {{"render", "LINEAR", "--colors", "red,#12345", "-o", "x.png"},
       "",
       2,
       "malformed colour '#12345'"},
      {{"render", "LINEAR", "--colors", "#ff00000,red", "-o", "x.png"}, "", 2, "'#ff00000'"},
      {{"render", "LINEAR", "--colors", "#ggg,red", "-o", "x.png"},
       "",
       2,
       "malformed colour '#ggg'"},
      {{"render", "LINEAR", "--colors", "#,red", "-o", "x.png"}, "", 2, "malformed colour '#'"},
      {{"sheet", "--colors", "red@0.6,blue@0.4", "-o", "x.png"},
       "",
       2,
       "colour stop 'blue@0.4' is placed before 'red@0.6'"},
      {{"render", "LINEAR", "--colors", "red@0.5,lime,blue@0.2", "-o", "x.png"},
       "",
       2,
       "'blue@0.2' is placed before 'red@0.5'"},
      {{"render", "LINEAR", "--colors", "red@1.5,blue", "-o", "x.png"},
       "",
       2,
       "position 1.5 of colour stop 'red@1.5' is outside [0, 1]"},
      {{"render", "LINEAR", "--colors", "red,blue@-0.1", "-o", "x.png"},
       "",
       2,
       "position -0.1 of colour stop 'blue@-0.1' is outside [0, 1]"},
      {{"render", "LINEAR", "--colors", "red,blue@inf", "-o", "x.png"}, "", 2, "outside [0, 1]"},
      {{"render", "LINEAR", "--colors", "red@nan,blue", "-o", "x.png"},
       "",
       2,
       "malformed position 'nan' in colour stop 'red@nan'"},
      {{"render", "LINEAR", "--colors", "red@,blue", "-o", "x.png"},
       "",
       2,
       "malformed position ''"},
      {{"render", "LINEAR", "--colors", "red@0.5x,blue", "-o", "x.png"}, "", 2, "'0.5x'"},
      {{"render", "LINEAR", "--colors", "red", "-o", "x.png"},
       "",
       2,
       "at least two colour stops, got 'red'"},
      {{"sheet", "--colors", "", "-o", "x.png"}, "", 2, "at least two colour stops, got ''"},
      {{"render", "LINEAR", "--colors", "red,,blue", "-o", "x.png"}, "", 2, "an empty colour stop"},
      {{"render", "LINEAR", "--colors", "red,blue", "--interpolate", "gamma", "-o", "x.png"},
       "",
       2,
       "--interpolate: unknown interpolation space 'gamma'"},
      {{"render", "LINEAR", "--interpolate", "linear", "-o", "x.png"},
       "",
       2,
       "--interpolate needs --colors"},
      {{"render", "LINEAR", "-o", "x.png", "--colors"}, "", 2, "option --colors needs a value"},
      {{"sheet", "--cell", "0", "-o", "x.png"}, "", 2, "--cell must be"},
      {{"sheet", "--cell", "4000", "-o", "x.png"}, "", 2, "--cell is too large"},
      {{"frobnicate"}, "", 2, "unknown command 'frobnicate'"},
      {{"list", "extra"}, "", 2, "wrong number of arguments"},
      {{"render", "LINEAR", "-o", "missing-dir/x.png"}, "", 1, "cannot create"},
      {{"render", "LINEAR", "-o", "."}, "", 1, "cannot write"},
  };
  // The child inherits this directory, so the relative x.png of the cases would land in the
  // scratch directory, where leftovers() looks.
  fs::current_path(dir_);
  for (const BadInput& c : cases) {
    const Result r = run(c.args, c.input);
    // This local string hides the function shown() inside the loop. It holds the command line, to
    // tell the cases apart in a failure.
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    EXPECT_EQ(r.status, c.status) << shown << r.err;
    // rfind with position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(r.err.rfind("ormgradient: ", 0), 0u) << shown << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << shown << r.err;
    // Exactly one newline means one line of message, with no usage text or second error after it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << r.err;
    // Checked after each case, so a file left behind is blamed on the case that made it first.
    EXPECT_TRUE(leftovers().empty()) << shown << "left " << leftovers()[0];
  }
}

}  // namespace
