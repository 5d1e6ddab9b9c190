// How a store's file would be protected. Kept for the shape of SaveSettings; every store is plain text.
#pragma once
#include <cstdint>

namespace sw {

enum class SecurityMode : std::int32_t { None = 0, Aes = 1, Base64 = 2 };

}  // namespace sw
