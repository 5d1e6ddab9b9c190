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

// For a walk over components (hooks, drawables), called at each step `i`: asks for the component
// 2 × kAhead on (its first kComponentBytes), and for the object of the one kAhead on, whose pointer
// has come in by then. Nearly every hook and drawable reads its object's transform, which is in the
// object's first cache line; asked for only when the component is, it came a miss late.
template <size_t kComponentBytes, size_t kAhead, class List>
inline void AskForComponentsAhead(const List& list, size_t i) {
  const size_t n = list.size();
  if (i + 2 * kAhead < n)
    if (const auto* c = list[i + 2 * kAhead]) AskFor<kComponentBytes>(c);
  if (i + kAhead < n)
    if (const auto* c = list[i + kAhead]) AskFor<64>(&c->Object());
}

}  // namespace sw
