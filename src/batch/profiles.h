// The eighteen profiles as the batch kernels number them: the gradients in list order, each plain
// and then shifted.
#ifndef ORMGRADIENT23_BATCH_PROFILES_H
#define ORMGRADIENT23_BATCH_PROFILES_H

#include "gradient_list.h"

namespace ormgradient23::batch {

enum class Profile {
#define ORMGRADIENT23_BATCH_PROFILE(NAME, KIND, INVERTED) NAME, NAME##SHIFTED,
  ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_BATCH_PROFILE)
#undef ORMGRADIENT23_BATCH_PROFILE
};

}  // namespace ormgradient23::batch

#endif
