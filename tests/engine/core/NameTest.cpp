#include "engine/core/Name.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace sw {
namespace {

TEST(Name, OneTextIsOneNameHoweverItIsMade) {
  const std::string owned = "ui/health_bar_back";  // longer than a string keeps in itself
  const Name fromLiteral = "ui/health_bar_back", fromString = owned,
             fromView = std::string_view(owned), copied = fromLiteral;
  Name assigned;
  assigned = fromString;
  for (const Name* n : std::initializer_list<const Name*>{&fromString, &fromView, &copied, &assigned}) {
    EXPECT_EQ(*n, fromLiteral);
    EXPECT_EQ(&n->str(), &fromLiteral.str()) << "the same kept text";
  }
  EXPECT_EQ(fromLiteral, "ui/health_bar_back");
  EXPECT_EQ(fromLiteral, owned);
  EXPECT_FALSE(fromLiteral == Name("ui/health_bar_fill"));
  EXPECT_FALSE(fromLiteral == "ui/health_bar_bac");
  EXPECT_EQ(fromLiteral.size(), owned.size());
  const std::string& asText = fromLiteral;
  EXPECT_EQ(asText, owned);

  // The empty text, made any way, is the default Name.
  for (const Name& empty : {Name(), Name(""), Name(std::string()), Name(std::string_view())}) {
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty, Name());
    EXPECT_EQ(empty.str(), "");
    EXPECT_FALSE(empty == fromLiteral);
  }
}

// Texts from damaged data must not pile up: a text goes with its last holder, whichever way it went.
TEST(Name, AKeptTextGoesWithItsLastHolder) {
  const size_t before = Name::KeptCount();
  {
    Name a = "test/only_here";
    Name b = a, c = Name("test/only_here"), moved = std::move(c);
    EXPECT_EQ(Name::KeptCount(), before + 1);
    a = "test/another";
    EXPECT_EQ(Name::KeptCount(), before + 2);
    b = Name();
    moved = a;  // the last holder of the first text lets it go
    EXPECT_EQ(Name::KeptCount(), before + 1);
    EXPECT_EQ(moved, "test/another");
    const Name& itself = moved;
    moved = itself;
    EXPECT_EQ(moved, "test/another");
  }
  EXPECT_EQ(Name::KeptCount(), before);
}

TEST(Name, ThreadsMakingAndDroppingTheSameTextsAgree) {
  constexpr int kThreads = 4, kTexts = 300, kRounds = 20;
  const size_t before = Name::KeptCount();
  std::vector<std::vector<Name>> held(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &held] {
      for (int round = 0; round < kRounds; ++round) {
        std::vector<Name> names;
        for (int i = 0; i < kTexts; ++i) names.emplace_back("threaded/" + std::to_string(i));
        if (round == kRounds - 1) held[size_t(t)] = names;  // made and dropped, all but the last round
      }
    });
  for (auto& thread : threads) thread.join();
  for (int t = 1; t < kThreads; ++t)
    for (int i = 0; i < kTexts; ++i) EXPECT_EQ(&held[size_t(t)][size_t(i)].str(), &held[0][size_t(i)].str());
  for (int i = 0; i < kTexts; ++i) EXPECT_EQ(held[0][size_t(i)], "threaded/" + std::to_string(i));
  EXPECT_EQ(Name::KeptCount(), before + kTexts);
  held.clear();
  EXPECT_EQ(Name::KeptCount(), before);
}

}  // namespace
}  // namespace sw
