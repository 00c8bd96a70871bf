#include "parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace ormgradient {

namespace {

// The helper threads, one fewer than there are cores, started on the first call and kept until
// the program ends: a render calls forEachIndex twice a band of rows, and starting the threads
// anew each time cost more than a picture's whole rendering when its profile is cheap.
class Helpers {
 public:
  static Helpers& instance() {
    static Helpers helpers;
    return helpers;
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
  Helpers() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned t = 1; t < cores; ++t) threads_.emplace_back([this] { serve(); });
  }

  ~Helpers() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  void work(const std::function<void(int)>& task, int count) {
    for (int i = next_.fetch_add(1); i < count; i = next_.fetch_add(1)) task(i);
  }

  // A helper's life: each run once, until the program ends.
  void serve() {
    unsigned seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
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
  bool stopping_ = false;
};

}  // namespace

void forEachIndex(int count, const std::function<void(int)>& task) {
  if (count <= 0) return;
  if (count == 1) {
    task(0);
    return;
  }
  Helpers::instance().run(count, task);
}

}  // namespace ormgradient
