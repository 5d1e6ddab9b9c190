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
  for (const Name* n : {&fromString, &fromView, &copied}) {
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

TEST(Name, ThreadsMakingTheSameTextsGetTheSameNames) {
  constexpr int kThreads = 4, kTexts = 500;
  std::vector<std::vector<const std::string*>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &seen] {
      for (int i = 0; i < kTexts; ++i) seen[size_t(t)].push_back(&Name("threaded/" + std::to_string(i)).str());
    });
  for (auto& thread : threads) thread.join();
  for (int t = 1; t < kThreads; ++t) EXPECT_EQ(seen[size_t(t)], seen[0]);
  for (int i = 0; i < kTexts; ++i) EXPECT_EQ(*seen[0][size_t(i)], "threaded/" + std::to_string(i));
}

}  // namespace
}  // namespace sw
