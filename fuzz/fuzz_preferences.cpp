// The preference reader: any bytes as preferences.json (the "Stars" and other stored integers) in the
// data folder, kept in memory (FuzzDataFolder.h). Reading it must never crash: a file that is not one
// JSON object is damaged, logged, and read as no preferences. Then a write must keep what was read
// (another key changed, the file read again: the same answers) and, for a damaged file, keep its bytes
// aside as preferences.json.damaged before replacing it. fuzz/run seeds it from fuzz/seeds/preferences.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzDataFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"

namespace {

void Check(bool ok) {
  if (!ok) ::abort();
}

// How often the reader said the file is damaged: its own error lines, not a key's text in a warning.
int DamageLines(const std::string& path) {
  const std::string said = "The preferences file " + path + " is damaged (";
  int n = 0;
  for (const sw::LogEntry& e : sw::Log::Captured().Entries())
    if (e.level == sw::LogLevel::Error && e.message.rfind(said, 0) == 0) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (sw::Log::SetEcho(false), true);
  (void)quiet;
  FuzzDataFolder::Fresh();
  sw::Log::Captured().Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string path = sw::Preferences::FilePath();
  Check(sw::Files::WriteTextAtomic(path, text));

  const bool hadStars = sw::Preferences::HasKey("Stars");
  const int stars = sw::Preferences::GetInt("Stars", -1);
  if (!hadStars) Check(sw::Preferences::GetInt("Stars", -2) == -2);
  const bool damaged = DamageLines(path) > 0;
  Check(!damaged || (!hadStars && stars == -1));

  // A write of another key, then the file read again, as at the next start.
  sw::Preferences::SetInt("FuzzKey", 7);
  if (damaged) {
    const auto kept = sw::Files::ReadText(path + ".damaged");
    Check(kept && *kept == text);
  }
  sw::Preferences::Reload();
  Check(sw::Preferences::GetInt("FuzzKey", -1) == 7);
  Check(sw::Preferences::HasKey("Stars") == hadStars);
  Check(sw::Preferences::GetInt("Stars", -1) == stars);
  Check(DamageLines(path) == (damaged ? 1 : 0));

  // Deleting a key is stored too.
  sw::Preferences::DeleteKey("Stars");
  sw::Preferences::Reload();
  Check(!sw::Preferences::HasKey("Stars") && sw::Preferences::GetInt("FuzzKey", -1) == 7);
  return 0;
}
