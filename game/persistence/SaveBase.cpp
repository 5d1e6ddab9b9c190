#include "game/persistence/SaveBase.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "game/persistence/FileAccess.h"

namespace sw {
namespace {

// A log line holds one reason of reasonable length: the library's "[json.exception.parse_error.101] "
// prefix says nothing to a reader, a refused value may be long, and a line break inside it would pass
// for a line of its own.
std::string OneLineReason(std::string_view reason) {
  constexpr size_t kMaxReason = 200;
  if (reason.starts_with("[json.exception.")) {
    size_t end = reason.find("] ");
    if (end != std::string_view::npos) reason.remove_prefix(end + 2);
  }
  std::string out;
  for (char c : reason) out += (unsigned char)c < 0x20 || c == 0x7F ? ' ' : c;
  if (out.size() > kMaxReason) {
    size_t cut = kMaxReason;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    out.resize(cut);
    out += "...";
  }
  return out;
}

}  // namespace

std::string SaveBase::FileName() const { return FileAccess::GetFilenameWithExtension(_root, false); }

std::string SaveBase::Describe(std::string_view message, const std::string* key,
                               std::string_view reason) const {
  std::string line(message);
  line += ": ";
  line += FileName();
  if (key) {
    using Json = JsonSerialiser::Json;
    line += ", key ";
    line += Json(*key).dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  if (!reason.empty()) {
    line += " (";
    line += OneLineReason(reason);
    line += ")";
  }
  return line;
}

void SaveBase::LogMissingKey(const std::string& key) const {
  Log::Error(Describe("Key does not Exist", &key));
  Log::Info(Describe("Deserialisation failed", &key, "not stored"));
}

void SaveBase::LogUnreadableValue(const std::string& key, const char* reason) const {
  Log::Info(Describe("Deserialisation failed", &key, reason ? reason : ""));
}

void SaveBase::LogWrongType(const std::string& key, const char* reason) const {
  Log::Warning(Describe("Deserialisation failed", &key, reason ? reason : ""));
}

void SaveBase::Load(bool rootMightNotExist) {
  _dropsUnread = false;
  if (!FileAccess::CreateRootFolder()) {
    LoadText(std::nullopt, rootMightNotExist);
    return;
  }
  // Looked at before reading: an oversized file costs no time and no memory, and a FIFO, a folder or a
  // device in the file's place is damage, not a missing file that defaults may be written over.
  Files::StoredFile file = Files::ReadStored(FileAccess::FilePath(_root, false), maxFileBytes);
  switch (file.status) {
    case Files::ReadStatus::Missing:
      LoadText(std::nullopt, rootMightNotExist);
      return;
    case Files::ReadStatus::TooLarge:
      RefuseOversized(file.size);
      return;
    case Files::ReadStatus::Unreadable:
      _items = JsonSerialiser::Json::object();
      _damaged = true;
      Log::Error(Describe("Deserialization failed", nullptr, file.reason));
      return;
    case Files::ReadStatus::Read:
      LoadText(FileAccess::DecodeText(file.bytes), rootMightNotExist);
      return;
  }
}

void SaveBase::RefuseOversized(std::uintmax_t size) {
  _items = JsonSerialiser::Json::object();
  _damaged = true;
  Log::Error(Describe(
      "Deserialization failed", nullptr,
      std::to_string(size) + " bytes, more than the " + std::to_string(maxFileBytes) + " a store may hold"));
}

void SaveBase::LoadText(const std::optional<std::string>& text, bool rootMightNotExist) {
  if (text && text->size() > maxFileBytes) {
    RefuseOversized(text->size());
    return;
  }
  _items = JsonSerialiser::Json::object();
  _damaged = false;
  if (!text || text->empty()) {
    if (rootMightNotExist) return;
    Log::Error(Describe("Roots not exist"));
    Log::Error(Describe("Deserialization failed", nullptr, text ? "empty file" : "no readable file"));
    return;
  }
  try {
    auto parsed = JsonSerialiser::Parse(*text, maxNesting);
    if (!parsed.is_object())
      throw std::invalid_argument(std::string("a JSON ") + parsed.type_name() + ", not an object");
    _items = std::move(parsed);
  } catch (const std::exception& e) {
    _damaged = true;
    Log::Error(Describe("Deserialization failed", nullptr, e.what()));
  }
}

bool SaveBase::Save() {
  std::string text;
  try {
    text = JsonSerialiser::Serialize(_items);
  } catch (const std::exception& e) {
    Log::Error(Describe("Serialization failed", nullptr, e.what()));
    return false;
  }
  // The player's damaged progress, or a value no read could use, is kept aside before anything
  // replaces it: a player or a helper may still get it back from there. (Gone since the load: nothing
  // to keep.) The same keeping as the preferences and the card file have.
  if (!FileAccess::CreateRootFolder()) {
    Log::Error(Describe("Failed to write to file"));
    return false;
  }
  Files::Replaced written =
      Files::WriteOver(FileAccess::FilePath(_root, false), text, _damaged || _dropsUnread, maxDamagedCopies);
  if (written.keptAsideFailed) {
    Log::Error(Describe("Failed to write to file", nullptr,
                        "the damaged file cannot be kept aside, so it is not overwritten"));
    return false;
  }
  if (!written.written) {
    Log::Error(Describe("Failed to write to file"));
    return false;
  }
  if (written.keptPath) {
    const std::string kept = written.keptPath->substr(written.keptPath->find_last_of('/') + 1);
    if (_damaged)
      Log::Warning("Kept the damaged " + FileName() + " as " + kept + " before overwriting it");
    else
      Log::Warning("Kept " + FileName() + " as " + kept + " before overwriting the value it held under \"" +
                   _droppedKey + "\", of another type than the game writes there");
  }
  _dropsUnread = false;
  _damaged = false;
  return true;
}

}  // namespace sw
