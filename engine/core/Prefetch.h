// AskFor: starts loading an object's cache lines (64 bytes each), to read it a little later without
// waiting. The long walks of a frame (hooks, drawables, colliders) go through objects scattered over
// the heap; asking a few ahead lets the memory work while the current one runs.
#pragma once
#include <cstddef>

namespace sw {

template <size_t kSize>
inline void AskFor(const void* object) {
  const char* at = static_cast<const char*>(object);
  for (size_t offset = 0; offset < kSize; offset += 64) __builtin_prefetch(at + offset);
  __builtin_prefetch(at + kSize - 1);
}

}  // namespace sw
