// Counts every heap allocation of the process at the C allocator: operator new, the simulation's
// aligned allocator, the standard library's and the system libraries' own calls all end in
// malloc, calloc, realloc or one of the aligned forms, which this file takes over and hands to
// the C library's own implementation. Counting operator new alone misses whatever a library
// allocates with malloc.
#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {

std::atomic<std::uint64_t> g_Allocations{0};
bool g_Trace = false;
thread_local bool t_InTrace = false;

void Count() {
  g_Allocations.fetch_add(1, std::memory_order_relaxed);
  if (!g_Trace || t_InTrace) return;
  // Where it came from, for finding what allocates (addresses: see docs/performance.md).
  t_InTrace = true;
  void* frames[24];
  const int n = backtrace(frames, 24);
  static const char kMark[] = "--- allocation\n";
  (void)!write(2, kMark, sizeof kMark - 1);
  backtrace_symbols_fd(frames, n, 2);
  t_InTrace = false;
}

}  // namespace

namespace bench {

std::uint64_t AllocationCount() {
  return g_Allocations.load(std::memory_order_relaxed);
}

void TraceAllocations(bool on) {
  g_Trace = on;
}

}  // namespace bench

extern "C" {

void* malloc(std::size_t size) {
  Count();
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
  Count();
  return __libc_calloc(count, size);
}

// Growing or shrinking a block counts as an allocation; so does realloc(nullptr, n).
void* realloc(void* p, std::size_t size) {
  if (size != 0) Count();
  return __libc_realloc(p, size);
}

void free(void* p) {
  __libc_free(p);
}

void* memalign(std::size_t alignment, std::size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  // The C library's own checks: a power of two, and a multiple of a pointer's size.
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
  Count();
  void* p = __libc_memalign(alignment, size);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}

}  // extern "C"
