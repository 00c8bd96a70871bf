// The tables the kernels take their rows from, laid out for the lanes: each row the four doubles
// that a lane loads at once, formed at compile time from the library's own tables and functions,
// so that they hold the values its scalar paths take. The WebAssembly kernels, whose module is
// shipped whole, go without them.
#ifndef ORMGRADIENT23_BATCH_LANE_TABLES_H
#define ORMGRADIENT23_BATCH_LANE_TABLES_H

#include <cstddef>

#include "kernel.h"
#include "trig_constants.h"

namespace ormgradient23::batch {

// The sine's entries A and B at each step of pi/1024 in a turn, heads and tails, as stepEntries
// finds them for a positive argument in kSineSteps: a lane finds them from its step alone, where
// stepEntries' index arithmetic would take some twenty vector operations (the sign of a negative
// argument is turned on the value instead, see the sine in kernels.cpp). 64 KB, against the 16 KB
// of kSineSteps.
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

constexpr StepPairs stepPairs() {
  StepPairs pairs{};
  for (unsigned step = 0; step < kStepsPerTurn; ++step) {
    const math::StepEntries e = math::stepEntries(step, 0);
    pairs.row[step] = {e.a->head, e.a->tail, e.b->head, e.b->tail};
  }
  return pairs;
}

inline constexpr StepPairs kStepPairs = stepPairs();

// The cosine's grid points with the four doubles of kCosineGrid that the vector path loads, the
// cosine's and the sine's head and tail: half of each 64-byte row, so that the 403 points take
// 12.6 KB of the data cache, not 25.
struct alignas(32) GridHeads {
  double cosHead;
  double cosTail;
  double sinHead;
  double sinTail;
};

inline constexpr std::size_t kGridPoints = sizeof math::kCosineGrid / sizeof math::kCosineGrid[0];

struct GridHeadRows {
  GridHeads row[kGridPoints];
};

constexpr GridHeadRows gridHeadRows() {
  GridHeadRows heads{};
  for (std::size_t k = 0; k < kGridPoints; ++k) {
    const math::CosineGridPoint& p = math::kCosineGrid[k];
    heads.row[k] = {p.cosHead, p.cosTail, p.sinHead, p.sinTail};
  }
  return heads;
}

inline constexpr GridHeadRows kGridHeads = gridHeadRows();

}  // namespace ormgradient23::batch

#endif
