// The runner of the exhaustive checks: chunks of work taken in turn by one thread a core, an
// atomic count of mismatches with the first few printed, and a progress line every ten seconds.
#ifndef ORMGRADIENT23_TESTS_EXHAUSTIVE_H
#define ORMGRADIENT23_TESTS_EXHAUSTIVE_H

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <condition_variable>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class Exhaustive {
 public:
  // counted says what the count of the last line is.
  explicit Exhaustive(const char* name, const char* counted = "values checked")
      : name_(name), counted_(counted) {}

  // Reports a mismatch; the first twenty are printed.
  void mismatch(const char* format, ...) {
    if (failures_.fetch_add(1) >= 20) return;
    const std::lock_guard<std::mutex> lock(print_);
    std::va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
    std::fflush(stdout);
  }

  void checked(std::uint64_t count) { checked_.fetch_add(count, std::memory_order_relaxed); }

  // Runs work(chunk) for every chunk in [0, chunks) on all cores; returns the exit status.
  int run(std::uint64_t chunks, const std::function<void(std::uint64_t)>& work) {
    const auto start = std::chrono::steady_clock::now();
    const unsigned threadCount = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::uint64_t> next{0};
    std::atomic<std::uint64_t> done{0};
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < threadCount; ++t) {
      threads.emplace_back([&] {
        for (std::uint64_t c; (c = next.fetch_add(1)) < chunks;) {
          work(c);
          done.fetch_add(1);
        }
      });
    }
    std::mutex wait;
    std::condition_variable finished;
    std::thread progress([&] {
      std::unique_lock<std::mutex> lock(wait);
      while (!finished.wait_for(lock, std::chrono::seconds(10), [&] { return done == chunks; }))
        report(done.load(), chunks, start);
    });
    for (std::thread& t : threads) t.join();
    { const std::lock_guard<std::mutex> lock(wait); }
    finished.notify_all();
    progress.join();
    report(chunks, chunks, start);
    std::printf("%s: %" PRIu64 " %s on %u threads, %" PRIu64 " mismatches\n", name_,
                checked_.load(), counted_, threadCount, failures_.load());
    return failures_.load() == 0 ? 0 : 1;
  }

 private:
  void report(std::uint64_t done, std::uint64_t chunks,
              std::chrono::steady_clock::time_point start) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::lock_guard<std::mutex> lock(print_);
    std::printf("%s: %5.1f %% of %" PRIu64 " chunks after %.0f s, %" PRIu64 " mismatches\n", name_,
                100.0 * static_cast<double>(done) / static_cast<double>(chunks), chunks, seconds,
                failures_.load());
    std::fflush(stdout);
  }

  const char* name_;
  const char* counted_;
  std::atomic<std::uint64_t> failures_{0};
  std::atomic<std::uint64_t> checked_{0};
  std::mutex print_;
};

#endif
