// The authored pair file: every line a pair that loads, and every label text that the scenes and
// templates carry translatable both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "game/language/LanguagePairs.h"

namespace sw {
namespace {

std::string LanguageFile() {
  Assets assets(STORMWARD_ASSETS_DIR);
  return assets.LoadText("Language").value_or("");
}

TEST(LanguageFile, EveryLineIsAPairAndEveryPairLoads) {
  std::string text = LanguageFile();
  ASSERT_FALSE(text.empty());
  int lines = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    start = end == std::string::npos ? text.size() : end + 1;
    if (line.empty()) continue;
    ++lines;
    EXPECT_EQ(std::count(line.begin(), line.end(), ':'), 1) << "one colon per line: " << line;
  }
  LanguagePairs table = LanguagePairs::Parse(text);
  EXPECT_EQ(int(table.Pairs().size()), lines) << "a repeated English text cuts the file short";
  std::set<std::string> chinese;
  for (const auto& pair : table.Pairs()) {
    EXPECT_FALSE(pair.english.empty());
    EXPECT_FALSE(pair.chinese.empty()) << pair.english;
    EXPECT_NE(pair.english, pair.chinese);
    EXPECT_TRUE(chinese.insert(pair.chinese).second)
        << "two pairs share " << pair.chinese << ": switching back to English would pick the first";
  }
}

bool HasLetters(const std::string& text) {
  for (unsigned char c : text)
    if (std::isalpha(c) || c >= 0x80) return true;
  return false;
}

void CollectLabelTexts(const Json& j, const std::string& file,
                       std::vector<std::pair<std::string, std::string>>& out) {
  if (j.is_object()) {
    auto type = j.find("type");
    auto text = j.find("text");
    if (type != j.end() && type->is_string() && (*type == "Label" || *type == "RichLabel") &&
        text != j.end() && text->is_string())
      out.emplace_back(file, text->get<std::string>());
    for (const auto& [key, value] : j.items()) CollectLabelTexts(value, file, out);
  } else if (j.is_array()) {
    for (const auto& value : j) CollectLabelTexts(value, file, out);
  }
}

TEST(LanguageFile, CoversEveryLabelTextOfTheScenesAndTemplates) {
  LanguagePairs table = LanguagePairs::Parse(LanguageFile());
  std::vector<std::pair<std::string, std::string>> texts;
  for (const char* folder : {"scenes", "templates"}) {
    std::filesystem::path root = std::filesystem::path(STORMWARD_ASSETS_DIR) / folder;
    if (!std::filesystem::exists(root)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      CollectLabelTexts(Assets::ParseJson(content, entry.path().string()), entry.path().string(), texts);
    }
  }
  for (const auto& [file, text] : texts) {
    if (!HasLetters(text)) continue;    // numbers and signs read the same in both languages
    if (text == "Stormward") continue;  // the game's name is its Latin wordmark in both languages
    bool english = table.Translate(true, text) != text;
    bool chinese = table.Translate(false, text) != text;
    EXPECT_TRUE(english || chinese) << "\"" << text << "\" in " << file
                                    << " has no pair in assets/text/Language";
  }
}

}  // namespace
}  // namespace sw
