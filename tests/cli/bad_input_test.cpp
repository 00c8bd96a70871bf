// Bad input of every kind: one line on standard error that names the item, the exit status that
// says which kind, and no file.
#include <algorithm>
#include <string>
#include <vector>

#include "tool_fixture.h"

namespace cli {
namespace {

// One row of the table: a command line, the text it reads, and what the failure must look like.
// The rows fill it by position, so a field added or moved in the middle changes the meaning of
// every row.
struct BadInput {
  // The words after the program's name, the command first. Each element is one whole argument and
  // no shell splits it, so an empty name "" and a value with a space such as "red, hsl(" can be
  // written as they are.
  std::vector<std::string> args;
  std::string input;
  // The rows expect 2 where the arguments or the input text are refused, and 1 where the request
  // is well formed but the output file cannot be created or written.
  int status;
  const char* message;
};

// Every row goes through the same five checks. They are EXPECT and not ASSERT, so a row that fails
// does not hide the results of those after it.
TEST_F(Cli, RejectsBadInputWithAMessageAndNoFile) {
  // Some rows are bad only through a derived value. In the window "-1e308,0,1e308,1" each number
  // is a finite double, but the width is 2e308, beyond the largest double of about 1.8e308, so it
  // becomes infinite. The sheet's gap is cut to whole pixels: for a cell of 3519 it is 3519 / 32 =
  // 109, giving 9 * 3519 + 10 * 109 = 32761, and for 3520 it is 110, giving 31680 + 1100 = 32780.
  const BadInput cases[] = {
      {{"render", "NOPE", "-o", "x.png"},
       "",
       2,
       "unknown gradient 'NOPE'; known gradients: LINEAR, CYLINDER"},
      {{"eval", "linear", "0", "0"}, "", 2, "unknown gradient 'linear'"},
      {{"eval", "", "0", "0"}, "", 2, "unknown gradient ''"},
      {{"eval", "LINEAR", "0"}, "", 2, "both X and Y"},
      {{"eval", "LINEAR", "abc", "0"}, "", 2, "malformed X 'abc'"},
      // A well-formed number beyond the float range is no infinity, and not malformed either;
      // with a minus sign it is still a coordinate, not an option.
      {{"eval", "LINEAR", "0", "1e40"},
       "",
       2,
       "Y '1e40' is beyond the float range, whose largest finite value is 3.40282347e+38"},
      {{"eval", "SPHERICAL", "-1e40", "0"}, "", 2, "X '-1e40' is beyond the float range"},
      {{"eval", "SPHERICAL", "0x1p128", "0"}, "", 2, "X '0x1p128' is beyond the float range"},
      {{"eval", "LINEAR"}, "0 0\n0.5,-1e39\n", 2, "line 2: Y '-1e39' is beyond the float range"},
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
      // A name of another image format's files, in any case, where a PNG would be written.
      {{"render", "LINEAR", "-o", "out.jpg"},
       "",
       2,
       "the output file 'out.jpg' names another image format (.jpg): render writes PNG "
       "only; give a name ending in .png"},
      {{"render", "LINEAR", "--output=pictures.d/Out.JPEG"}, "", 2, "(.JPEG): render writes PNG"},
      {{"sheet", "-o", "sheet.webp"}, "", 2, "(.webp): sheet writes PNG"},
      {{"sheet", "-o", "sheet.png.tiff"}, "", 2, "(.tiff): sheet writes PNG"},
      {{"render", "SPHERICAL", "--colors", "red,blue", "-o", "x.svg"}, "", 2, "writes PNG only"},
      {{"svg", "SPHERICAL", "-o", "x.png"},
       "",
       2,
       "the output file 'x.png' names another image format (.png): svg writes SVG only; give a "
       "name ending in .svg"},
      // An option where a value should be is the value left out.
      {{"render", "LINEAR", "--colors", "-o", "o.png"}, "", 2, "option --colors needs a value"},
      {{"render", "LINEAR", "--size", "--depth=16", "-o", "o.png"},
       "",
       2,
       "option --size needs a value"},
      {{"render", "LINEAR", "-o", "--help"}, "", 2, "option -o needs a value"},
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
      // A bad colour or space: the stop named, and the form that was expected.
      {{"render", "LINEAR", "--colors", "red,rgb(1,2,3", "-o", "x.png"},
       "",
       2,
       "colour stop 2: 'rgb(1,2,3': rgb() is not closed"},
      {{"render", "LINEAR", "--colors", "red, hsl(", "-o", "x.png"},
       "",
       2,
       "colour stop 2: 'hsl(': hsl() is empty: it needs a hue"},
      {{"render", "LINEAR", "--colors", "color(foo 1 2 3),red", "-o", "x.png"},
       "",
       2,
       "colour stop 1: 'color(foo 1 2 3)': unknown colour space 'foo'"},
      {{"render", "LINEAR", "--colors", "red,lab(50 0)", "-o", "x.png"},
       "",
       2,
       "colour stop 2: 'lab(50 0)': lab() has no b"},
      {{"render", "LINEAR", "--colors", "red,blue", "--interpolate", "oklab longer hue", "-o",
        "x.png"},
       "",
       2,
       "--interpolate: a hue method needs a space with a hue"},
      {{"render", "LINEAR", "--colors", "red,blue", "--interpolate", "hsv", "-o", "x.png"},
       "",
       2,
       "--interpolate: unknown interpolation space 'hsv'"},
      {{"render", "LINEAR", "--interpolate", "linear", "-o", "x.png"},
       "",
       2,
       "--interpolate needs --colors"},
      {{"render", "LINEAR", "-o", "x.png", "--colors"}, "", 2, "option --colors needs a value"},
      {{"sheet", "--cell", "0", "-o", "x.png"}, "", 2, "--cell must be"},
      {{"sheet", "--cell", "4000", "-o", "x.png"}, "", 2, "--cell is too large"},
      // The limit the sheet's width sets: 9 cells and 10 gaps of cell / 32 pixels in 32768, so
      // 3519 (32761 wide) and not 3520 (32780). Every message states it.
      {{"sheet", "--cell", "3520", "-o", "x.png"},
       "",
       2,
       "--cell is too large: at most 3519, for a sheet at most 32768 pixels wide, got '3520'"},
      {{"sheet", "--cell", "40000", "-o", "x.png"}, "", 2, "--cell is too large: at most 3519"},
      {{"sheet", "--cell", "0000000000004000", "-o", "x.png"}, "", 2, "at most 3519"},
      {{"sheet", "--cell", "-5", "-o", "x.png"},
       "",
       2,
       "--cell must be a whole number from 1 to 3519, got '-5'"},
      {{"sheet", "--cell=12.5", "-o", "x.png"}, "", 2, "from 1 to 3519, got '12.5'"},
      {{"frobnicate"}, "", 2, "unknown command 'frobnicate'"},
      {{"help", "frobnicate"}, "", 2, "unknown command 'frobnicate'"},
      {{"help", "render", "sheet"}, "", 2, "help takes one command"},
      {{"list", "extra"}, "", 2, "wrong number of arguments"},
      {{"render", "LINEAR", "-o", "missing-dir/x.png"}, "", 1, "cannot create"},
      // A file that is there, in a folder where no file can be made: the temporary file fails.
      {{"render", "LINEAR", "-o", "/proc/version"},
       "",
       1,
       "cannot create a temporary file beside /proc/version: No such file or directory"},
      {{"render", "LINEAR", "-o", "."}, "", 1, "cannot write"},
  };
  // The rows name their outputs by relative paths, x.png, missing-dir/x.png and ".", so the
  // working directory must be the fixture's before the first run. Otherwise a file written by
  // mistake would land wherever the test was started. The absolute /proc/version is not affected,
  // and its expected message depends on Linux's /proc.
  fs::current_path(dir_);
  for (const BadInput& c : cases) {
    // Adds the command line to any failure in this pass of the loop. The checks below print only
    // what the tool wrote, which would not tell which row failed.
    SCOPED_TRACE(shown(c.args));
    // The tool runs once for each row, and the checks on status and text all read this one result.
    const Result r = run(c.args, c.input);
    EXPECT_EQ(r.status, c.status) << r.err;
    // With a start position of 0, rfind can match only at the very beginning, so this asks whether
    // the text starts with the prefix. Empty output gives npos and fails too.
    EXPECT_EQ(r.err.rfind("ormgradient: ", 0), 0u) << r.err;
    // The search covers the whole text, so a fragment may follow the prefix at any distance.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // Counting newlines catches both a message without its line end (0) and one followed by usage
    // text or a second message (2 or more).
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // Checked after each row and not once at the end, so that a stray file is reported with the
    // command that left it. The streamed part is evaluated only when the check fails, so the index
    // 0 is never applied to an empty list.
    EXPECT_TRUE(leftovers().empty()) << "left " << leftovers()[0];
  }
}

}  // namespace
}  // namespace cli
