#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

#include "gradient_list.h"
#include "gradient_profiles.h"

namespace {

struct LookupCase {
  const wchar_t* name;
  GradientFunc plain;  // null when the lookup must fail
  GradientFunc shifted;
};

const LookupCase kLookups[] = {
    // Every full name.
    {L"LINEAR", LINEAR, LINEARSHIFTED},
    {L"CYLINDER", CYLINDER, CYLINDERSHIFTED},
    {L"INVCYLINDER", INVCYLINDER, INVCYLINDERSHIFTED},
    {L"SPHERICAL", SPHERICAL, SPHERICALSHIFTED},
    {L"HEMISPHERICAL", HEMISPHERICAL, HEMISPHERICALSHIFTED},
    {L"CURVED", CURVED, CURVEDSHIFTED},
    {L"INVSPHERICAL", INVSPHERICAL, INVSPHERICALSHIFTED},
    {L"INVHEMISPHERICAL", INVHEMISPHERICAL, INVHEMISPHERICALSHIFTED},
    {L"INVCURVED", INVCURVED, INVCURVEDSHIFTED},
    // Leading parts resolve to the first gradient, in table order, that begins with them.
    {L"L", LINEAR, LINEARSHIFTED},
    {L"C", CYLINDER, CYLINDERSHIFTED},
    {L"CU", CURVED, CURVEDSHIFTED},
    {L"CYLINDE", CYLINDER, CYLINDERSHIFTED},
    {L"H", HEMISPHERICAL, HEMISPHERICALSHIFTED},
    {L"S", SPHERICAL, SPHERICALSHIFTED},
    {L"I", INVCYLINDER, INVCYLINDERSHIFTED},
    {L"INV", INVCYLINDER, INVCYLINDERSHIFTED},
    {L"INVC", INVCYLINDER, INVCYLINDERSHIFTED},
    {L"INVCU", INVCURVED, INVCURVEDSHIFTED},
    {L"INVS", INVSPHERICAL, INVSPHERICALSHIFTED},
    {L"INVH", INVHEMISPHERICAL, INVHEMISPHERICALSHIFTED},
    // Only leading parts match, never letters inside a name.
    {L"PHERICAL", nullptr, nullptr},
    {L"SHIFTED", nullptr, nullptr},
    // Case matters; nothing is trimmed.
    {L"linear", nullptr, nullptr},
    {L"Linear", nullptr, nullptr},
    {L" LINEAR", nullptr, nullptr},
    {L"LINEAR ", nullptr, nullptr},
    // Longer than every name it begins with.
    {L"LINEARS", nullptr, nullptr},
    {L"LINEARSHIFTED", nullptr, nullptr},
    {L"INVCURVEDX", nullptr, nullptr},
    {L"", nullptr, nullptr},
    {L"X", nullptr, nullptr},
    // Wide characters compare as wide characters, not as their low bytes: these spell names in
    // their low bytes (U+014C, U+0149 and U+0152 end in the byte of L, I and R; where wide
    // characters have 32 bits, U+10052 ends in the two bytes of R).
    {L"\u014cINEAR", nullptr, nullptr},
    {L"L\u0149NEAR", nullptr, nullptr},
    {L"CYLINDE\u0152", nullptr, nullptr},
    {L"LINEA\U00010052", nullptr, nullptr},
    {L"L\u0100", nullptr, nullptr},
};

std::string narrow(const wchar_t* s) {
  std::string out;
  for (; *s; ++s) out += *s < 128 ? static_cast<char>(*s) : '?';
  return out;
}

// On Linux the lookup returns the very addresses the program links to. A Windows program that
// links the import library sees each function at its import thunk instead, so there the two are
// told apart by their values; the Windows host test compares the addresses that GetProcAddress
// gives.
bool sameFunction(GradientFunc returned, GradientFunc expected) {
  if (returned == expected) return true;
#ifdef _WIN32
  if (returned == nullptr || expected == nullptr) return false;
  const float probes[] = {-0.3f, 0.0f, 0.1f, 0.3f, 0.45f, 0.7f, 1.2f};
  for (float x : probes) {
    for (float y : probes) {
      const double a = returned(x, y), b = expected(x, y);
      if (std::memcmp(&a, &b, sizeof a) != 0) return false;
    }
  }
  return true;
#else
  return false;
#endif
}

TEST(Lookup, ResolvesNamesAndLeadingPartsInTableOrder) {
  for (const LookupCase& c : kLookups) {
    GradientFunc plain = LINEAR;  // stale values the call must overwrite
    GradientFunc shifted = LINEAR;
    const bool found = getGradientFuncDefs(c.name, plain, shifted);
    EXPECT_EQ(found, c.plain != nullptr) << '"' << narrow(c.name) << '"';
    EXPECT_TRUE(sameFunction(plain, c.plain)) << '"' << narrow(c.name) << '"';
    EXPECT_TRUE(sameFunction(shifted, c.shifted)) << '"' << narrow(c.name) << '"';
  }
}

TEST(Lookup, FailsOnANullName) {
  GradientFunc plain = CURVED;
  GradientFunc shifted = CURVEDSHIFTED;
  EXPECT_FALSE(getGradientFuncDefs(nullptr, plain, shifted));
  EXPECT_EQ(plain, nullptr);
  EXPECT_EQ(shifted, nullptr);
}

TEST(Lookup, ClearsBothOutputsOnAFailureAfterASuccess) {
  GradientFunc plain = nullptr;
  GradientFunc shifted = nullptr;
  ASSERT_TRUE(getGradientFuncDefs(L"INVHEMISPHERICAL", plain, shifted));
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(getGradientFuncDefs(L"linear", plain, shifted));
  EXPECT_EQ(plain, nullptr);
  EXPECT_EQ(shifted, nullptr);
}

// The list that the registry, the tool and the other tests take the gradients from: the names
// in the order that the header gives, each with its own two profiles, as the first rows above.
TEST(GradientList, NamesTheGradientsInLookupOrder) {
#define ORMGRADIENT23_LISTED(NAME, KIND, INVERTED) {L"" #NAME, NAME, NAME##SHIFTED},
  const LookupCase listed[] = {ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_LISTED)};
#undef ORMGRADIENT23_LISTED
  ASSERT_EQ(std::size(listed), 9u);
  for (std::size_t i = 0; i < std::size(listed); ++i) {
    EXPECT_EQ(std::wstring(listed[i].name), kLookups[i].name) << "entry " << i;
    EXPECT_TRUE(sameFunction(listed[i].plain, kLookups[i].plain)) << narrow(listed[i].name);
    EXPECT_TRUE(sameFunction(listed[i].shifted, kLookups[i].shifted)) << narrow(listed[i].name);
  }
}

}  // namespace
