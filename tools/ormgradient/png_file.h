// Writing a PNG, grey, RGB or RGBA, to where the user names (output_file.h): a file takes the
// picture only once it is complete.
#ifndef ORMGRADIENT_PNG_FILE_H
#define ORMGRADIENT_PNG_FILE_H

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "errors.h"
#include "output_file.h"

namespace ormgradient {

class PngFile {
 public:
  // channels: 1 (grey), 3 (RGB) or 4 (RGBA); each of depth bits. Throws OutputError, or
  // UsageError for an output that the user must name otherwise.
  PngFile(const std::string& path, int width, int height, int depth, int channels = 1);
  ~PngFile();
  PngFile(const PngFile&) = delete;
  PngFile& operator=(const PngFile&) = delete;

  // Appends count rows, each stride bytes after the previous one.
  void writeRows(const unsigned char* rows, std::size_t stride, int count);
  // Finishes the picture and puts it in place.
  void commit();

 private:
  OutputFile output_;
  void* png_ = nullptr;
  void* info_ = nullptr;

  // The rows are filtered and compressed on all cores in pieces of whole rows (see png_file.cpp).
  std::size_t rowBytes_ = 0;
  int rowsLeft_ = 0;
  bool headerWritten_ = false;
  std::vector<unsigned char> lastRow_;  // the row above the next one, for the Up filter
  unsigned long adler_ = 1;             // of all the filtered rows so far

  void open(int width, int height, int depth, int channels);
  void compressRows(const unsigned char* rows, std::size_t stride, int count);
  void discard() noexcept;
};

}  // namespace ormgradient

#endif
