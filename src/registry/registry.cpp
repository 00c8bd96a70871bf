#include "gradient_list.h"
#include "gradient_profiles.h"

namespace {

struct GradientFuncDef {
  const wchar_t* name;
  GradientFunc plain;
  GradientFunc shifted;
};

// The registry is a constant-initialised table, complete as soon as the library is mapped: it
// allocates nothing, cannot fail at load and needs no teardown at unload. Lookups scan it front
// to back, so the order of the list decides which gradient a shared leading part resolves to.
constexpr GradientFuncDef registry[] = {
#define ORMGRADIENT23_REGISTRY_ENTRY(NAME, KIND, INVERTED) {L"" #NAME, NAME, NAME##SHIFTED},
    ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_REGISTRY_ENTRY)
#undef ORMGRADIENT23_REGISTRY_ENTRY
};

// True when prefix is a leading part of name (or equal to it). Reads prefix only up to its
// terminator; a prefix longer than name fails at name's terminator.
bool beginsWith(const wchar_t* name, const wchar_t* prefix) {
  for (; *prefix != L'\0'; ++prefix, ++name) {
    if (*prefix != *name) return false;
  }
  return true;
}

}  // namespace

bool getGradientFuncDefs(const wchar_t* name, GradientFunc& plain, GradientFunc& shifted) noexcept {
  plain = nullptr;
  shifted = nullptr;
  if (name == nullptr || *name == L'\0') return false;
  // Most entries differ in the first character; testing it inline skips their comparison.
  for (const GradientFuncDef& entry : registry) {
    if (entry.name[0] == name[0] && beginsWith(entry.name + 1, name + 1)) {
      plain = entry.plain;
      shifted = entry.shifted;
      return true;
    }
  }
  return false;
}
