// Sharing independent pieces of work among all cores.
#ifndef ORMGRADIENT_PARALLEL_H
#define ORMGRADIENT_PARALLEL_H

#include <functional>

namespace ormgradient {

// Runs task(0) to task(count - 1), each once, on as many threads as there are cores the process
// may run on (the calling thread one of them), and returns when all are done. A child process
// forked after the threads started runs its work on threads of its own.
void forEachIndex(int count, const std::function<void(int)>& task);

}  // namespace ormgradient

#endif
