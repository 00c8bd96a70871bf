/*
 * Renders a band of a picture's rows in parallel: the column positions are computed once and
 * shared, then each row is evaluated through the batch library and written out as colours or grey
 * levels.
 */
#include "raster.h"

#include <ormgradient23_batch.h>

#include <atomic>
#include <vector>

#include "levels.h"
#include "parallel.h"
#include "sampling.h"

namespace ormgradient {

// Rows are written concurrently, so the stride must cover a whole row: 100 grey pixels at depth 16
// need 200 bytes. A rowCount of 0 returns OK and writes nothing.
int renderRows(const Profile& profile, const Window& window, Size size, int firstRow, int rowCount,
               const RowTarget& target) {
  // Every row samples the same columns.
  std::vector<float> xs(static_cast<std::size_t>(size.width));
  for (int i = 0; i < size.width; ++i) xs[i] = sampleX(window, size.width, i);
  std::atomic<int> refused{ORMGRADIENT23_BATCH_OK};
  forEachIndex(rowCount, [&](int r) {
    thread_local std::vector<double> values;
    // The buffer outlives the call on its thread, so it is resized in case the last picture had
    // another width.
    values.resize(xs.size());
    const float y = sampleY(window, size.height, firstRow + r);
    const int status = ormgradient23_evaluate_grid(profile.gradient, profile.shifted ? 1 : 0,
                                                   xs.data(), xs.size(), &y, 1, values.data());
    if (status != ORMGRADIENT23_BATCH_OK) {
      refused.store(status);
      return;
    }
    // One loop for each kind of pixel, so that the grey ones take no branch a pixel.
    unsigned char* out = target.pixels + r * target.stride;
    if (target.colours != nullptr) {
      target.colours->writePixels(values.data(), values.size(), target.depth, out);
    } else if (target.depth == 16) {
      for (const double value : values) out = storeLevel(level(value, 16), 16, out);
    } else {
      for (const double value : values) out = storeLevel(level(value, 8), 8, out);
    }
  });
  return refused.load();
}

}  // namespace ormgradient
