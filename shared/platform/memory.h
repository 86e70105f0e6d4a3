// Giving memory back to the operating system.
#pragma once

namespace platform {

// Hands the free room of the heap back to the system where the allocator
// can, so that a program that has just dropped a large structure does not
// keep it resident while other threads allocate elsewhere. Changes nothing
// the program can see; does nothing where the allocator offers no such call.
void release_free_memory();

}  // namespace platform
