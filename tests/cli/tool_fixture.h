// The ormgradient tool run from an installed tree as a user would run it, and what the tests read
// back from it: its output, its pictures, and the values they must hold, computed independently of
// the tool.
#ifndef ORMGRADIENT23_TESTS_CLI_TOOL_FIXTURE_H
#define ORMGRADIENT23_TESTS_CLI_TOOL_FIXTURE_H

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gradient_list.h"
#include "gradient_profiles.h"

namespace cli {

namespace fs = std::filesystem;

struct Result {
  int status;
  std::string out;
  std::string err;
};

// Where the tool's standard output goes instead of being captured, and the most it may write
// to any file; past that limit a write fails (SIGXFSZ is ignored) rather than killing it.
struct Conditions {
  const char* stdoutPath = nullptr;
  rlim_t fileSize = RLIM_INFINITY;
};

// A PNG as the tool wrote it: its header's fields and its rows as stored.
struct Png {
  int width = 0, height = 0, depth = 0, colourType = -1;
  std::vector<std::vector<unsigned char>> rows;

  int channels() const;
  // Channel c of a pixel: grey, or red, green, blue, then alpha (a GIMP export may have grey
  // and alpha).
  unsigned sample(int column, int row, int c) const;
  unsigned level(int column, int row) const { return sample(column, row, 0); }
  std::vector<unsigned> pixel(int column, int row) const;
};

// The file's picture, or one of width 0 when it cannot be read.
Png readPng(const std::string& path);

// A scratch directory per test, removed afterwards.
class Cli : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  Result run(const std::vector<std::string>& args, const std::string& input = "",
             const Conditions& conditions = {});

  // Runs the tool with args and -o FILE, expecting it to succeed, and reads back the PNG: one of
  // width 0, the failure recorded, when the tool failed.
  Png runToPng(const std::vector<std::string>& args);

  // Every file the tool left in the scratch directory.
  std::vector<std::string> leftovers() const;

  std::string path(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

// The arguments as one would type them, to name a case.
std::string shown(const std::vector<std::string>& args);
// Levels as (a,b,c).
std::string shown(const std::vector<unsigned>& samples);

// True when the picture has this size, depth and colour type; records each difference.
bool hasShape(const Png& png, int width, int height, int depth, int colourType);

// Holds every pixel of the picture to expected(column, row), and records the first five that
// differ, with the value they show, value(column, row). Returns how many differ.
int countWrongPixels(const Png& png, const std::function<std::vector<unsigned>(int, int)>& expected,
                     const std::function<double(int, int)>& value);

// The grey level of a value, written independently of the tool: lround rounds halves away from
// zero, which for the non-negative clamped value is upwards.
unsigned expectedLevel(double v, int depth);

// Where pixel (i, j) samples the plane, as the manual page states it.
float sampleX(double x0, double x1, int width, int i);
float sampleY(double y0, double y1, int height, int j);

// A printed value, read back.
double parsed(const std::string& line);

// The gradients in lookup order, each with its plain and shifted profile.
struct Gradient {
  const char* name;
  GradientFunc plain;
  GradientFunc shifted;
};

#define ORMGRADIENT23_GRADIENT(NAME, KIND, INVERTED) {#NAME, NAME, NAME##SHIFTED},
inline const Gradient kGradients[] = {ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_GRADIENT)};
#undef ORMGRADIENT23_GRADIENT

}  // namespace cli

#endif
