// A Windows host as hosts built with the platform's own compiler are: it loads the DLL at run
// time and resolves every export by that compiler's decorated name.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>

namespace {

typedef double (*GradientFunc)(float, float);
typedef bool (*GradientLookup)(const wchar_t*, GradientFunc&, GradientFunc&);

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

const wchar_t* const kGradients[] = {L"LINEAR",       L"CYLINDER",         L"INVCYLINDER",
                                     L"SPHERICAL",    L"HEMISPHERICAL",    L"CURVED",
                                     L"INVSPHERICAL", L"INVHEMISPHERICAL", L"INVCURVED"};

TEST(WindowsHost, LoadsResolvesEveryDecoratedNameAndUnloadsRepeatedly) {
  for (int cycle = 0; cycle < 200; ++cycle) {
    HMODULE dll = LoadLibraryW(L"OrmGradient23.dll");
    ASSERT_NE(dll, nullptr) << "LoadLibraryW failed: " << GetLastError();
    const auto lookup = reinterpret_cast<GradientLookup>(
        GetProcAddress(dll, "?getGradientFuncDefs@@YA_NPB_WAAP6ANMM@Z1@Z"));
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
    ASSERT_TRUE(lookup(L"C", plain, shifted));
    EXPECT_EQ(plain, byName[2]);
    EXPECT_FALSE(lookup(L"linear", plain, shifted));
    EXPECT_EQ(plain, nullptr);
    EXPECT_EQ(shifted, nullptr);
    EXPECT_FALSE(lookup(nullptr, plain, shifted));

    EXPECT_EQ(byName[1](0.3f, 0.0f), 0.5);            // LINEARSHIFTED
    EXPECT_EQ(byName[1](1.0f, 0.0f), double{0.99f});  // LINEARSHIFTED
    EXPECT_EQ(byName[6](0.5f, 0.5f), 1.0);            // SPHERICAL
    EXPECT_EQ(byName[6](0.0f, 0.5f), 0.0);            // SPHERICAL at the rim
    EXPECT_EQ(byName[8](0.5f, 0.0f), 1.0);            // HEMISPHERICAL
    EXPECT_EQ(byName[11](0.25f, -0.7f), 0.0);         // CURVEDSHIFTED below the cut
    EXPECT_GT(byName[4](0.0f, 0.0f), 1.0);            // INVCYLINDER
    EXPECT_TRUE(std::isnan(byName[13](NAN, 0.0f)));   // INVSPHERICALSHIFTED

    ASSERT_TRUE(FreeLibrary(dll));
  }
}

}  // namespace
