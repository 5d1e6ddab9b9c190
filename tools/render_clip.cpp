// Renders audio recipes to WAV files, to listen to them and measure them while authoring:
//
//   g++ -std=c++20 -O2 -I. tools/render_clip.cpp engine/audio/Synth.cpp engine/audio/AudioClip.cpp
//       engine/core/Log.cpp -o /tmp/render_clip
//   /tmp/render_clip /tmp/clips assets/audio/*.json
//
// Not part of the build: the game renders its recipes itself at load.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: render_clip OUTPUT_FOLDER RECIPE.json...\n";
    return 2;
  }
  std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  int failures = 0;
  for (int i = 2; i < argc; ++i) {
    std::filesystem::path recipe = argv[i];
    std::ifstream in(recipe, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string name = recipe.stem().string();
    auto clip = sw::Synth::RenderText(text.str(), name, recipe.string());
    if (!clip) {
      ++failures;
      continue;
    }
    std::ofstream(out / (name + ".wav"), std::ios::binary) << sw::EncodeWav(*clip);
    std::cout << name << ": " << clip->lengthSeconds << " s, " << clip->channels << " channel(s)\n";
  }
  return failures == 0 ? 0 : 1;
}
