// Counts the heap allocations made on this thread while a piece of code runs. Linking this file replaces
// the global operator new and delete of the test program (they pass through to malloc and free).
//
//   size_t made = CountAllocations([&] { sim.Frames(60); });
//   EXPECT_EQ(made, 0u);
#pragma once
#include <cstddef>
#include <functional>

namespace sw {

size_t CountAllocations(const std::function<void()>& work);

// Called on every counted allocation: a place for a debugger's breakpoint when a test finds one.
void AllocationCounted(std::size_t bytes);

}  // namespace sw
