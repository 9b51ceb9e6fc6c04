// Memory for scene objects, components and their small lists, kept on per-size free lists once
// freed and handed out again, so things made and destroyed while playing (a monitor's samples, a
// marker) stop reaching the C allocator once the lists have grown to the game's usual need.
// Blocks up to `kLargestRecycled` bytes are kept; larger ones go straight to the heap. Freed
// blocks are never given back to the heap. Scenes live on the main thread, and so do these lists.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace engine {

inline constexpr std::size_t kLargestRecycled = 4096;

// Address-sanitized builds hand every block straight to the heap, so that a use after free of a
// scene thing is still caught there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kRecycling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kRecycling = false;
#else
inline constexpr bool kRecycling = true;
#endif
#else
inline constexpr bool kRecycling = true;
#endif

void* TakeRecycled(std::size_t bytes);
void GiveRecycled(void* block, std::size_t bytes) noexcept;

// The same for allocators freed by address alone (C libraries'): the block remembers its size
// in a header ahead of it. Zeroed, as calloc gives it.
void* TakeRecycledZeroed(std::size_t bytes);
void GiveRecycled(void* block) noexcept;
// What was asked for when the block was taken.
std::size_t RecycledSize(const void* block) noexcept;

// An allocator for the standard containers that draws on the same lists.
template <class T>
struct RecyclingAllocator {
  using value_type = T;

  RecyclingAllocator() = default;
  template <class U>
  RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "recycled blocks are max-aligned");
    return static_cast<T*>(TakeRecycled(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { GiveRecycled(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const RecyclingAllocator<U>&) const noexcept {
    return true;
  }
};

template <class T>
using RecycledVector = std::vector<T, RecyclingAllocator<T>>;

// A base whose class-wide new and delete recycle: every class derived from it is allocated from
// the lists (its deleting destructor passes the most derived size back).
struct RecycledAllocation {
  static void* operator new(std::size_t bytes) { return TakeRecycled(bytes); }
  static void operator delete(void* block, std::size_t bytes) noexcept {
    GiveRecycled(block, bytes);
  }
  // Over-aligned types and placement keep the global forms.
  static void* operator new(std::size_t bytes, std::align_val_t align) {
    return ::operator new(bytes, align);
  }
  // The unsized global form: the sized one is only declared where sized deallocation is on.
  static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
    ::operator delete(block, align);
  }
  static void* operator new(std::size_t, void* place) noexcept { return place; }
  static void operator delete(void*, void*) noexcept {}
};

}  // namespace engine
