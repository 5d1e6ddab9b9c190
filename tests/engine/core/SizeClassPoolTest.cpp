// The pool scene objects and components live in: blocks aligned and apart whatever their sizes, a freed
// block given out again, and the components of one class made in a row side by side in creation order
// (what the frame's walks rely on).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/SizeClassPool.h"
#include "engine/data/Declaration.h"
#include "support/Sim.h"

namespace sw {

class PoolProbe : public Component {
 public:
  char payload[72] = {};
  static void Declare(Declaration<PoolProbe>&) {}
};
SW_COMPONENT(PoolProbe)

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // the general heap, so that the sanitizer sees a use after free
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

TEST(SizeClassPool, BlocksOfEverySizeAreAlignedAndApartAndKeepWhatIsWrittenInThem) {
  struct Block {
    unsigned char* at;
    size_t size;
  };
  std::vector<Block> blocks;
  // Every size class and beyond the largest, several times, mixed.
  for (int round = 0; round < 3; ++round)
    for (size_t size = 1; size <= SizeClassPool::kLargest + 100; size += 7)
      blocks.push_back({static_cast<unsigned char*>(SizeClassPool::Allocate(size)), size});
  for (size_t i = 0; i < blocks.size(); ++i) {
    ASSERT_EQ(reinterpret_cast<uintptr_t>(blocks[i].at) % 16, 0u) << "size " << blocks[i].size;
    std::memset(blocks[i].at, int(i % 251), blocks[i].size);
  }
  auto sorted = blocks;
  std::sort(sorted.begin(), sorted.end(), [](const Block& a, const Block& b) { return a.at < b.at; });
  for (size_t i = 1; i < sorted.size(); ++i)
    ASSERT_LE(sorted[i - 1].at + sorted[i - 1].size, sorted[i].at) << "overlapping blocks";
  for (size_t i = 0; i < blocks.size(); ++i)
    for (size_t k = 0; k < blocks[i].size; ++k) ASSERT_EQ(blocks[i].at[k], i % 251) << "block " << i;
  for (const Block& b : blocks) SizeClassPool::Free(b.at, b.size);
}

TEST(SizeClassPool, AFreedBlockIsTheNextOneOfItsClass) {
  if (!kPooled) GTEST_SKIP() << "blocks come from the general heap under the address sanitizer";
  void* a = SizeClassPool::Allocate(40);
  void* b = SizeClassPool::Allocate(48);  // the same class: 33 to 48 bytes
  SizeClassPool::Free(a, 40);
  EXPECT_EQ(SizeClassPool::Allocate(33), a);
  SizeClassPool::Free(b, 48);
  void* other = SizeClassPool::Allocate(24);
  EXPECT_NE(other, b) << "another class";
  EXPECT_EQ(SizeClassPool::Allocate(48), b);
  SizeClassPool::Free(a, 33);
  SizeClassPool::Free(b, 48);
  SizeClassPool::Free(other, 24);
}

TEST(SizeClassPool, ComponentsOfOneClassMadeInARowLieSideBySideInCreationOrder) {
  if (!kPooled) GTEST_SKIP() << "blocks come from the general heap under the address sanitizer";
  Sim sim;
  // Blocks freed before (the world's start-up) would be given out first: taken out of the way.
  std::vector<std::pair<void*, size_t>> held;
  for (size_t size : {sizeof(PoolProbe), sizeof(SceneObject)})
    for (int i = 0; i < 2000; ++i) held.push_back({SizeClassPool::Allocate(size), size});
  std::vector<PoolProbe*> made;
  for (int i = 0; i < 200; ++i) {
    SceneObject* o = sim->CreateObject("Probe");
    o->AddComponent<PoolProbe>();  // others on the same object come between in the general heap
    made.push_back(o->AddComponent<PoolProbe>());
  }
  const size_t step =
      (sizeof(PoolProbe) + SizeClassPool::kGranule - 1) / SizeClassPool::kGranule * SizeClassPool::kGranule;
  size_t adjacent = 0;
  for (size_t i = 1; i < made.size(); ++i)
    adjacent +=
        reinterpret_cast<char*>(made[i]) - reinterpret_cast<char*>(made[i - 1]) == ptrdiff_t(2 * step);
  // All but where a chunk ends (a few hundred blocks each).
  EXPECT_GE(adjacent, made.size() - 4);
  // And the objects too, one class step apart.
  size_t objectsAdjacent = 0;
  for (size_t i = 1; i < made.size(); ++i) objectsAdjacent += &made[i]->Object() > &made[i - 1]->Object();
  EXPECT_GE(objectsAdjacent, made.size() - 4);
  for (auto [block, size] : held) SizeClassPool::Free(block, size);
}

}  // namespace
}  // namespace sw
