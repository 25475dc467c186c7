#pragma once

namespace tessaline
{
    /** The number of heap allocations the calling thread has made so far:
        through operator new, malloc, calloc, realloc, aligned_alloc, memalign
        and posix_memalign. Linking the counter replaces those functions (or,
        under AddressSanitizer, installs the sanitizer's allocation hook). Only
        the calling thread's are counted, so what a call made on this thread
        allocated is seen whatever other threads of the process do meanwhile. */
    long allocationCountOnThisThread() noexcept;
}
