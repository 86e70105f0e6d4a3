// Room that one thread reuses from call to call (a buffer, a stack), kept for
// the thread's life.
//
// A plain `thread_local` object is destroyed when its thread ends. With the
// emulated thread-local storage of MinGW-w64 the storage of such an object
// can be given back before its destructor runs, which then frees what is no
// longer there; so on MinGW the object is made once per thread and never
// destroyed: its room goes back with the process. Elsewhere it is an ordinary
// thread_local object (so leak checkers see nothing left over).
#pragma once

namespace platform {

// The calling thread's `T`, made with `T()` on the first call. `Tag` tells
// apart the uses of one type: each place declares a tag of its own.
template <typename Tag, typename T>
T& thread_scratch() {
#ifdef __MINGW32__
  thread_local T* scratch = new T();
  return *scratch;
#else
  thread_local T scratch;
  return scratch;
#endif
}

}  // namespace platform
