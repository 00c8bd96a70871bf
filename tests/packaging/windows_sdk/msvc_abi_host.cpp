// A host built as the platform's own compiler builds one, and with no C runtime at all: only the
// public headers, the import libraries OrmGradient23.lib and OrmGradient23Batch.lib and kernel32,
// and of the tests' own the gradient list and the exports' decorated names (both macros only). It
// calls every function through the import libraries and checks that GetProcAddress finds the
// same address under each decorated name, that the lookup returns exactly those addresses, values
// that need no sine or cosine, and that the batch library's two calls give every profile's
// values on a grid as the exports give them, bit for bit. Each failed check prints a line; the
// exit status is their number.
#include <gradient_profiles.h>
#include <ormgradient23_batch.h>

#include "gradient_list.h"
#include "ormgradient23_msvc_names.h"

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

// The export's value and the batch library's are the same bits, or both NaN.
bool sameValue(double batch, double exported) {
  return exported != exported ? batch != batch : bitsOf(batch) == bitsOf(exported);
}

// A gradient in lookup order: its name, and each of its profiles through the import library and
// by its decorated name.
struct Gradient {
  const wchar_t* name;
  GradientFunc plain;
  GradientFunc shifted;
  const char* plainName;
  const char* shiftedName;
};

// The points of the batch checks: the grid of kXs by kYs, through the branch points of the
// profiles (the knee at 0.3, the rims, the cut at 0.2), outside the unit square and NaN.
const float kXs[] = {-0.5f, 0.0f, 0.1f, 0.25f, 0.3f, 0.5f, 0.7f, 1.0f, 1.5f, __builtin_nanf("")};
const float kYs[] = {-0.7f, 0.0f, 0.2f, 0.5f, 0.9f, __builtin_nanf("")};
constexpr int kWidth = sizeof kXs / sizeof kXs[0];
constexpr int kHeight = sizeof kYs / sizeof kYs[0];

// Both calls of the batch library, through OrmGradient23Batch.lib, on gradient name's profile
// against the export f, at every point of the grid.
void checkBatch(const char* name, int shifted, GradientFunc f, const char* what) {
  double grid[kWidth * kHeight];
  float xs[kWidth * kHeight];
  float ys[kWidth * kHeight];
  double points[kWidth * kHeight];
  check(ormgradient23_evaluate_grid(name, shifted, kXs, kWidth, kYs, kHeight, grid) ==
            ORMGRADIENT23_BATCH_OK,
        "the grid call accepts", what);
  for (int j = 0; j < kHeight; ++j) {
    for (int i = 0; i < kWidth; ++i) {
      xs[j * kWidth + i] = kXs[i];
      ys[j * kWidth + i] = kYs[j];
    }
  }
  check(ormgradient23_evaluate(name, shifted, xs, ys, points, kWidth * kHeight) ==
            ORMGRADIENT23_BATCH_OK,
        "the points call accepts", what);
  bool gridSame = true;
  bool pointsSame = true;
  for (int k = 0; k < kWidth * kHeight; ++k) {
    const double exported = f(xs[k], ys[k]);
    gridSame = gridSame && sameValue(grid[k], exported);
    pointsSame = pointsSame && sameValue(points[k], exported);
  }
  check(gridSame, "the grid call gives the export's bits for", what);
  check(pointsSame, "the points call gives the export's bits for", what);
}

}  // namespace

extern "C" void __cdecl hostMain() {
  // Through the import library: dllimport makes each of these the address the loader bound. Made
  // here, at run time: there is no C runtime to initialise a table of them before the entry point.
#define ORMGRADIENT23_GRADIENT(NAME, KIND, INVERTED)               \
  {L"" #NAME, NAME, NAME##SHIFTED, ORMGRADIENT23_MSVC_NAME_##NAME, \
   ORMGRADIENT23_MSVC_NAME_##NAME##SHIFTED},
  const Gradient gradients[] = {ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_GRADIENT)};
#undef ORMGRADIENT23_GRADIENT

  void* const dll = GetModuleHandleW(L"OrmGradient23.dll");
  check(dll != nullptr, "the import library names", "OrmGradient23.dll");
  char name[32];
  for (const Gradient& g : gradients) {
    const GradientFunc imported[] = {g.plain, g.shifted};
    const char* const decorated[] = {g.plainName, g.shiftedName};
    for (int i = 0; i < 2; ++i) {
      const GradientFunc exported =
          reinterpret_cast<GradientFunc>(GetProcAddress(dll, decorated[i]));
      check(exported != nullptr, "GetProcAddress finds", decorated[i]);
      check(exported == imported[i], "GetProcAddress and the import agree on", decorated[i]);
    }
    GradientFunc plain = LINEAR, shifted = LINEAR;  // stale values the lookup must overwrite
    check(getGradientFuncDefs(g.name, plain, shifted), "the lookup finds",
          narrow(g.name, name, sizeof name));
    check(plain == g.plain, "the lookup returns the import", g.plainName);
    check(shifted == g.shifted, "the lookup returns the import", g.shiftedName);
  }
  check(GetProcAddress(dll, ORMGRADIENT23_MSVC_NAME_getGradientFuncDefs) ==
            reinterpret_cast<void*>(&getGradientFuncDefs),
        "GetProcAddress and the import agree on", ORMGRADIENT23_MSVC_NAME_getGradientFuncDefs);

  // Leading parts resolve to the first name in lookup order.
  const struct {
    const wchar_t* part;
    int gradient;
  } kParts[] = {{L"C", 1}, {L"CU", 5}, {L"INV", 2}, {L"INVS", 6}, {L"HEMI", 4}};
  for (const auto& c : kParts) {
    GradientFunc plain = nullptr, shifted = nullptr;
    const bool found = getGradientFuncDefs(c.part, plain, shifted);
    check(found && plain == gradients[c.gradient].plain && shifted == gradients[c.gradient].shifted,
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

  // The batch library: its DLL found by its import library, each of its exports at the address
  // that GetProcAddress finds by its plain name, every profile's values the export's.
  void* const batchDll = GetModuleHandleW(L"OrmGradient23Batch.dll");
  check(batchDll != nullptr, "the import library names", "OrmGradient23Batch.dll");
  check(GetProcAddress(batchDll, "ormgradient23_evaluate") ==
            reinterpret_cast<void*>(&ormgradient23_evaluate),
        "GetProcAddress and the import agree on", "ormgradient23_evaluate");
  check(GetProcAddress(batchDll, "ormgradient23_evaluate_grid") ==
            reinterpret_cast<void*>(&ormgradient23_evaluate_grid),
        "GetProcAddress and the import agree on", "ormgradient23_evaluate_grid");
  for (const Gradient& g : gradients) {
    narrow(g.name, name, sizeof name);
    checkBatch(name, 0, g.plain, g.plainName);
    checkBatch(name, 1, g.shifted, g.shiftedName);
  }
  double unused = 0.0;
  check(
      ormgradient23_evaluate("SQUARE", 0, kXs, kYs, &unused, 1) == ORMGRADIENT23_BATCH_UNKNOWN_NAME,
      "the batch library refuses", "SQUARE");

  print("msvc-abi host: ");
  printNumber(failures);
  print(" failed checks\n");
  ExitProcess(failures);
}
