// Where the tool writes: files that pass pngcheck; every kind of path a user gives, a file, a link,
// a device, a FIFO, a socket, standard output; and outputs that cannot be written reported as
// such, leaving nothing behind.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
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
  // The C library buffers standard output in blocks of the device's size. Where the last value
  // is the one that overflows a block, its failed write empties the buffer, and the final flush
  // has nothing left to fail on: only the stream's error flag tells.
  struct stat device;
  ASSERT_EQ(stat("/dev/full", &device), 0);
  const std::string valueLine = run({"eval", "LINEAR", "0.1", "0"}).out;
  ASSERT_EQ(valueLine, "0.10000000149011612\n");
  std::string pointsPastABlock;
  for (std::size_t i = 0; i <= static_cast<std::size_t>(device.st_blksize) / valueLine.size(); ++i)
    pointsPastABlock += "0.1 0\n";
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"list"}, ""},
      {{"--help"}, ""},
      {{"eval", "LINEAR", "0.5", "0"}, ""},
      {{"eval", "LINEAR"}, manyPoints},
      {{"eval", "LINEAR"}, pointsPastABlock},
  };
  for (const auto& [args, input] : cases) {
    const Result r = run(args, input, Conditions{"/dev/full"});
    EXPECT_EQ(r.status, 1) << args[0] << ": " << r.err;
    EXPECT_EQ(r.err, "ormgradient: cannot write standard output\n") << args[0];
  }
}

// A picture for standard output that cannot take it. The small ones are still all in the
// stream's buffer when the tool finishes, so only the last flush meets the full device; the
// large one meets it while the picture is being written.
TEST_F(Cli, ReportsAPictureThatStandardOutputCannotTake) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const std::vector<std::string> cases[] = {
      {"render", "SPHERICAL", "--size", "4x4", "-o", "-"},
      {"render", "SPHERICAL", "--size", "4x4", "--colors", "navy,#ffd70080", "-o", "-"},
      {"sheet", "--cell", "1", "-o", "-"},
      {"render", "SPHERICAL", "--size", "1024x1024", "--depth", "16", "-o", "-"},
  };
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(shown(args));
    const Result r = run(args, "", Conditions{"/dev/full"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "ormgradient: cannot write standard output: No space left on device\n");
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
  EXPECT_EQ(r.err, "ormgradient: cannot write " + path("a.png") + ": File too large\n");
  EXPECT_TRUE(leftovers().empty()) << "left " << leftovers()[0];
}

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

mode_t typeOf(const std::string& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// The picture that each case writes elsewhere, as a plain file holds it. The tool runs in the
// scratch directory, where a relative path it writes by mistake is seen.
class Outputs : public Cli {
 protected:
  void SetUp() override {
    Cli::SetUp();
    fs::current_path(dir_);
  }

  const std::vector<std::string> render_{"render", "CURVED", "--size", "33x17"};

  std::string expected() {
    std::vector<std::string> args = render_;
    args.insert(args.end(), {"-o", path("expected.png")});
    EXPECT_EQ(run(args).status, 0);
    const std::string bytes = contents(path("expected.png"));
    fs::remove(path("expected.png"));
    return bytes;
  }

  Result renderTo(const std::string& output, const Conditions& conditions = {}) {
    std::vector<std::string> args = render_;
    args.insert(args.end(), {"-o", output});
    return run(args, "", conditions);
  }
};

TEST_F(Outputs, AFileIsReplacedWithTheUmasksPermissions) {
  const std::string png = expected();
  std::ofstream(path("old.png")) << "old";
  ASSERT_EQ(chmod(path("old.png").c_str(), 0600), 0);
  for (const mode_t mask : {mode_t{022}, mode_t{002}}) {
    const mode_t previous = umask(mask);
    const Result r = renderTo(path("old.png"));
    const Result created = renderTo(path("new.png"));
    umask(previous);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(created.status, 0) << created.err;
    struct stat status;
    for (const char* name : {"old.png", "new.png"}) {
      ASSERT_EQ(stat(path(name).c_str(), &status), 0) << name;
      EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask)
          << name << " under umask 0" << std::oct << mask;
      EXPECT_EQ(contents(path(name)), png) << name;
    }
    fs::remove(path("new.png"));
  }
}

