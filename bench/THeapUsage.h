#pragma once

#include <cstddef>
#include <optional>

// The C library's own account of the heap, for the benchmarks' memory figures. Only glibc's
// allocator tells these; elsewhere, and under AddressSanitizer (whose allocator stands in for
// glibc's), both are empty and a benchmark reports its memory figure as unavailable rather than
// guess.
class THeapUsage {
public:
    // Bytes in blocks handed out and not yet freed, mapped blocks included, after free memory has
    // been handed back to the system.
    static std::optional<std::size_t> inUse();
    // The usable size of a block that malloc returned.
    static std::optional<std::size_t> blockSize(void* block);
};
