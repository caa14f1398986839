#include "THeapUsage.h"

// AddressSanitizer's allocator stands in for glibc's, and its mallinfo2() reports zeros.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORANDEL_SANITIZED_HEAP
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MORANDEL_SANITIZED_HEAP
#endif

#if defined(__GLIBC__) && !defined(MORANDEL_SANITIZED_HEAP)
#define MORANDEL_GLIBC_HEAP
#include <malloc.h>
#endif

std::optional<std::size_t> THeapUsage::inUse()
{
#if defined(MORANDEL_GLIBC_HEAP)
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
#if defined(MORANDEL_GLIBC_HEAP)
    return malloc_usable_size(block);
#else
    return std::nullopt;
#endif
}
