// How a store's file would be compressed. Kept for the shape of SaveSettings; every store is plain text.
#pragma once
#include <cstdint>

namespace sw {

enum class CompressionMode : std::int32_t { None = 0, Gzip = 1 };

}  // namespace sw
