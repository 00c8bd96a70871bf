// What the tool reports, in one line on standard error: a mistake in what the user typed (exit
// status 2), or an output that could not be written (exit status 1).
#ifndef ORMGRADIENT_ERRORS_H
#define ORMGRADIENT_ERRORS_H

#include <string>

namespace ormgradient {

constexpr int kExitOutputFailed = 1;
constexpr int kExitBadInput = 2;

struct UsageError {
  std::string message;
};

struct OutputError {
  std::string message;
};

}  // namespace ormgradient

#endif
