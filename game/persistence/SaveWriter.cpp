#include "game/persistence/SaveWriter.h"

#include "game/persistence/FileAccess.h"

namespace sw {

bool SaveWriter::LoadString(const std::string& filename) {
  return FileAccess::LoadString(filename, true).has_value();
}

bool SaveWriter::LoadString(const std::string& filename, const SaveSettings&) { return LoadString(filename); }

}  // namespace sw
