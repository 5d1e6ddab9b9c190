// Where the player's card collection lives: "playerData.csv" in the data folder (beside the store
// folder, not inside it). One helper so the card file and the new-game reset agree on the path.
#pragma once
#include <string>

#include "engine/platform/Files.h"

namespace sw {

class PlayerCardFile {
 public:
  static constexpr const char* fileName = "playerData.csv";
  static std::string Path() { return Files::Join(Files::DataFolder(), fileName); }
};

}  // namespace sw
