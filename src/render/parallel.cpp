#include "parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#include <pthread.h>
#endif
#if defined(__linux__)
#include <sched.h>
#endif

namespace ormgradient {

namespace {

// The cores this process may run on: those of its affinity mask where the system has one (taskset,
// a container's CPU set), else all.
unsigned usableCores() {
#if defined(__linux__)
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) == 0)
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&cores)));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

// The helper threads, one fewer than there are cores, started on the first call and kept until
// the process ends: a render calls forEachIndex twice a band of rows, and starting the threads
// anew each time cost more than a picture's whole rendering when its profile is cheap. At exit
// they are waiting for work, and end with the process.
class Helpers {
 public:
  Helpers() {
    const unsigned cores = usableCores();
    for (unsigned t = 1; t < cores; ++t) threads_.emplace_back([this] { serve(); });
  }

  // Runs task(0) to task(count - 1) on the helpers and the calling thread.
  void run(int count, const std::function<void(int)>& task) {
    const std::lock_guard<std::mutex> oneAtATime(callers_);
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      task_ = &task;
      count_ = count;
      next_.store(0);
      busy_ = static_cast<int>(threads_.size());
      ++generation_;
    }
    wake_.notify_all();
    work(task, count);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
  }

  Helpers(const Helpers&) = delete;
  Helpers& operator=(const Helpers&) = delete;

 private:
  void work(const std::function<void(int)>& task, int count) {
    for (int i = next_.fetch_add(1); i < count; i = next_.fetch_add(1)) task(i);
  }

  // A helper's life: each run once, until the program ends.
  void serve() {
    unsigned seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return generation_ != seen; });
      seen = generation_;
      const std::function<void(int)>& task = *task_;
      const int count = count_;
      lock.unlock();
      work(task, count);
      lock.lock();
      if (--busy_ == 0) done_.notify_one();
    }
  }

  std::mutex callers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<std::thread> threads_;
  const std::function<void(int)>* task_ = nullptr;
  int count_ = 0;
  std::atomic<int> next_{0};
  unsigned generation_ = 0;
  int busy_ = 0;
};

// This process's helpers. A child that fork() makes has none of its parent's threads, and may
// have the parent's pool locked by threads it does not have: its first call starts a pool of its
// own and leaves the parent's as it is. No pool is ever destroyed.
std::mutex starting;
Helpers* helpers = nullptr;

Helpers& processHelpers() {
  const std::lock_guard<std::mutex> lock(starting);
  if (helpers == nullptr) {
#if !defined(_WIN32)
    static const int forkHandlers =
        pthread_atfork([] { starting.lock(); }, [] { starting.unlock(); },
                       [] {
                         helpers = nullptr;
                         starting.unlock();
                       });
    static_cast<void>(forkHandlers);
#endif
    helpers = new Helpers;
  }
  return *helpers;
}

}  // namespace

void forEachIndex(int count, const std::function<void(int)>& task) {
  if (count <= 0) return;
  if (count == 1) {
    task(0);
    return;
  }
  processHelpers().run(count, task);
}

}  // namespace ormgradient
