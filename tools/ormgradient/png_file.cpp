#include "png_file.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

#include "parallel.h"

namespace ormgradient {
namespace {

// zlib dominates a render's time. Measured on 4096 x 4096 HEMISPHERICAL (docs/performance.md),
// level 3 with the Up filter (each row predicted from the one above, which suits smooth
// gradients) takes 0.19 s at depth 8 and 0.85 s at depth 16, against 0.43 s and 2.07 s for
// level 6 with Up and Paeth, for files 1.8 and 1.1 times the size (0.77 and 4.1 MB).
constexpr int kCompressionLevel = 3;

// A picture's image data is one zlib stream made of pieces compressed independently, each
// a raw deflate stream of whole filtered rows ended by a sync flush (which leaves it on a byte
// boundary, so that the next can follow), the last one finished: the zlib header first, the
// Adler-32 of all the filtered rows last, combined from the pieces'. A piece holds as many whole
// rows as fit in this many bytes, at least one: enough that the pieces together come within 1 %
// of one stream's size (4096 x 4096 RGB: 2.22 MB against 2.20), and small enough to keep all
// cores busy; so zlib, which dominates a render's time, runs on all of them. Where the pieces begin
// depends on the picture's size alone, so the file does not depend on the number of cores.
constexpr std::size_t kPieceBytes = 1 << 17;
// The zlib header as zlib writes it for deflate with a 32 KiB window at levels 2 to 5.
constexpr unsigned char kZlibHeader[] = {0x78, 0x5e};
constexpr unsigned char kUpFilter = 2;

png_structp asPng(void* p) {
  return static_cast<png_structp>(p);
}
png_infop asInfo(void* p) {
  return static_cast<png_infop>(p);
}

// libpng reports through these; the caller's message says what failed, so they stay silent.
void onError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

}  // namespace

PngFile::PngFile(const std::string& path, int width, int height, int depth, int channels)
    : output_(path) {
  try {
    open(width, height, depth, channels);
  } catch (...) {
    discard();
    throw;
  }
}

void PngFile::open(int width, int height, int depth, int channels) {
  png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
  if (png_ != nullptr) info_ = png_create_info_struct(asPng(png_));
  if (info_ == nullptr) output_.fail("out of memory for");
  if (setjmp(png_jmpbuf(asPng(png_)))) output_.fail("cannot write");
  png_init_io(asPng(png_), output_.stream());
  png_set_IHDR(asPng(png_), asInfo(info_), static_cast<png_uint_32>(width),
               static_cast<png_uint_32>(height), depth,
               channels == 4   ? PNG_COLOR_TYPE_RGB_ALPHA
               : channels == 3 ? PNG_COLOR_TYPE_RGB
                               : PNG_COLOR_TYPE_GRAY,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(asPng(png_), asInfo(info_));
  rowBytes_ = static_cast<std::size_t>(width) * channels * (depth / 8);
  rowsLeft_ = height;
  lastRow_.assign(rowBytes_, 0);
}

void PngFile::writeRows(const unsigned char* rows, std::size_t stride, int count) {
  compressRows(rows, stride, count);
}

// Filters and compresses the rows in pieces on all cores, then writes the pieces in order as one
// IDAT chunk.
void PngFile::compressRows(const unsigned char* rows, std::size_t stride, int count) {
  const std::size_t filteredRowBytes = rowBytes_ + 1;
  const int rowsPerPiece =
      static_cast<int>(std::max<std::size_t>(1, kPieceBytes / filteredRowBytes));
  const int pieceCount = (count + rowsPerPiece - 1) / rowsPerPiece;
  const bool lastRows = count == rowsLeft_;
  struct Piece {
    std::vector<unsigned char> data;
    std::size_t filteredBytes = 0;
    unsigned long adler = 1;
    bool failed = false;
  };
  std::vector<Piece> pieces(static_cast<std::size_t>(pieceCount));
  forEachIndex(pieceCount, [&](int p) {
    Piece& piece = pieces[static_cast<std::size_t>(p)];
    const int first = p * rowsPerPiece, n = std::min(rowsPerPiece, count - first);
    std::vector<unsigned char> filtered(filteredRowBytes * n);
    for (int r = 0; r < n; ++r) {
      const unsigned char* row = rows + (first + r) * stride;
      const unsigned char* above = first + r == 0 ? lastRow_.data() : row - stride;
      unsigned char* out = filtered.data() + r * filteredRowBytes;
      *out++ = kUpFilter;
      for (std::size_t k = 0; k < rowBytes_; ++k)
        out[k] = static_cast<unsigned char>(row[k] - above[k]);
    }
    piece.filteredBytes = filtered.size();
    piece.adler = adler32(1, filtered.data(), static_cast<uInt>(filtered.size()));
    z_stream stream{};
    if (deflateInit2(&stream, kCompressionLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      piece.failed = true;
      return;
    }
    // deflateBound covers a finished stream; a sync flush adds at most its empty stored block.
    piece.data.resize(deflateBound(&stream, filtered.size()) + 16);
    stream.next_in = filtered.data();
    stream.avail_in = static_cast<uInt>(filtered.size());
    stream.next_out = piece.data.data();
    stream.avail_out = static_cast<uInt>(piece.data.size());
    const bool last = lastRows && p == pieceCount - 1;
    const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    piece.failed =
        status != (last ? Z_STREAM_END : Z_OK) || stream.avail_in != 0 || stream.avail_out == 0;
    piece.data.resize(piece.data.size() - stream.avail_out);
    deflateEnd(&stream);
  });
  std::vector<unsigned char> chunk;
  if (!headerWritten_) chunk.assign(std::begin(kZlibHeader), std::end(kZlibHeader));
  headerWritten_ = true;
  for (const Piece& piece : pieces) {
    if (piece.failed) {
      errno = ENOMEM;
      output_.fail("cannot compress");
    }
    chunk.insert(chunk.end(), piece.data.begin(), piece.data.end());
    adler_ = adler32_combine(adler_, piece.adler, static_cast<z_off_t>(piece.filteredBytes));
  }
  if (count > 0) std::memcpy(lastRow_.data(), rows + (count - 1) * stride, rowBytes_);
  rowsLeft_ -= count;
  if (rowsLeft_ == 0)
    for (int shift = 24; shift >= 0; shift -= 8)
      chunk.push_back(static_cast<unsigned char>(adler_ >> shift));
  if (setjmp(png_jmpbuf(asPng(png_)))) output_.fail("cannot write");
  png_write_chunk(asPng(png_), reinterpret_cast<png_const_bytep>("IDAT"), chunk.data(),
                  chunk.size());
}

void PngFile::commit() {
  if (setjmp(png_jmpbuf(asPng(png_)))) output_.fail("cannot write");
  // libpng's png_write_end insists on IDAT chunks of its own making; the end chunk is empty.
  png_write_chunk(asPng(png_), reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
  output_.commit();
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
}

}  // namespace ormgradient
