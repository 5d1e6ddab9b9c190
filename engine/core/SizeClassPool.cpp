#include "engine/core/SizeClassPool.h"

#include <array>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SW_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SW_POOL_BYPASS 1
#endif
#endif

namespace sw {
namespace {

constexpr size_t kClasses = SizeClassPool::kLargest / SizeClassPool::kGranule;

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;  // freed blocks, the last freed first
  char* next = nullptr;       // the rest of the newest chunk
  char* end = nullptr;
};

struct Pools {
  std::mutex mutex;
  std::array<SizeClass, kClasses> classes;
};

// Never destroyed: objects of static lifetime may be freed after every destructor of this file ran.
Pools& ThePools() {
  static Pools* pools = new Pools;
  return *pools;
}

size_t ClassOf(size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / SizeClassPool::kGranule; }

}  // namespace

void* SizeClassPool::Allocate(size_t bytes) {
#ifdef SW_POOL_BYPASS
  return ::operator new(bytes);
#else
  if (bytes > kLargest) return ::operator new(bytes);
  const size_t index = ClassOf(bytes), size = (index + 1) * kGranule;
  Pools& pools = ThePools();
  std::lock_guard lock(pools.mutex);
  SizeClass& c = pools.classes[index];
  if (FreeBlock* block = c.free) {
    c.free = block->next;
    return block;
  }
  if (size_t(c.end - c.next) < size) {
    // On a cache line, so that blocks of a class whose size is a multiple of 64 each start one.
    c.next = static_cast<char*>(::operator new (kChunkBytes, std::align_val_t{64}));
    c.end = c.next + kChunkBytes;
  }
  void* block = c.next;
  c.next += size;
  return block;
#endif
}

void SizeClassPool::Free(void* block, size_t bytes) noexcept {
  if (!block) return;
#ifdef SW_POOL_BYPASS
  (void)bytes;
  ::operator delete(block);
#else
  if (bytes > kLargest) {
    ::operator delete(block);
    return;
  }
  Pools& pools = ThePools();
  std::lock_guard lock(pools.mutex);
  SizeClass& c = pools.classes[ClassOf(bytes)];
  c.free = new (block) FreeBlock{c.free};
#endif
}

}  // namespace sw
