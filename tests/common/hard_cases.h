// The published hard-to-round arguments of tests/math/data: one C99 hex float a line, # comments.
#ifndef ORMGRADIENT23_TESTS_HARD_CASES_H
#define ORMGRADIENT23_TESTS_HARD_CASES_H

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// The arguments of tests/math/data/FILE, or none if it cannot be read.
inline std::vector<double> hardCaseArguments(const char* file) {
  std::vector<double> values;
  const std::string path = std::string(ORMGRADIENT23_TRIG_DATA_DIR) + "/" + file;
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (f == nullptr) return values;
  char line[256];
  while (std::fgets(line, sizeof line, f) != nullptr) {
    if (line[0] == '#' || line[0] == '\n') continue;
    values.push_back(std::strtod(line, nullptr));
  }
  std::fclose(f);
  return values;
}

#endif
