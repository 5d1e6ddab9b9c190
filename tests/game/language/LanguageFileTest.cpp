// The authored pair file: every line a pair that loads, and every label text that the scenes and
// templates carry translatable both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/data/Assets.h"
#include "game/language/LanguagePairs.h"

namespace sw {
namespace {

// A file that cannot be loaded comes back as an empty string, which the first test turns into a
// plain failure before it looks at single lines.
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
    // On a last line without a newline, end is npos; the huge count end - start is then cut by
    // substr to what is left of the text.
    std::string line = text.substr(start, end - start);
    // The npos case is kept apart because npos + 1 wraps to 0 and would start the walk over from
    // the top.
    start = end == std::string::npos ? text.size() : end + 1;
    // Blank lines are no pairs, so they stay out of the count that is compared with the table
    // below.
    if (line.empty()) continue;
    ++lines;
    EXPECT_EQ(std::count(line.begin(), line.end(), ':'), 1) << "one colon per line: " << line;
  }
  LanguagePairs table = LanguagePairs::Parse(text);
  EXPECT_EQ(int(table.Pairs().size()), lines) << "a repeated English text cuts the file short";
  // Only the Chinese side needs a set: a repeated English text already shows up as a pair count
  // below the line count.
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
  // The bytes are read as unsigned char since isalpha is undefined for negative values. A byte
  // from 0x80 up belongs to a multi-byte UTF-8 character, so Chinese text counts as letters while
  // "12/30" does not.
  for (unsigned char c : text)
    if (std::isalpha(c) || c >= 0x80) return true;
  return false;
}

// A label text "${name}" is filled in by the object placing the template ("with"); the value counts then.
bool IsFilledIn(const std::string& text) {
  // The size test refuses "${}", whose name would be empty. The whole text must be the
  // placeholder: "Level ${n}" counts as ordinary text.
  return text.size() > 3 && text.rfind("${", 0) == 0 && text.back() == '}';
}

// Collect runs over all files first and AddFilledInValues once after them, because a scene may be
// read before the template it places, when the names that template's labels take are not known
// yet.
struct LabelTexts {
  std::vector<std::pair<std::string, std::string>> texts;          // (file, text)
  std::map<std::string, std::set<std::string>> filledIn;           // template -> names its labels take
  std::vector<std::tuple<std::string, std::string, Json>> placed;  // (file, template, "with")

  // The recursion hands templateName down unchanged, so a label nested at any depth is filed under
  // the file it was found in.
  void Collect(const Json& j, const std::string& file, const std::string& templateName) {
    if (j.is_object()) {
      auto type = j.find("type");
      auto text = j.find("text");
      if (type != j.end() && type->is_string() && (*type == "Label" || *type == "RichLabel") &&
          text != j.end() && text->is_string()) {
        std::string value = text->get<std::string>();
        // The name is cut from between "${" and "}": "${title}" has 8 characters, so substr(2, 5)
        // gives "title".
        if (IsFilledIn(value))
          filledIn[templateName].insert(value.substr(2, value.size() - 3));
        else
          texts.emplace_back(file, value);
      }
      auto tmpl = j.find("template");
      auto with = j.find("with");
      if (tmpl != j.end() && tmpl->is_string() && with != j.end() && with->is_object())
        placed.emplace_back(file, tmpl->get<std::string>(), *with);
      // The walk also enters "with" and the children of a placed template, so labels nested there
      // are collected as well.
      for (const auto& [key, value] : j.items()) Collect(value, file, templateName);
    } else if (j.is_array()) {
      for (const auto& value : j) Collect(value, file, templateName);
    }
  }

  // The values given for the names a template's labels take.
  void AddFilledInValues() {
    // Values in "with" that no label of the template takes are passed over, since they need not be
    // shown text. A template without such labels gets an empty set from the map and adds nothing.
    for (const auto& [file, templateName, with] : placed)
      for (const std::string& name : filledIn[templateName])
        if (with.contains(name) && with[name].is_string())
          texts.emplace_back(file, with[name].get<std::string>());
  }
};

TEST(LanguageFile, CoversEveryLabelTextOfTheScenesAndTemplates) {
  LanguagePairs table = LanguagePairs::Parse(LanguageFile());
  LabelTexts labels;
  for (const char* folder : {"scenes", "templates"}) {
    std::filesystem::path root = std::filesystem::path(STORMWARD_ASSETS_DIR) / folder;
    // The directory iterator throws on a path that does not exist, so an absent folder is skipped
    // here.
    if (!std::filesystem::exists(root)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // The name takes the form that "template" entries use: templates/level/HUD.json becomes
      // "level/HUD", with forward slashes on every platform.
      std::string templateName =
          std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
      labels.Collect(Assets::ParseJson(content, entry.path().string()), entry.path().string(), templateName);
    }
  }
  labels.AddFilledInValues();
  // If the collected names stopped matching the placed ones, the filled-in texts would drop out
  // unnoticed and the loop below would still pass; this known template guards against that.
  ASSERT_FALSE(labels.filledIn["level/HUD"].empty())
      << "the level bar's texts are filled in where it is placed";
  for (const auto& [file, text] : labels.texts) {
    if (!HasLetters(text)) continue;    // numbers and signs read the same in both languages
    if (text == "Stormward") continue;  // the game's name is its Latin wordmark in both languages
    // A label may be authored in either language, so a change in one direction is enough to prove
    // a pair. A pair with equal sides would not count, but the test above rules those out.
    bool english = table.Translate(true, text) != text;
    bool chinese = table.Translate(false, text) != text;
    EXPECT_TRUE(english || chinese) << "\"" << text << "\" in " << file
                                    << " has no pair in assets/text/Language";
  }
}

}  // namespace
}  // namespace sw
