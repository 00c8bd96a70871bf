// The sine's table entries for every step of pi/1024 in a turn, as the kernels of the axial
// profiles load them: A and B side by side, formed at compile time by the library's own
// stepEntries from kSineSteps, so that they are the entries its sine takes. A vector lane then
// finds them from its step alone, where stepEntries' index arithmetic would take some twenty
// vector operations; the sign of a negative argument is applied to the result instead (see the
// sine in kernels.cpp). 64 KB, against the 16 KB of kSineSteps; the WebAssembly kernels go
// without it.
#ifndef ORMGRADIENT23_BATCH_STEP_PAIRS_H
#define ORMGRADIENT23_BATCH_STEP_PAIRS_H

#include <cstddef>

#include "kernel.h"
#include "trig_constants.h"

namespace ormgradient23::batch {

// A's head and tail and B's, in that order: one row of 32 bytes.
struct alignas(32) StepPair {
  double aHead;
  double aTail;
  double bHead;
  double bTail;
};

inline constexpr std::size_t kStepsPerTurn = 4 * math::kStepsPerQuadrant;

struct StepPairs {
  StepPair row[kStepsPerTurn];
};

// The entries of a positive argument at each step.
constexpr StepPairs stepPairs() {
  StepPairs pairs{};
  for (unsigned step = 0; step < kStepsPerTurn; ++step) {
    const math::StepEntries e = math::stepEntries(step, 0);
    pairs.row[step] = {e.a->head, e.a->tail, e.b->head, e.b->tail};
  }
  return pairs;
}

inline constexpr StepPairs kStepPairs = stepPairs();

}  // namespace ormgradient23::batch

#endif
