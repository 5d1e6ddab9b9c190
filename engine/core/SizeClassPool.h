// SizeClassPool: where scene objects and components live. Blocks of one size class (16-byte steps, up
// to kLargest bytes) are cut in turn from chunks of their own, and a freed block is the next one given
// out again. So the components of one class, made one after another (a level's enemies from one
// template), lie side by side in creation order, which is the order the frame walks them in (hooks,
// drawables, colliders); from the general heap they came spread over the pages among everything else a
// template copy allocates, and a big level paid a cache and page miss per component per walk.
//
// Chunks are kept for the next blocks of their class, never given back. Under AddressSanitizer the
// blocks come from the general heap, so that it still sees a use after free.
#pragma once
#include <cstddef>

namespace sw {

class SizeClassPool {
 public:
  static constexpr size_t kGranule = 16;
  static constexpr size_t kLargest = 1024;  // bigger ones come from the general heap
  static constexpr size_t kChunkBytes = 64 * 1024;

  // At least `bytes`, aligned to 16. Thread safe.
  static void* Allocate(size_t bytes);
  // `bytes` is what was asked of Allocate.
  static void Free(void* block, size_t bytes) noexcept;
};

}  // namespace sw
