#include "THeapUsage.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

std::optional<std::size_t> THeapUsage::inUse()
{
#if defined(__GLIBC__)
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    // Blocks above the mapping threshold get mappings of their own, outside the arenas.
    return info.uordblks + info.hblkhd;
#else
    return std::nullopt;
#endif
}

std::optional<std::size_t> THeapUsage::blockSize([[maybe_unused]] void* block)
{
#if defined(__GLIBC__)
    return malloc_usable_size(block);
#else
    return std::nullopt;
#endif
}
