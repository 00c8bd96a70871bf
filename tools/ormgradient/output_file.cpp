#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "errors.h"

namespace ormgradient {
namespace {

// As the kernel follows links, at most this many in a row.
constexpr int kMaxLinks = 40;

// The path that the links from path lead to: a file, something else, or nothing yet. Sets errno
// and returns false where the chain cannot be followed.
bool followLinks(std::string& path) {
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) return errno == ENOENT;
    if (!S_ISLNK(status.st_mode)) return true;
    std::string target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 4095) + 1,
                       '\0');
    const ssize_t length = readlink(path.c_str(), &target[0], target.size());
    if (length < 0) return false;
    if (static_cast<std::size_t>(length) >= target.size()) {
      errno = ENAMETOOLONG;
      return false;
    }
    target.resize(static_cast<std::size_t>(length));
    // A relative link is relative to the folder it is in.
    const std::string::size_type slash = path.rfind('/');
    path = target[0] == '/' || slash == std::string::npos ? target
                                                          : path.substr(0, slash + 1) + target;
  }
  errno = ELOOP;
  return false;
}

// Applies the process's umask, as a plain fopen would; mkstemp creates files as 0600.
void setDefaultPermissions(int fd) {
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
}

}  // namespace

OutputFile::OutputFile(const std::string& path)
    : path_(path == "-" ? "standard output" : path), destination_(path) {
  if (path == "-") {
    if (isatty(STDOUT_FILENO))
      throw UsageError{"standard output is a terminal: redirect it, or give -o FILE.png"};
    kind_ = Kind::standardOutput;
    stream_ = stdout;
    return;
  }
  errno = 0;
  if (!followLinks(destination_)) fail("cannot write");
  struct stat status;
  if (stat(destination_.c_str(), &status) != 0) {
    if (errno != ENOENT) fail("cannot write");
    openReplacement();
  } else if (S_ISREG(status.st_mode)) {
    openReplacement();
  } else if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) || S_ISFIFO(status.st_mode)) {
    openInPlace();
  } else {
    errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    if (S_ISSOCK(status.st_mode)) throw OutputError{"cannot write " + path_ + ": it is a socket"};
    fail("cannot write");
  }
}

void OutputFile::openReplacement() {
  kind_ = Kind::replacedFile;
  temporaryPath_ = destination_ + ".tmp.XXXXXX";
  const int fd = mkstemp(&temporaryPath_[0]);
  if (fd < 0) {
    temporaryPath_.clear();
    // The file may well be there: what could not be made is the one that is to replace it.
    const std::string where =
        destination_ == path_ ? path_ : destination_ + ", where " + path_ + " leads";
    throw OutputError{"cannot create a temporary file beside " + where + ": " +
                      std::strerror(errno)};
  }
  setDefaultPermissions(fd);
  stream_ = fdopen(fd, "wb");
  if (stream_ == nullptr) {
    close(fd);
    discard();
    fail("cannot open");
  }
}

// A device or a FIFO takes the bytes as they come; a FIFO's open waits for its reader.
void OutputFile::openInPlace() {
  kind_ = Kind::writtenInPlace;
  const int fd = open(destination_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) fail("cannot open");
  stream_ = fdopen(fd, "wb");
  if (stream_ == nullptr) {
    close(fd);
    fail("cannot open");
  }
}

void OutputFile::commit() {
  if (kind_ == Kind::standardOutput) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) fail("cannot write");
    committed_ = true;
    return;
  }
  // Only a file has its data to make durable before it takes the name.
  const bool flushed =
      std::fflush(stream_) == 0 && (kind_ != Kind::replacedFile || fsync(fileno(stream_)) == 0);
  const int flushError = errno;
  const bool closed = std::fclose(stream_) == 0;
  stream_ = nullptr;
  if (!flushed) errno = flushError;
  if (!flushed || !closed) fail("cannot write");
  if (kind_ == Kind::replacedFile && std::rename(temporaryPath_.c_str(), destination_.c_str()) != 0)
    fail("cannot write");
  committed_ = true;
}

OutputFile::~OutputFile() {
  discard();
}

void OutputFile::discard() noexcept {
  if (stream_ != nullptr && kind_ != Kind::standardOutput) std::fclose(stream_);
  stream_ = nullptr;
  if (!committed_ && !temporaryPath_.empty()) std::remove(temporaryPath_.c_str());
  temporaryPath_.clear();
}

void OutputFile::fail(const char* what) const {
  throw OutputError{std::string(what) + " " + path_ + ": " +
                    (errno != 0 ? std::strerror(errno) : "write failed")};
}

}  // namespace ormgradient
