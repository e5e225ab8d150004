// Tasks run side by side in processes of their own (quelm-tool decode -j N): each child's
// standard output reaches this program's in whole lines, so two children's summary lines never
// run into each other.
#pragma once

#include <functional>

namespace quelm {

// Runs task(0) to task(count - 1), at most `jobs` at a time, and returns the highest exit code
// among them. With one job they run in this process, one after the other.
int runInProcesses(int count, int jobs, const std::function<int(int)>& task);

}  // namespace quelm
