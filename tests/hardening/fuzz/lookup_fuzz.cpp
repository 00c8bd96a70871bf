// The lookup against a plain model: the first gradient, in list order, whose name begins with
// the input; none for an empty input. Two input bytes make one wide character, so characters
// beyond Latin-1 occur too. The string ends at the first zero, in a buffer that ends right after
// its terminator, so that AddressSanitizer catches any read past it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gradient_list.h"
#include "gradient_profiles.h"

namespace {

struct Entry {
  const wchar_t* name;
  GradientFunc plain;
  GradientFunc shifted;
};

#define ORMGRADIENT23_ENTRY(NAME, KIND, INVERTED) {L"" #NAME, NAME, NAME##SHIFTED},
const Entry kModel[] = {ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_ENTRY)};
#undef ORMGRADIENT23_ENTRY

const Entry* modelLookup(const std::wstring& name) {
  if (name.empty()) return nullptr;
  for (const Entry& e : kModel)
    if (std::wstring(e.name).compare(0, name.size(), name) == 0) return &e;
  return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::wstring text;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const wchar_t c = static_cast<wchar_t>(data[i] | data[i + 1] << 8);
    if (c == L'\0') break;
    text += c;
  }
  std::vector<wchar_t> buffer(text.begin(), text.end());
  buffer.push_back(L'\0');
  buffer.shrink_to_fit();

  GradientFunc plain = LINEAR;
  GradientFunc shifted = LINEAR;
  const bool found = getGradientFuncDefs(buffer.data(), plain, shifted);
  const Entry* expected = modelLookup(text);
  if (found != (expected != nullptr)) std::abort();
  if (plain != (expected ? expected->plain : nullptr)) std::abort();
  if (shifted != (expected ? expected->shifted : nullptr)) std::abort();
  return 0;
}
