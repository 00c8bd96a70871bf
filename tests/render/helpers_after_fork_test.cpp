// The helper threads that the renderer shares its work among, in a process forked after they
// started (as Python's multiprocessing forks a worker): the child has none of its parent's
// threads, and its work must still be done, by helpers of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

#include "parallel.h"

namespace {

// The sum of 0 .. count - 1, computed on the helpers.
int sumOnHelpers(int count) {
  std::atomic<int> sum{0};
  ormgradient::forEachIndex(count, [&](int i) { sum += i; });
  return sum.load();
}

TEST(Helpers, AForkedChildDoesItsWorkAndSoDoesItsParent) {
  constexpr int kCount = 64;
  constexpr int kSum = kCount * (kCount - 1) / 2;
  ASSERT_EQ(sumOnHelpers(kCount), kSum);  // the parent's helpers are running
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // A child waiting for helpers it does not have would wait for ever: the alarm ends it.
    alarm(60);
    _exit(sumOnHelpers(kCount) == kSum ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status)
                                 << " (SIGALRM: it waited for helpers it does not have)";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's work gave the wrong sum";
  EXPECT_EQ(sumOnHelpers(kCount), kSum);
}

}  // namespace
