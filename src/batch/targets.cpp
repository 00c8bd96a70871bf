#include "targets.h"

#include <atomic>

namespace ormgradient23::batch {

// Chosen on the first call and kept; threads that race to choose choose the same. Constant
// initialisation: nothing runs when the library is loaded.
const Target& widestTarget() noexcept {
  static std::atomic<const Target*> chosen{nullptr};
  if (const Target* target = chosen.load(std::memory_order_acquire)) return *target;
  const TargetList targets = compiledTargets();
  const Target* target = &targets.begin[targets.count - 1];
  for (std::size_t i = 0; i < targets.count; ++i) {
    if (runsOnThisCpu(targets.begin[i])) {
      target = &targets.begin[i];
      break;
    }
  }
  chosen.store(target, std::memory_order_release);
  return *target;
}

}  // namespace ormgradient23::batch
