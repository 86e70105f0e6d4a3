#include "memory.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void release_free_memory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void tune_allocator_for_large_heaps() {
#if defined(__GLIBC__)
  // The room added above what a growing heap needs, and kept at its top
  // when the heap shrinks. Setting it also fixes glibc's mmap threshold at
  // its start value (no longer raised as large blocks are freed), which on
  // its own costs the tools system time; with 16 MiB they come out ahead
  // (draftmerge on a large working folder 0.70 -> 0.63 s), while 32 MiB and
  // more gained nothing further and kept 32 MiB more resident at its peak.
  constexpr int top_pad = 16 << 20;
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  if (std::getenv("MALLOC_TOP_PAD_") != nullptr ||
      (tunables != nullptr && std::strstr(tunables, "glibc.malloc.top_pad") != nullptr))
    return;
  mallopt(M_TOP_PAD, top_pad);
#endif
}

}  // namespace platform
