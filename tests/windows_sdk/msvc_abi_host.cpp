// A host built as the platform's own compiler builds one, and with no C runtime at all: only the
// public header, the import library OrmGradient23.lib and kernel32. It calls every function
// through the import library and checks that GetProcAddress finds the same address under each
// decorated name, that the lookup returns exactly those addresses, and values that need no sine
// or cosine. Each failed check prints a line; the exit status is their number.
#include <gradient_profiles.h>

extern "C" {
__declspec(dllimport) void __stdcall ExitProcess(unsigned int code);
__declspec(dllimport) void* __stdcall GetStdHandle(unsigned long which);
__declspec(dllimport) int __stdcall WriteFile(void* file, const void* data, unsigned long size,
                                              unsigned long* written, void* overlapped);
__declspec(dllimport) void* __stdcall GetModuleHandleW(const wchar_t* name);
__declspec(dllimport) void* __stdcall GetProcAddress(void* module, const char* name);

// Referenced by every object that uses floating point; the C runtime would define it.
int _fltused = 0;
}

namespace {

#ifdef _WIN64
const char kLookupName[] = "?getGradientFuncDefs@@YA_NPEB_WAEAP6ANMM@Z1@Z";
#else
const char kLookupName[] = "?getGradientFuncDefs@@YA_NPB_WAAP6ANMM@Z1@Z";
#endif

const char* const kProfileNames[18] = {
    "?LINEAR@@YANMM@Z",           "?LINEARSHIFTED@@YANMM@Z",
    "?CYLINDER@@YANMM@Z",         "?CYLINDERSHIFTED@@YANMM@Z",
    "?INVCYLINDER@@YANMM@Z",      "?INVCYLINDERSHIFTED@@YANMM@Z",
    "?SPHERICAL@@YANMM@Z",        "?SPHERICALSHIFTED@@YANMM@Z",
    "?HEMISPHERICAL@@YANMM@Z",    "?HEMISPHERICALSHIFTED@@YANMM@Z",
    "?CURVED@@YANMM@Z",           "?CURVEDSHIFTED@@YANMM@Z",
    "?INVSPHERICAL@@YANMM@Z",     "?INVSPHERICALSHIFTED@@YANMM@Z",
    "?INVHEMISPHERICAL@@YANMM@Z", "?INVHEMISPHERICALSHIFTED@@YANMM@Z",
    "?INVCURVED@@YANMM@Z",        "?INVCURVEDSHIFTED@@YANMM@Z",
};

// In lookup order, each name's pair at 2 g and 2 g + 1 of kProfileNames.
const wchar_t* const kGradients[9] = {L"LINEAR",       L"CYLINDER",         L"INVCYLINDER",
                                      L"SPHERICAL",    L"HEMISPHERICAL",    L"CURVED",
                                      L"INVSPHERICAL", L"INVHEMISPHERICAL", L"INVCURVED"};

unsigned int failures = 0;

void print(const char* text) {
  unsigned long length = 0;
  while (text[length] != '\0') ++length;
  unsigned long written = 0;
  WriteFile(GetStdHandle(static_cast<unsigned long>(-11)), text, length, &written, nullptr);
}

void printNumber(unsigned int n) {
  char digits[12];
  char* p = digits + sizeof digits;
  *--p = '\0';
  do {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  print(p);
}

void check(bool ok, const char* what, const char* name) {
  if (ok) return;
  ++failures;
  print("FAILED: ");
  print(what);
  print(": ");
  print(name);
  print("\n");
}

const char* narrow(const wchar_t* wide, char* buffer, int size) {
  int i = 0;
  for (; wide != nullptr && wide[i] != L'\0' && i < size - 1; ++i) {
    buffer[i] = static_cast<char>(wide[i]);
  }
  buffer[i] = '\0';
  return buffer;
}

unsigned long long bitsOf(double value) {
  unsigned long long bits;
  __builtin_memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

extern "C" void __cdecl hostMain() {
  // Through the import library: dllimport makes each of these the address the loader bound.
  const GradientFunc imported[18] = {
      LINEAR,        LINEARSHIFTED,        CYLINDER,         CYLINDERSHIFTED,
      INVCYLINDER,   INVCYLINDERSHIFTED,   SPHERICAL,        SPHERICALSHIFTED,
      HEMISPHERICAL, HEMISPHERICALSHIFTED, CURVED,           CURVEDSHIFTED,
      INVSPHERICAL,  INVSPHERICALSHIFTED,  INVHEMISPHERICAL, INVHEMISPHERICALSHIFTED,
      INVCURVED,     INVCURVEDSHIFTED};

  void* const dll = GetModuleHandleW(L"OrmGradient23.dll");
  check(dll != nullptr, "the import library names", "OrmGradient23.dll");
  for (int i = 0; i < 18; ++i) {
    const GradientFunc exported =
        reinterpret_cast<GradientFunc>(GetProcAddress(dll, kProfileNames[i]));
    check(exported != nullptr, "GetProcAddress finds", kProfileNames[i]);
    check(exported == imported[i], "GetProcAddress and the import agree on", kProfileNames[i]);
  }
  check(GetProcAddress(dll, kLookupName) == reinterpret_cast<void*>(&getGradientFuncDefs),
        "GetProcAddress and the import agree on", kLookupName);

  char name[32];
  for (int g = 0; g < 9; ++g) {
    GradientFunc plain = LINEAR, shifted = LINEAR;  // stale values the lookup must overwrite
    check(getGradientFuncDefs(kGradients[g], plain, shifted), "the lookup finds",
          narrow(kGradients[g], name, sizeof name));
    check(plain == imported[2 * g], "the lookup returns the import", kProfileNames[2 * g]);
    check(shifted == imported[2 * g + 1], "the lookup returns the import",
          kProfileNames[2 * g + 1]);
  }

  // Leading parts resolve to the first name in lookup order.
  const struct {
    const wchar_t* part;
    int gradient;
  } kParts[] = {{L"C", 1}, {L"CU", 5}, {L"INV", 2}, {L"INVS", 6}, {L"HEMI", 4}};
  for (const auto& c : kParts) {
    GradientFunc plain = nullptr, shifted = nullptr;
    const bool found = getGradientFuncDefs(c.part, plain, shifted);
    check(found && plain == imported[2 * c.gradient] && shifted == imported[2 * c.gradient + 1],
          "the leading part resolves as listed", narrow(c.part, name, sizeof name));
  }
  const wchar_t* const kMisses[] = {L"linear", L"", L"LINEARX", L"X", nullptr};
  for (const wchar_t* miss : kMisses) {
    GradientFunc plain = LINEAR, shifted = LINEAR;
    const bool found = getGradientFuncDefs(miss, plain, shifted);
    check(!found && plain == nullptr && shifted == nullptr, "a miss gives false and null outputs",
          miss == nullptr ? "(null)" : narrow(miss, name, sizeof name));
  }

  // Values that rest on no sine or cosine, to the bit.
  const double nan = __builtin_nan("");
  const struct {
    GradientFunc f;
    float x, y;
    double expected;
    const char* what;
  } kValues[] = {
      {LINEAR, 0.25f, 7.0f, 0.25, "LINEAR(0.25, 7)"},
      {LINEARSHIFTED, 0.3f, 0.0f, 0.5, "LINEARSHIFTED(0.3, 0): the knee"},
      {LINEARSHIFTED, 1.0f, 0.0f, static_cast<double>(0.99f), "LINEARSHIFTED(1, 0)"},
      {LINEARSHIFTED, -1.0f, 0.0f, static_cast<double>(-1.6666666f), "LINEARSHIFTED(-1, 0)"},
      {CYLINDER, 0.0f, 0.0f, 0.0, "CYLINDER(0, 0)"},
      {SPHERICAL, 0.5f, 0.5f, 1.0, "SPHERICAL(0.5, 0.5): the centre"},
      {SPHERICAL, 0.0f, 0.5f, 0.0, "SPHERICAL(0, 0.5): the rim"},
      {INVSPHERICAL, 0.0f, 0.5f, 1.0, "INVSPHERICAL(0, 0.5): the rim"},
      {HEMISPHERICAL, 0.5f, 0.0f, 1.0, "HEMISPHERICAL(0.5, 0)"},
      {HEMISPHERICALSHIFTED, 0.0f, 0.0f, 1.0, "HEMISPHERICALSHIFTED(0, 0)"},
      {CURVEDSHIFTED, 0.25f, -0.7f, 0.0, "CURVEDSHIFTED(0.25, -0.7): below the cut"},
      {INVSPHERICALSHIFTED, __builtin_nanf(""), 0.0f, nan, "INVSPHERICALSHIFTED(NaN, 0)"},
  };
  for (const auto& v : kValues) {
    const double value = v.f(v.x, v.y);
    const bool ok = v.expected != v.expected ? value != value : bitsOf(value) == bitsOf(v.expected);
    check(ok, "the value of", v.what);
  }

  print("msvc-abi host: ");
  printNumber(failures);
  print(" failed checks\n");
  ExitProcess(failures);
}
