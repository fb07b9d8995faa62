#pragma once
// The runner's own memory, as the system counts it: the library, the
// engine's caches, the GL driver's buffers and the VM all live in the one
// process, so its resident size is what a device would have to hold.
#include <cstdint>

namespace runner {

class ProcessMemory {
public:
    // The most memory this process has held resident at one time since it
    // started, in bytes; 0 when the system cannot tell.
    static uint64_t peakResidentBytes();
};

} // namespace runner
