// Every one of the 2^32 float inputs through the six axial profiles, against the reference.
// The range is cut into chunks that the threads take in turn.
#include <atomic>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "profile_table.h"

// Threads claim ranges of bit patterns from one shared counter, so no pattern is tested twice, and
// the exit status is 0 only when every axial profile agreed with its reference bit for bit on each
// input.
int main() {
  constexpr std::uint64_t kInputs = std::uint64_t{1} << 32;
  constexpr std::uint64_t kChunk = std::uint64_t{1} << 20;
  std::atomic<std::uint64_t> nextChunk{0};
  std::atomic<std::uint64_t> failures{0};
  std::mutex report;

  const auto worker = [&] {
    for (;;) {
      const std::uint64_t begin = nextChunk.fetch_add(kChunk);
      if (begin >= kInputs) return;
      // The counter is 64 bits wide because the last chunk ends at 2^32, which a 32-bit counter
      // would wrap to 0 and so loop for ever.
      for (std::uint64_t bits = begin; bits < begin + kChunk; ++bits) {
        const float x = floatFromBits(static_cast<std::uint32_t>(bits));
        for (const ProfileCase& p : kProfiles) {
          if (p.radial()) continue;
          const double got = p.library(x, 0.5f);
          const double want = p.reference(x, 0.5f);
          if (sameBits(got, want)) continue;
          // fetch_add returns the count before the addition, so the first 20 mismatches are
          // printed and later ones are still counted.
          if (failures.fetch_add(1) < 20) {
            const std::lock_guard<std::mutex> lock(report);
            std::printf("%s(%a) = %a, reference %a\n", p.name, x, got, want);
          }
        }
      }
    }
  };

  // hardware_concurrency may return 0 when the number is unknown.
  const unsigned threadCount = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < threadCount; ++t) threads.emplace_back(worker);
  for (std::thread& t : threads) t.join();

  const std::uint64_t failed = failures.load();
  std::printf("%" PRIu64 " of %" PRIu64 " inputs checked on %u threads, %" PRIu64 " mismatches\n",
              kInputs, kInputs, threadCount, failed);
  return failed == 0 ? 0 : 1;
}
