#include "png_file.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ormgradient {
namespace {

// zlib dominates a render's time. Measured on 4096 x 4096 HEMISPHERICAL (docs/performance.md),
// level 3 with the Up filter (each row predicted from the one above, which suits smooth
// gradients) takes 0.19 s at depth 8 and 0.85 s at depth 16, against 0.43 s and 2.07 s for
// level 6 with Up and Paeth, for files 1.8 and 1.1 times the size (0.77 and 4.1 MB).
constexpr int kCompressionLevel = 3;
constexpr int kFilters = PNG_FILTER_UP;

png_structp asPng(void* p) {
  return static_cast<png_structp>(p);
}
png_infop asInfo(void* p) {
  return static_cast<png_infop>(p);
}

// Applies the process's umask, as a plain fopen would; mkstemp creates files as 0600.
void setDefaultPermissions(int fd) {
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
}

// libpng reports through these; the caller's message says what failed, so they stay silent.
void onError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

}  // namespace

PngFile::PngFile(const std::string& path, int width, int height, int depth, int channels)
    : path_(path) {
  try {
    open(width, height, depth, channels);
  } catch (...) {
    discard();
    throw;
  }
}

void PngFile::open(int width, int height, int depth, int channels) {
  temporaryPath_ = path_ + ".tmp.XXXXXX";
  const int fd = mkstemp(&temporaryPath_[0]);
  if (fd < 0) {
    temporaryPath_.clear();
    fail("cannot create");
  }
  setDefaultPermissions(fd);
  file_ = fdopen(fd, "wb");
  if (file_ == nullptr) {
    close(fd);
    fail("cannot open");
  }
  png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
  if (png_ != nullptr) info_ = png_create_info_struct(asPng(png_));
  if (info_ == nullptr) fail("out of memory for");
  if (setjmp(png_jmpbuf(asPng(png_)))) fail("cannot write");
  png_init_io(asPng(png_), file_);
  png_set_compression_level(asPng(png_), kCompressionLevel);
  png_set_filter(asPng(png_), PNG_FILTER_TYPE_BASE, kFilters);
  png_set_IHDR(asPng(png_), asInfo(info_), static_cast<png_uint_32>(width),
               static_cast<png_uint_32>(height), depth,
               channels == 4   ? PNG_COLOR_TYPE_RGB_ALPHA
               : channels == 3 ? PNG_COLOR_TYPE_RGB
                               : PNG_COLOR_TYPE_GRAY,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(asPng(png_), asInfo(info_));
}

void PngFile::writeRows(const unsigned char* rows, std::size_t stride, int count) {
  if (setjmp(png_jmpbuf(asPng(png_)))) fail("cannot write");
  for (int r = 0; r < count; ++r)
    png_write_row(asPng(png_), const_cast<png_bytep>(rows + r * stride));
}

void PngFile::commit() {
  if (setjmp(png_jmpbuf(asPng(png_)))) fail("cannot write");
  png_write_end(asPng(png_), asInfo(info_));
  const bool flushed = std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!flushed || !closed) fail("cannot write");
  if (std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) fail("cannot write");
  committed_ = true;
}

PngFile::~PngFile() {
  discard();
}

void PngFile::discard() noexcept {
  if (png_ != nullptr) {
    png_structp png = asPng(png_);
    png_infop info = asInfo(info_);
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    png_ = info_ = nullptr;
  }
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (!committed_ && !temporaryPath_.empty()) std::remove(temporaryPath_.c_str());
  temporaryPath_.clear();
}

void PngFile::fail(const char* what) const {
  throw OutputError{std::string(what) + " " + path_ + ": " +
                    (errno != 0 ? std::strerror(errno) : "write failed")};
}

}  // namespace ormgradient
