#include "game/persistence/SaveWriter.h"

#include "game/persistence/FileAccess.h"

namespace sw {

// Asked at every start for both stores: whether the file could be read is known without reading it,
// which an oversized file would make slow.
bool SaveWriter::LoadString(const std::string& filename) { return FileAccess::CanLoad(filename, true); }

bool SaveWriter::LoadString(const std::string& filename, const SaveSettings&) { return LoadString(filename); }

}  // namespace sw
