#include "engine/scene/Recycled.h"

#include <array>

namespace engine {
namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kClasses = kLargestRecycled / kGrain;

struct FreeBlock {
  FreeBlock* next;
};

// Trivially destructible, so blocks freed by objects destroyed at exit still find their list.
std::array<FreeBlock*, kClasses + 1> g_Free{};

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

}  // namespace engine
