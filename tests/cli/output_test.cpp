// Where the tool writes: files that pass pngcheck, and outputs that cannot be written reported
// as such, leaving nothing behind.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tool_fixture.h"

namespace cli {
namespace {

TEST_F(Cli, PngcheckPassesEveryKindOfOutput) {
#ifndef PNGCHECK
  GTEST_SKIP() << "pngcheck is not installed";
#else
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
    SCOPED_TRACE(shown(c));
    std::vector<std::string> args = c;
    args.insert(args.end(), {"-o", path("checked.png")});
    const Result r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    if (r.status != 0) continue;
    const std::string command = std::string(PNGCHECK) + " -q " + path("checked.png");
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
#endif
}

TEST_F(Cli, ReportsAStandardOutputThatCannotBeWritten) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::string manyPoints;
  for (int i = 0; i < 1000; ++i) manyPoints += "0.1 0.2\n";
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"list"}, ""},
      {{"--help"}, ""},
      {{"eval", "LINEAR", "0.5", "0"}, ""},
      {{"eval", "LINEAR"}, manyPoints},
  };
  for (const auto& [args, input] : cases) {
    const Result r = run(args, input, Conditions{"/dev/full"});
    EXPECT_EQ(r.status, 1) << args[0] << ": " << r.err;
    EXPECT_EQ(r.err, "ormgradient: cannot write standard output\n") << args[0];
  }
}

TEST_F(Cli, AWriteThatFailsAtTheEndLeavesNoFile) {
  // About 2 KB, all of it still in the stream's buffer when the file is closed: only the final
  // flush meets the 1 KiB limit.
  const std::vector<std::string> args{"render", "SPHERICAL", "--size",
                                      "96x96",  "-o",        path("a.png")};
  ASSERT_EQ(run(args).status, 0);
  ASSERT_GT(fs::file_size(path("a.png")), 1024u);
  fs::remove(path("a.png"));
  const Result r = run(args, "", Conditions{nullptr, 1024});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("ormgradient: cannot write " + path("a.png")), std::string::npos) << r.err;
  EXPECT_TRUE(leftovers().empty()) << "left " << leftovers()[0];
}

}  // namespace
}  // namespace cli
