// Which gradient a name resolves to, for the hosts built with the library (the batch library, the
// tool, the Python and WebAssembly modules): the public lookup decides, and its answer is turned
// into the gradient's position in the list, by which the batch library and the hosts name it.
#ifndef ORMGRADIENT23_REGISTRY_GRADIENT_NAMES_H
#define ORMGRADIENT23_REGISTRY_GRADIENT_NAMES_H

#include <cstddef>
#include <string>

#include "gradient_list.h"
#include "gradient_profiles.h"

namespace ormgradient23 {

// The gradients' full names in list order.
#define ORMGRADIENT23_GRADIENT_NAME(NAME, KIND, INVERTED) #NAME,
inline constexpr const char* kGradientNames[] = {
    ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_GRADIENT_NAME)};
#undef ORMGRADIENT23_GRADIENT_NAME

inline constexpr int kGradientCount =
    static_cast<int>(sizeof kGradientNames / sizeof *kGradientNames);

// The longest full name: a longer name is a leading part of none.
inline constexpr std::size_t kLongestGradientName = [] {
  std::size_t longest = 0;
  for (const char* name : kGradientNames) {
    std::size_t length = 0;
    while (name[length] != '\0') ++length;
    if (length > longest) longest = length;
  }
  return longest;
}();

// The full names in list order, separated by commas, for a message that lists them.
inline std::string gradientNameList() {
  std::string list;
  for (const char* name : kGradientNames) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

// The position in the list of the gradient that getGradientFuncDefs resolves the length
// characters at name to, or -1 on a miss. Every gradient name is ASCII, so a character outside
// ASCII (a code point, or a byte of UTF-8 above 0x7f) misses, and so does a NUL, which would end
// the name early; the rest are the wide characters themselves. The empty name misses: a host
// that says why it is refused tests for it first.
template <typename Char>
int gradientIndex(const Char* name, std::size_t length) noexcept {
  if (length == 0 || length > kLongestGradientName) return -1;
  wchar_t wide[kLongestGradientName + 1];
  for (std::size_t k = 0; k < length; ++k) {
    const auto code = static_cast<unsigned long>(name[k]);
    if (code == 0 || code > 0x7f) return -1;
    wide[k] = static_cast<wchar_t>(code);
  }
  wide[length] = L'\0';
  GradientFunc plain = nullptr;
  GradientFunc shifted = nullptr;
  if (!getGradientFuncDefs(wide, plain, shifted)) return -1;
#define ORMGRADIENT23_GRADIENT_PLAIN(NAME, KIND, INVERTED) NAME,
  const GradientFunc plains[] = {ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_GRADIENT_PLAIN)};
#undef ORMGRADIENT23_GRADIENT_PLAIN
  for (int k = 0; k < kGradientCount; ++k)
    if (plains[k] == plain) return k;
  return -1;
}

// The same for a NUL-terminated name.
template <typename Char>
int gradientIndex(const Char* name) noexcept {
  if (name == nullptr) return -1;
  std::size_t length = 0;
  // Past the longest name the answer is a miss, so reading further is not needed.
  while (name[length] != 0 && length <= kLongestGradientName) ++length;
  return gradientIndex(name, length);
}

}  // namespace ormgradient23

#endif
