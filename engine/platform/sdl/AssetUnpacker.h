// Copies the game's assets out of a package into a plain folder, for Android: inside an APK the assets
// are readable only through SDL_RWops, while scenes, templates and text are read as ordinary files. The
// package lists its files in a manifest, one "<md5> <relative path>" a line (CMake writes it for Android
// builds); the copy is made again whenever the manifest differs from the one kept with the last copy.
//
//   std::string folder = internalStorage + "/assets";
//   if (AssetUnpacker::Unpack("", "asset-manifest.txt", folder)) options.assetsFolder = folder;
#pragma once
#include <string>

namespace sw {

class AssetUnpacker {
 public:
  static constexpr const char* kStampFile = ".asset-manifest";

  // `source` is the folder the manifest's paths are relative to, as SDL_RWFromFile reads it ("" for the
  // APK's assets folder). True when `target` holds the listed files afterwards.
  static bool Unpack(const std::string& source, const std::string& manifest, const std::string& target);
};

}  // namespace sw
