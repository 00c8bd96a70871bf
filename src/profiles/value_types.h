// What the profiles' formulas ask of their value types, for single floats and doubles: the choice
// of one of two values by a comparison. The batch library (src/batch/) gives the same for its
// vectors, so that both evaluate one source.
#ifndef ORMGRADIENT23_PROFILES_VALUE_TYPES_H
#define ORMGRADIENT23_PROFILES_VALUE_TYPES_H

namespace ormgradient23::profiles {

inline float select(bool condition, float yes, float no) {
  return condition ? yes : no;
}

}  // namespace ormgradient23::profiles

#endif
