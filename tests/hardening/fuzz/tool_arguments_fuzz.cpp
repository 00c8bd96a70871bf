// The tool's command line on argument vectors made of the fuzzer's bytes, each zero byte ending
// an argument: it is read as the tool reads it, and the work it asks for is never run. Reading
// either gives that work (the tool's exit status 0) or throws UsageError (2), with a message;
// anything else that escapes, a crash or a sanitizer's report, is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands.h"
#include "errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words{"ormgradient"};
  if (size > 0) words.emplace_back();
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.emplace_back();
    } else {
      words.back() += static_cast<char>(data[i]);
    }
  }
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  try {
    const ormgradient::Work work =
        ormgradient::readCommandLine(static_cast<int>(words.size()), argv.data());
    if (!work) std::abort();
  } catch (const ormgradient::UsageError& e) {
    if (e.message.empty()) std::abort();
  }
  return 0;
}