// Only a name of another image format's files is refused: any other name takes the PNG.
TEST_F(Outputs, ANameOfNoOtherImageFormatIsWritten) {
  const std::string png = expected();
  fs::create_directory(path("shots.jpg"));
  for (const char* name : {"picture", "picture.PNG", "picture.data", "shots.jpg/picture"}) {
    SCOPED_TRACE(name);
    const Result r = renderTo(path(name));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(contents(path(name)), png);
  }
}

TEST_F(Outputs, ALinkIsFollowedToTheFileItNames) {
  const std::string png = expected();
  fs::create_directory(path("pictures"));
  std::ofstream(path("pictures/real.png")) << "old";
  // A link to a file in another folder, one to a link to it, and one to a file not there yet.
  fs::create_symlink("pictures/real.png", path("link.png"));
  fs::create_symlink("link.png", path("chain.png"));
  fs::create_symlink("pictures/new.png", path("dangling.png"));
  for (const char* name : {"link.png", "chain.png", "dangling.png"}) {
    SCOPED_TRACE(name);
    const Result r = renderTo(path(name));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(typeOf(path(name)), S_IFLNK);
    EXPECT_EQ(contents(path(name)), png);
  }
  EXPECT_EQ(typeOf(path("pictures/real.png")), S_IFREG);
  EXPECT_EQ(typeOf(path("pictures/new.png")), S_IFREG);
  EXPECT_EQ(std::distance(fs::directory_iterator(path("pictures")), fs::directory_iterator()), 2)
      << "a temporary file was left";

  fs::create_symlink("loop-b", path("loop-a"));
  fs::create_symlink("loop-a", path("loop-b"));
  const Result loop = renderTo(path("loop-a"));
  EXPECT_EQ(loop.status, 1);
  EXPECT_EQ(loop.err, "ormgradient: cannot write " + path("loop-a") +
                          ": Too many levels of symbolic links\n");
  EXPECT_EQ(typeOf(path("loop-a")), S_IFLNK);

  // The file the link names is there; the file beside it that would replace it cannot be made.
  fs::create_symlink("/proc/version", path("version.png"));
  const Result beside = renderTo(path("version.png"));
  EXPECT_EQ(beside.status, 1);
  EXPECT_EQ(beside.err, "ormgradient: cannot create a temporary file beside /proc/version, where " +
                            path("version.png") + " leads: No such file or directory\n");
}

// A folder on another file system than the scratch directory, removed (and unmounted) with it:
// /dev/shm where that is another file system, or else, with the privilege for it, a tmpfs mounted
// on a folder of the scratch directory in a mount namespace of this process's own.
class AnotherFileSystem {
 public:
  explicit AnotherFileSystem(const fs::path& scratch) {
    struct stat here, shm;
    if (stat(scratch.c_str(), &here) != 0) {
      reason_ = std::strerror(errno);
      return;
    }
    char pattern[] = "/dev/shm/ormgradient-cli-XXXXXX";
    if (stat("/dev/shm", &shm) == 0 && shm.st_dev != here.st_dev && mkdtemp(pattern) != nullptr) {
      folder_ = pattern;
      return;
    }
    const fs::path mountPoint = scratch / "mounted";
    fs::create_directory(mountPoint);
    // The mount stays private: none of it reaches the namespace the test was started in.
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=1m") != 0) {
      reason_ = std::string(
                    "/dev/shm is the scratch directory's file system, and a tmpfs cannot "
                    "be mounted in a namespace of its own: ") +
                std::strerror(errno);
      fs::remove(mountPoint);
      return;
    }
    folder_ = mountPoint;
    mounted_ = true;
  }
  ~AnotherFileSystem() {
    if (folder_.empty()) return;
    std::error_code ignored;
    if (mounted_) {
      umount2(folder_.c_str(), MNT_DETACH);
      fs::remove(folder_, ignored);
    } else {
      fs::remove_all(folder_, ignored);
    }
  }
  AnotherFileSystem(const AnotherFileSystem&) = delete;
  AnotherFileSystem& operator=(const AnotherFileSystem&) = delete;

  // Empty, with the reason, where neither can be had.
  const fs::path& folder() const { return folder_; }
  const std::string& reason() const { return reason_; }

 private:
  fs::path folder_;
  std::string reason_;
  bool mounted_ = false;
};

