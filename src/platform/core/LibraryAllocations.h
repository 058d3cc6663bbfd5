#pragma once
// Marks a stretch of code whose allocations belong to system libraries that keep them for the
// life of the process (the display connection, GL drivers, font and sound libraries), so that
// the leak checker of sanitizer builds does not report them as ours. Does nothing otherwise.
//
// Recipe: { qb::LibraryAllocations quiet; SDL_GL_CreateContext(window); }
//
// Limits: put only library calls inside; our own leaks there would go unreported too.
#if defined(__SANITIZE_ADDRESS__)
#define QB_HAS_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QB_HAS_LSAN 1
#endif
#endif

#ifdef QB_HAS_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace qb {

class LibraryAllocations {
public:
#ifdef QB_HAS_LSAN
    LibraryAllocations() { __lsan_disable(); }
    ~LibraryAllocations() { __lsan_enable(); }
#else
    LibraryAllocations() {}   // user-provided, so a marker variable is not "unused"
    ~LibraryAllocations() {}
#endif
    LibraryAllocations(const LibraryAllocations&) = delete;
    LibraryAllocations& operator=(const LibraryAllocations&) = delete;
};

}  // namespace qb
