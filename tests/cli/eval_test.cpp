// The tool's text commands: list, eval (one point, or a stream of them), help and version.
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "bit_patterns.h"
#include "tool_fixture.h"

namespace cli {
namespace {

TEST_F(Cli, ListsTheNineGradientsInLookupOrder) {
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
  EXPECT_FALSE(lines >> extra);
}

struct EvalCase {
  const char* name;
  bool shifted;
  const char* x;
  const char* y;
  GradientFunc f;
  float fx, fy;
};

TEST_F(Cli, EvalPrintsTheLibrarysValueExactly) {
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
      // Too small for a float: the nearest float, a subnormal or zero, as for any other number.
      {"LINEAR", false, "1e-50", "0", LINEAR, 0.0f, 0.0f},
      {"LINEAR", false, "-1e-42", "1e-50", LINEAR, -1e-42f, 0.0f},
  };
  for (const EvalCase& c : cases) {
    std::vector<std::string> args{"eval", c.name, c.x, c.y};
    if (c.shifted) args.insert(args.begin() + 2, "--shifted");
    const Result r = run(args);
    EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
    if (r.status != 0) continue;
    const double expected = c.f(c.fx, c.fy);
    EXPECT_TRUE(sameBits(parsed(r.out), expected))
        << c.name << " " << c.x << " " << c.y << ": printed " << r.out << " expected " << expected;
  }
}

TEST_F(Cli, EvalReadsOnePointALineFromStandardInput) {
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
  EXPECT_FALSE(std::getline(lines, line));
}

TEST_F(Cli, EvalPrintsExactlyTheseLines) {
  // Both NaNs must reach the tool for the spelling to be tested: strtof keeps the sign.
  ASSERT_TRUE(std::signbit(LINEAR(std::strtof("-nan", nullptr), 0.0f)));
  ASSERT_FALSE(std::signbit(LINEAR(std::strtof("nan", nullptr), 0.0f)));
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
    EXPECT_EQ(r.out, c.out) << c.args[1] << " " << (c.args.size() > 2 ? c.args[2] : c.input);
  }
}

TEST_F(Cli, PrintsHelpAndVersion) {
  for (const char* command : {"list", "eval", "render", "sheet"}) {
    const Result r = run({command, "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(std::string("usage: ormgradient ") + command), std::string::npos);
    // help COMMAND says the same.
    const Result help = run({"help", command});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.out, r.out) << "help " << command;
  }
  EXPECT_NE(run({"--help"}).out.find("usage: ormgradient COMMAND"), std::string::npos);
  for (const std::vector<std::string>& general :
       {std::vector<std::string>{"help"}, {"-h"}, {"help", "--help"}}) {
    const Result r = run(general);
    EXPECT_EQ(r.status, 0) << shown(general);
    EXPECT_EQ(r.out, run({"--help"}).out) << shown(general);
  }
  EXPECT_EQ(run({"--version"}).out, "ormgradient " ORMGRADIENT23_VERSION "\n");
}

}  // namespace
}  // namespace cli
