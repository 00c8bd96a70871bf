// A Windows host as hosts built with the platform's own compiler are: it loads the DLL at run
// time and resolves every export by that compiler's decorated name.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// GetProcAddress hands back an untyped address, so nothing checks these two signatures against the
// DLL: they must match the exports exactly, or the calls below are undefined.
typedef double (*GradientFunc)(float, float);
typedef bool (*GradientLookup)(const wchar_t*, GradientFunc&, GradientFunc&);

// The order carries meaning: the gradient at index g of kGradients has its plain function at 2 g
// and its shifted one at 2 g + 1. The test also uses fixed indices, such as 6 for SPHERICAL (g =
// 3), so a reordering must change them too.
const char* const kProfileNames[] = {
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

#ifdef _WIN64
// A 64-bit build marks each pointer and reference in the decorated name with an extra E, so one
// spelling cannot serve both targets.
const char kLookupName[] = "?getGradientFuncDefs@@YA_NPEB_WAEAP6ANMM@Z1@Z";
#else
const char kLookupName[] = "?getGradientFuncDefs@@YA_NPB_WAAP6ANMM@Z1@Z";
#endif

const wchar_t* const kGradients[] = {L"LINEAR",       L"CYLINDER",         L"INVCYLINDER",
                                     L"SPHERICAL",    L"HEMISPHERICAL",    L"CURVED",
                                     L"INVSPHERICAL", L"INVHEMISPHERICAL", L"INVCURVED"};

// Addresses are resolved afresh in each cycle, since those of an earlier load mean nothing once
// the DLL is unloaded. The repetition exercises loading and unloading as well as the lookup.
TEST(WindowsHost, LoadsResolvesEveryDecoratedNameAndUnloadsRepeatedly) {
  for (int cycle = 0; cycle < 200; ++cycle) {
    HMODULE dll = LoadLibraryW(L"OrmGradient23.dll");
    ASSERT_NE(dll, nullptr) << "LoadLibraryW failed: " << GetLastError();
    const auto lookup = reinterpret_cast<GradientLookup>(GetProcAddress(dll, kLookupName));
    ASSERT_NE(lookup, nullptr);

    GradientFunc byName[18];
    for (int i = 0; i < 18; ++i) {
      byName[i] = reinterpret_cast<GradientFunc>(GetProcAddress(dll, kProfileNames[i]));
      ASSERT_NE(byName[i], nullptr) << kProfileNames[i];
    }
    // Each gradient's pair is the two exports of its name.
    for (int g = 0; g < 9; ++g) {
      GradientFunc plain = nullptr, shifted = nullptr;
      ASSERT_TRUE(lookup(kGradients[g], plain, shifted));
      EXPECT_EQ(plain, byName[2 * g]) << kProfileNames[2 * g];
      EXPECT_EQ(shifted, byName[2 * g + 1]) << kProfileNames[2 * g + 1];
    }
    GradientFunc plain = nullptr, shifted = nullptr;
    // Two names begin with C, CYLINDER (g = 1) and CURVED (g = 5). The earlier one must win, hence
    // index 2.
    ASSERT_TRUE(lookup(L"C", plain, shifted));
    EXPECT_EQ(plain, byName[2]);
    // The lookup is case-sensitive. Both pointers still hold CYLINDER's pair here, so the null
    // checks show that a miss clears its outputs.
    EXPECT_FALSE(lookup(L"linear", plain, shifted));
    EXPECT_EQ(plain, nullptr);
    EXPECT_EQ(shifted, nullptr);
    EXPECT_FALSE(lookup(nullptr, plain, shifted));

    // These comparisons are exact, with no tolerance.
    EXPECT_EQ(byName[1](0.3f, 0.0f), 0.5);            // LINEARSHIFTED
    // The expected value is the float nearest 0.99 widened to double, which differs from the
    // double literal 0.99.
    EXPECT_EQ(byName[1](1.0f, 0.0f), double{0.99f});  // LINEARSHIFTED
    EXPECT_EQ(byName[6](0.5f, 0.5f), 1.0);            // SPHERICAL
    EXPECT_EQ(byName[6](0.0f, 0.5f), 0.0);            // SPHERICAL at the rim
    EXPECT_EQ(byName[8](0.5f, 0.0f), 1.0);            // HEMISPHERICAL
    EXPECT_EQ(byName[11](0.25f, -0.7f), 0.0);         // CURVEDSHIFTED below the cut
    // Profiles are not confined to [0, 1]: this one exceeds 1 at the corner.
    EXPECT_GT(byName[4](0.0f, 0.0f), 1.0);            // INVCYLINDER
    EXPECT_TRUE(std::isnan(byName[13](NAN, 0.0f)));   // INVSPHERICALSHIFTED

    ASSERT_TRUE(FreeLibrary(dll));
  }
}

// What the DLL's properties show: the version resource.
TEST(WindowsHost, DllCarriesItsVersionResource) {
  const wchar_t* const path = L"OrmGradient23.dll";
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(path, &handle);
  ASSERT_GT(size, 0u) << "no version resource: " << GetLastError();
  // VerQueryValueW returns pointers into this block, so it must outlive both fixed and the string
  // values read below.
  std::vector<unsigned char> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, info.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // MAKELONG takes the low word first, so the major number lands in the high word: a version 2.3.1
  // would give 0x00020003 here and 0x00010000 for the patch word.
  const DWORD versionHigh = MAKELONG(ORMGRADIENT23_VERSION_MINOR, ORMGRADIENT23_VERSION_MAJOR);
  const DWORD versionLow = MAKELONG(0, ORMGRADIENT23_VERSION_PATCH);
  EXPECT_EQ(fixed->dwFileVersionMS, versionHigh);
  EXPECT_EQ(fixed->dwFileVersionLS, versionLow);
  EXPECT_EQ(fixed->dwProductVersionMS, versionHigh);
  EXPECT_EQ(fixed->dwProductVersionLS, versionLow);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));

  const struct {
    const wchar_t* key;
    std::wstring expected;
  } strings[] = {
      {L"FileVersion", ORMGRADIENT23_VERSION},
      {L"ProductVersion", ORMGRADIENT23_VERSION},
      {L"FileDescription", ORMGRADIENT23_DESCRIPTION},
      {L"ProductName", L"OrmGradient23"},
      {L"InternalName", L"OrmGradient23"},
      {L"OriginalFilename", L"OrmGradient23.dll"},
  };
  for (const auto& s : strings) {
    // The block's name is the language 0409 (US English) followed by the code page 04B0 (1200,
    // Unicode). The resource's strings must be filed under that same pair to be found.
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + s.key;
    wchar_t* value = nullptr;
    ASSERT_TRUE(
        VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
        << std::string(query.begin(), query.end());
    EXPECT_EQ(std::wstring(value), s.expected) << std::string(query.begin(), query.end());
  }
}

}  // namespace
