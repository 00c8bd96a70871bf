// Where the tool writes a file, as the user names it. A regular file, or a path where nothing is
// yet, is written to a temporary file beside it and renamed over it once complete, so that a
// failure never leaves a partial file under that name; a symbolic link is followed to the file it
// names, which is then written so. A device or a FIFO is written in place, never replaced; "-" is
// standard output, refused when that is a terminal. Anything else (a directory, a socket) is
// refused.
#ifndef ORMGRADIENT_OUTPUT_FILE_H
#define ORMGRADIENT_OUTPUT_FILE_H

#include <cstdio>
#include <string>

namespace ormgradient {

class OutputFile {
 public:
  // Throws OutputError naming the path and the reason it cannot be written, or UsageError for
  // standard output on a terminal.
  explicit OutputFile(const std::string& path);
  ~OutputFile();  // removes the temporary file unless committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::FILE* stream() const { return stream_; }
  const std::string& path() const { return path_; }

  // Flushes everything to its destination and, for a file, renames it into place. Throws
  // OutputError.
  void commit();

  // Throws OutputError for the path, with errno's reason.
  [[noreturn]] void fail(const char* what) const;

 private:
  enum class Kind { replacedFile, writtenInPlace, standardOutput };

  std::string path_;         // as the user gave it, for messages; "-" is standard output
  std::string destination_;  // the file that a replacement is renamed over
  std::string temporaryPath_;
  Kind kind_ = Kind::replacedFile;
  std::FILE* stream_ = nullptr;
  bool committed_ = false;

  void openReplacement();
  void openInPlace();
  void discard() noexcept;
};

}  // namespace ormgradient

#endif
