/*
 * Keeps freed blocks on singly linked lists, one per size class of `kGrain` bytes, with the link
 * stored in the freed block itself. Taking pops the most recently freed block and giving pushes
 * one, without a lock. The sized give needs the byte count of the take, as that alone picks the
 * list; zeroed blocks carry the count in a header instead.
 */
#include "engine/scene/Recycled.h"

#include <array>
#include <cstring>

namespace engine {
namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kClasses = kLargestRecycled / kGrain;

struct FreeBlock {
  FreeBlock* next;
};

// Trivially destructible, so blocks freed by objects destroyed at exit still find their list.
std::array<FreeBlock*, kClasses + 1> g_Free{};

// Rounds up to whole grains: with a grain of 16, 16 bytes are class 1 and 17 are class 2.
std::size_t SizeClass(std::size_t bytes) {
  return (bytes + kGrain - 1) / kGrain;
}

}  // namespace

void* TakeRecycled(std::size_t bytes) {
  const std::size_t c = SizeClass(bytes == 0 ? 1 : bytes);
  if (!kRecycling || c > kClasses) return ::operator new(bytes);
  if (FreeBlock* block = g_Free[c]) {
    g_Free[c] = block->next;
    return block;
  }
  // Takes the full class size rather than `bytes`, since the next user of this block may need all
  // of it.
  return ::operator new(c* kGrain);
}

void GiveRecycled(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  const std::size_t c = SizeClass(bytes == 0 ? 1 : bytes);
  if (!kRecycling || c > kClasses) {
    ::operator delete(block);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = g_Free[c];
  g_Free[c] = freed;
}

namespace {

struct alignas(std::max_align_t) SizeHeader {
  std::size_t bytes;
};

}  // namespace

void* TakeRecycledZeroed(std::size_t bytes) {
  auto* header = static_cast<SizeHeader*>(TakeRecycled(sizeof(SizeHeader) + bytes));
  header->bytes = bytes;
  // A recycled block holds what its last user left.
  std::memset(header + 1, 0, bytes);
  return header + 1;
}

void GiveRecycled(void* block) noexcept {
  if (!block) return;
  SizeHeader* header = static_cast<SizeHeader*>(block) - 1;
  GiveRecycled(header, sizeof(SizeHeader) + header->bytes);
}

std::size_t RecycledSize(const void* block) noexcept {
  return (static_cast<const SizeHeader*>(block) - 1)->bytes;
}

}  // namespace engine
