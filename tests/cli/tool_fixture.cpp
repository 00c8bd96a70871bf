/*
 * Runs the command-line tool as a child process in a scratch directory and checks what it leaves
 * there. Every run goes through one fork-and-exec method that returns the exit status and captured
 * streams; the picture helper adds an output path to it and decodes the result with libpng. Tests
 * then compare the decoded samples with levels worked out here from the sampling and rounding
 * rules. An empty picture stands for one that could not be read, so its shape has to be checked
 * before its pixels.
 */
#include "tool_fixture.h"

#include <fcntl.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "bit_patterns.h"

namespace cli {
namespace {

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// libpng reports a damaged file by longjmp; nothing of this frame changes after setjmp, so
// nothing is lost when it does.
bool readPngFile(std::FILE* f, Png& result) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, f);
  // The identity transform keeps samples as the file stores them: sample() relies on 16-bit ones
  // still being two bytes, high byte first.
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  result.width = static_cast<int>(png_get_image_width(png, info));
  result.height = static_cast<int>(png_get_image_height(png, info));
  result.depth = png_get_bit_depth(png, info);
  result.colourType = png_get_color_type(png, info);
  png_bytepp rows = png_get_rows(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  // The rows are copied because libpng frees its own with the read struct.
  for (int j = 0; j < result.height; ++j) result.rows.emplace_back(rows[j], rows[j] + rowBytes);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

int Png::channels() const {
  switch (colourType) {
    case PNG_COLOR_TYPE_RGB_ALPHA:
      return 4;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    default:
      return 1;
  }
}

unsigned Png::sample(int column, int row, int c) const {
  const std::vector<unsigned char>& r = rows[row];
  // In a 16-bit RGBA picture, column 3 and channel 1 give sample 13, held in bytes 26 and 27.
  const std::size_t at = static_cast<std::size_t>(column) * channels() + c;
  return depth == 16 ? r[2 * at] << 8 | r[2 * at + 1] : r[at];
}

std::vector<unsigned> Png::pixel(int column, int row) const {
  std::vector<unsigned> samples;
  for (int c = 0; c < channels(); ++c) samples.push_back(sample(column, row, c));
  return samples;
}

Png readPng(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return Png{};
  Png result;
  const bool read = readPngFile(f, result);
  std::fclose(f);
  return read ? result : Png{};
}

void Cli::SetUp() {
  char pattern[] = "/tmp/ormgradient-cli-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dir_ = pattern;
}

void Cli::TearDown() {
  fs::remove_all(dir_);
}

Result Cli::run(const std::vector<std::string>& args, const std::string& input,
                const Conditions& conditions) {
  const fs::path in = dir_ / ".stdin", out = dir_ / ".stdout", err = dir_ / ".stderr";
  // The temporary stream closes at the end of this statement, so the input is complete before the
  // fork.
  std::ofstream(in, std::ios::binary) << input;
  // With another path given, .stdout is never made, and readFile() returns an empty string for it.
  const char* outPath = conditions.stdoutPath != nullptr ? conditions.stdoutPath : out.c_str();
  std::vector<std::string> argvStrings{ORMGRADIENT_TOOL_EMULATOR ORMGRADIENT_TOOL};
  argvStrings.insert(argvStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into argvStrings, which must not change from here on.
  for (std::string& a : argvStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return {-1, "", "fork failed"};
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    const int fds[] = {open(in.c_str(), O_RDONLY | O_CLOEXEC),
                       open(outPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600),
                       open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)};
    // The descriptors dup2 makes lack the close-on-exec flag, so they stay open in the tool while
    // the originals close.
    for (int target = 0; target < 3; ++target)
      if (fds[target] < 0 || dup2(fds[target], target) < 0) _exit(127);
    // With SIGXFSZ ignored, which exec preserves, a write past the limit fails with an error
    // instead of killing the tool.
    if (conditions.fileSize != RLIM_INFINITY) {
      const rlimit limit{conditions.fileSize, conditions.fileSize};
      if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &limit) != 0)
        _exit(127);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  // Death by a signal becomes 128 plus its number, 139 for signal 11, so it cannot pass for
  // success.
  Result r{WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus), readFile(out),
           readFile(err)};
  // Removed so that leftovers() does not report them.
  fs::remove(in);
  fs::remove(out);
  fs::remove(err);
  return r;
}

Png Cli::runToPng(const std::vector<std::string>& args) {
  const std::string file = path("picture.png");
  std::vector<std::string> withOutput = args;
  withOutput.insert(withOutput.end(), {"-o", file});
  const Result r = run(withOutput);
  EXPECT_EQ(r.status, 0) << shown(args) << ": " << r.err;
  if (r.status != 0) return Png{};
  Png png = readPng(file);
  EXPECT_NE(png.width, 0) << shown(args) << ": the PNG cannot be read";
  fs::remove(file);
  return png;
}

std::vector<std::string> Cli::leftovers() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
  return names;
}

std::string shown(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
  return text;
}

std::string shown(const std::vector<unsigned>& samples) {
  std::string text;
  for (unsigned s : samples) text += (text.empty() ? "" : ",") + std::to_string(s);
  return "(" + text + ")";
}

bool hasShape(const Png& png, int width, int height, int depth, int colourType) {
  EXPECT_EQ(png.width, width);
  EXPECT_EQ(png.height, height);
  EXPECT_EQ(png.depth, depth);
  EXPECT_EQ(png.colourType, colourType);
  return png.width == width && png.height == height && png.depth == depth &&
         png.colourType == colourType;
}

int countWrongPixels(const Png& png, const std::function<std::vector<unsigned>(int, int)>& expected,
                     const std::function<double(int, int)>& value) {
  int wrong = 0;
  for (int j = 0; j < png.height; ++j) {
    for (int i = 0; i < png.width; ++i) {
      const std::vector<unsigned> want = expected(i, j);
      // Only the first five wrong pixels are described, but all are counted: seven give five
      // failures and a return of 7.
      if (png.pixel(i, j) != want && ++wrong <= 5)
        ADD_FAILURE() << "pixel (" << i << ", " << j << "): " << shown(png.pixel(i, j))
                      << ", expected " << shown(want) << " for " << hex(value(i, j));
    }
  }
  return wrong;
}

unsigned expectedLevel(double v, int depth) {
  // NaN would pass through both comparisons of the clamp unchanged, so it is handled first.
  if (std::isnan(v)) return 0;
  const double clamped = v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
  // At depth 8, 0.25 gives 63.75 and so level 64.
  return static_cast<unsigned>(std::lround(clamped * ((1 << depth) - 1)));
}

float sampleX(double x0, double x1, int width, int i) {
  // Samples lie at pixel centres: 0 to 1 over four pixels gives 0.125, 0.375, 0.625 and 0.875.
  // Narrowing to float comes last.
  return static_cast<float>(x0 + (i + 0.5) * (x1 - x0) / width);
}

float sampleY(double y0, double y1, int height, int j) {
  // Counts down from y1, because row 0 is the top: of four rows over 0 to 1, it samples 0.875.
  return static_cast<float>(y1 - (j + 0.5) * (y1 - y0) / height);
}

double parsed(const std::string& line) {
  return std::strtod(line.c_str(), nullptr);
}

}  // namespace cli
