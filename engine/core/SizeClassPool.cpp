#include "engine/core/SizeClassPool.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>

#include "engine/core/WorkerPool.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define SW_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SW_POOL_BYPASS 1
#endif
#endif

namespace sw {
namespace {

// The pools themselves: none of it exists in a bypassing build.
#ifndef SW_POOL_BYPASS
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

// Chunks are cut in turn from regions of one huge page each where the system has them, so that a walk
// over thousands of objects does not miss the address translation cache on every few of them (a big
// level's objects and components fill thousands of small pages). Making a huge page costs a few
// milliseconds at its first touch, so the next region is made and touched on a worker, ahead.
#if defined(__linux__)
constexpr size_t kRegionBytes = 2 * 1024 * 1024;

char* MapRegion() {
  // Twice the size, to cut out a piece on a region boundary, where the system can back it by one page.
  void* reserved =
      mmap(nullptr, 2 * kRegionBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (reserved == MAP_FAILED) return nullptr;
  const uintptr_t at = reinterpret_cast<uintptr_t>(reserved);
  const uintptr_t aligned = (at + kRegionBytes - 1) & ~(kRegionBytes - 1);
  if (aligned > at) munmap(reserved, aligned - at);
  if (aligned + kRegionBytes < at + 2 * kRegionBytes)
    munmap(reinterpret_cast<void*>(aligned + kRegionBytes), at + 2 * kRegionBytes - aligned - kRegionBytes);
  madvise(reinterpret_cast<void*>(aligned), kRegionBytes, MADV_HUGEPAGE);  // a hint: ignored where not had
  return reinterpret_cast<char*>(aligned);
}

std::atomic<char*> spareRegion{nullptr};
std::atomic<bool> preparingSpare{false};

void PrepareSpareRegion() {
  if (preparingSpare.exchange(true)) return;
  WorkerPool::Shared().Submit([] {
    char* region = MapRegion();
    if (region) *reinterpret_cast<volatile char*>(region) = 0;  // its (huge) page is made here
    spareRegion.store(region);
    preparingSpare.store(false);
  });
}

char* NewRegion() {
  char* region = spareRegion.exchange(nullptr);
  if (!region) region = MapRegion();  // the first, or the worker is not done yet
  PrepareSpareRegion();
  return region;
}
#endif

char* NewChunk() {
#if defined(__linux__)
  static char *next = nullptr, *end = nullptr;  // under the pools' lock
  if (next == end) {
    next = NewRegion();
    end = next ? next + kRegionBytes : nullptr;
  }
  if (next) {
    char* chunk = next;
    next += SizeClassPool::kChunkBytes;
    return chunk;
  }
#endif
  // On a cache line, so that blocks of a class whose size is a multiple of 64 each start one.
  return static_cast<char*>(::operator new (SizeClassPool::kChunkBytes, std::align_val_t{64}));
}
#endif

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
    c.next = NewChunk();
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
