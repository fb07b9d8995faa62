#include "tools/runner/ProcessMemory.h"

#include <sys/resource.h>

namespace runner {

uint64_t ProcessMemory::peakResidentBytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    // Linux counts it in kilobytes.
    return static_cast<uint64_t>(usage.ru_maxrss) * 1024;
}

} // namespace runner
