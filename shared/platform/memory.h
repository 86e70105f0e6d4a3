// How the program's heap grows and gives memory back to the operating system.
// The only place for calls of a particular allocator.
#pragma once

namespace platform {

// Hands the free room of the heap back to the system where the allocator
// can, so that a program that has just dropped a large structure does not
// keep it resident while other threads allocate elsewhere. Changes nothing
// the program can see; does nothing where the allocator offers no such call.
void release_free_memory();

// Lets the heap grow, and shrink, in large steps: the tools build and drop
// structures of hundreds of megabytes out of millions of small blocks, and
// asking the system for room a little at a time (and handing the top back
// as soon as it is free) costs them system time. Call once, at the start of
// the program, before any thread of its own. A choice the user made for the
// allocator (glibc: MALLOC_TOP_PAD_, or glibc.malloc.top_pad in
// GLIBC_TUNABLES) is kept. Does nothing where the allocator has no such
// setting.
void tune_allocator_for_large_heaps();

}  // namespace platform
