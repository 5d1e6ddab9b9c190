/*
 * Replaces the global operator new and delete so that heap allocations can be counted around a
 * piece of code. CountAllocations raises a thread-local flag, runs the work and returns how far
 * the thread's counter moved; Allocate, behind every form of new here, bumps that counter. Blocks
 * come from malloc or posix_memalign, both of which free accepts, so every form of delete is the
 * same call.
 */
#include "support/CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace sw {
namespace {
thread_local bool counting = false;
thread_local size_t counted = 0;

void* Allocate(std::size_t bytes, std::size_t alignment) {
  if (counting) {
    ++counted;
    counting = false;  // whatever the breakpoint hook does is not counted
    AllocationCounted(bytes);
    counting = true;
  }
  // malloc may answer a zero size with null, which the check below would take for exhausted
  // memory.
  if (bytes == 0) bytes = 1;
  void* p = nullptr;
  // The plain forms pass 0 and land here; an alignment of 64, say, goes to posix_memalign.
  if (alignment <= alignof(std::max_align_t)) {
    p = std::malloc(bytes);
  } else if (::posix_memalign(&p, alignment, bytes) != 0) {
    p = nullptr;
  }
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

void AllocationCounted(std::size_t) {}

size_t CountAllocations(const std::function<void()>& work) {
  // The counter is never reset, so only the difference belongs to this call.
  size_t before = counted;
  counting = true;
  work();
  counting = false;
  return counted - before;
}

}  // namespace sw

void* operator new(std::size_t n) { return sw::Allocate(n, 0); }
void* operator new[](std::size_t n) { return sw::Allocate(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return sw::Allocate(n, std::size_t(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return sw::Allocate(n, std::size_t(a)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return sw::Allocate(n, 0);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
