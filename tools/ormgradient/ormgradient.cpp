// ormgradient: list, evaluate and render the gradients of OrmGradient23.
#include <cstdio>
#include <new>

#include "commands.h"
#include "errors.h"

int main(int argc, char** argv) {
  try {
    const int status = ormgradient::readCommandLine(argc, argv)();
    // A write that failed before leaves the stream's error flag, and may leave the flush nothing.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
      std::fprintf(stderr, "ormgradient: cannot write standard output\n");
      return ormgradient::kExitOutputFailed;
    }
    return status;
  } catch (const ormgradient::UsageError& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "ormgradient: %s\n", e.message.c_str());
    return ormgradient::kExitBadInput;
  } catch (const ormgradient::OutputError& e) {
    std::fprintf(stderr, "ormgradient: %s\n", e.message.c_str());
    return ormgradient::kExitOutputFailed;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "ormgradient: out of memory\n");
    return ormgradient::kExitOutputFailed;
  }
}