// A link to a file on another file system: the temporary file is made beside that file, so that
// the rename which puts it in place stays within one file system.
TEST_F(Outputs, ALinkToAnotherFileSystemIsFollowedThere) {
  const std::string png = expected();
  const AnotherFileSystem other(dir_);
  if (other.folder().empty()) GTEST_SKIP() << other.reason();
  std::ofstream(other.folder() / "real.png") << "old";
  fs::create_symlink(other.folder() / "real.png", path("link.png"));
  fs::create_symlink(other.folder() / "new.png", path("dangling.png"));
  for (const char* name : {"link.png", "dangling.png"}) {
    SCOPED_TRACE(name);
    const Result r = renderTo(path(name));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(typeOf(path(name)), S_IFLNK);
    EXPECT_EQ(contents(path(name)), png);
  }
  EXPECT_EQ(typeOf((other.folder() / "real.png").string()), S_IFREG);
  EXPECT_EQ(typeOf((other.folder() / "new.png").string()), S_IFREG);
  EXPECT_EQ(std::distance(fs::directory_iterator(other.folder()), fs::directory_iterator()), 2)
      << "a temporary file was left";
}

// A device of the test's own making, with the numbers of /dev/null or /dev/full: the tool writes
// to it in place, and it stays the device it was.
TEST_F(Outputs, ADeviceIsWrittenInPlace) {
  if (mknod(path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
      mknod(path("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
    GTEST_SKIP() << "cannot make a device here: " << std::strerror(errno);
  const Result r = renderTo(path("null"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(typeOf(path("null")), S_IFCHR);
  const Result full = renderTo(path("full"));
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "ormgradient: cannot write " + path("full") + ": No space left on device\n");
  EXPECT_EQ(typeOf(path("full")), S_IFCHR);
  EXPECT_EQ(leftovers().size(), 2u);
}

TEST_F(Outputs, AFifoGivesItsReaderThePicture) {
  const std::string png = expected();
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0) << std::strerror(errno);
  // A second name for the FIFO, by which the test reaches it whatever the tool did to the first.
  ASSERT_EQ(link(path("fifo").c_str(), path("fifo-again").c_str()), 0);
  std::string received;
  std::thread reader([&] { received = contents(path("fifo-again")); });
  const Result r = renderTo(path("fifo"));
  // Should the tool never have opened the FIFO, a writer that writes nothing ends the read.
  const int release = open(path("fifo-again").c_str(), O_WRONLY | O_NONBLOCK);
  if (release >= 0) close(release);
  reader.join();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(received, png);
  EXPECT_EQ(typeOf(path("fifo")), S_IFIFO);
}

TEST_F(Outputs, ASocketIsRefusedAndLeftAsItIs) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = path("socket");
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const Result r = renderTo(socketPath);
  close(fd);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ormgradient: cannot write " + socketPath + ": it is a socket\n");
  EXPECT_EQ(typeOf(socketPath), S_IFSOCK);
}

TEST_F(Outputs, ADashIsStandardOutput) {
  const std::string png = expected();
  const Result r = renderTo("-");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, png);
  const Result sheet = run({"sheet", "--cell", "8", "-o", "-"});
  EXPECT_EQ(sheet.status, 0) << sheet.err;
  EXPECT_EQ(sheet.out.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_TRUE(leftovers().empty()) << "left " << leftovers()[0];
}

TEST_F(Outputs, ADashIsRefusedOnATerminal) {
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0) << std::strerror(errno);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  const std::string screen = ptsname(terminal);
  const Result r = renderTo("-", Conditions{screen.c_str()});
  close(terminal);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "ormgradient: standard output is a terminal: redirect it, or give -o FILE.png\n");
}

}  // namespace
}  // namespace cli
