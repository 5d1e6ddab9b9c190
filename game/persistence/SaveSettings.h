// Options a store is opened with. No store operation reads them: the files stay plain, uncompressed
// JSON whatever is set here, so a player can read and fix their own save.
#pragma once
#include <string>

#include "game/persistence/CompressionMode.h"
#include "game/persistence/SecurityMode.h"

namespace sw {

class SaveSettings {
 public:
  sw::SecurityMode GetSecurityMode() const { return securityMode; }
  void SetSecurityMode(sw::SecurityMode value) { securityMode = value; }
  sw::CompressionMode GetCompressionMode() const { return compressionMode; }
  void SetCompressionMode(sw::CompressionMode value) { compressionMode = value; }
  const std::string& GetPassword() const { return password; }
  void SetPassword(std::string value) { password = std::move(value); }

 private:
  sw::SecurityMode securityMode = sw::SecurityMode::None;
  sw::CompressionMode compressionMode = sw::CompressionMode::None;
  std::string password;
};

}  // namespace sw
