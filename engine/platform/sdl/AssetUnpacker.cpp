/*
 * Reads the manifest through SDL_RWops and compares its text with the stamp kept in the target
 * folder; when they match, nothing is copied. Otherwise each listed file is read whole into memory
 * and written out through Files, and the manifest's text becomes the new stamp. The first file
 * that cannot be read or written ends the run with the stamp untouched.
 */
#include "engine/platform/sdl/AssetUnpacker.h"

#include <SDL.h>

#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace sw {
namespace {
// Reads in 64 KiB pieces until SDL_RWread gives 0, so the size need not be known beforehand. An
// empty file gives true and an empty `out`.
bool ReadAll(const std::string& path, std::string& out) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return false;
  out.clear();
  char buffer[64 * 1024];
  size_t n;
  while ((n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) out.append(buffer, n);
  SDL_RWclose(rw);
  return true;
}
}  // namespace

bool AssetUnpacker::Unpack(const std::string& source, const std::string& manifest,
                           const std::string& target) {
  std::string list;
  if (!ReadAll(Files::Join(source, manifest), list)) {
    Log::Error("Assets not unpacked: no manifest " + Files::Join(source, manifest));
    return false;
  }
  std::string stampPath = Files::Join(target, kStampFile);
  // The md5 values matter only as part of this text: one changed value makes every file be copied
  // again.
  if (auto stamp = Files::ReadText(stampPath); stamp && *stamp == list) return true;

  std::istringstream lines(list);
  std::string line, bytes;
  int copied = 0;
  while (std::getline(lines, line)) {
    // Splits at the first space, so a path may contain spaces itself: "ab12 ui/my bar.png" gives
    // "ui/my bar.png".
    size_t space = line.find(' ');
    if (line.empty() || line[0] == '#' || space == std::string::npos) continue;
    std::string relative = line.substr(space + 1);
    if (relative.find("..") != std::string::npos || relative[0] == '/') {
      Log::Error("Assets: the manifest names a path outside the assets: " + relative);
      continue;
    }
    std::string to = Files::Join(target, relative);
    if (!ReadAll(Files::Join(source, relative), bytes)) {
      Log::Error("Assets: the package has no " + relative + " although the manifest lists it");
      return false;
    }
    size_t slash = to.rfind('/');
    if (slash != std::string::npos) Files::CreateFolder(to.substr(0, slash));
    if (!Files::WriteTextAtomic(to, bytes)) {
      Log::Error("Assets: cannot write " + to);
      return false;
    }
    ++copied;
  }
  // The stamp goes last: an interrupted copy is made again next start.
  if (!Files::WriteTextAtomic(stampPath, list)) return false;
  Log::Info("Assets: unpacked " + std::to_string(copied) + " files into " + target);
  return true;
}

}  // namespace sw
