// ScreenFader: draws the scene transition (World::Transition()): a full-screen colour over everything,
// its alpha the transition's cover (0 clear, 1 covered). The transition itself (cover, load, uncover, and
// dropping a request while one runs) lives in the core; LoadScene here is the bindable way to ask for it.
// While the screen is covering, the fader also takes the pointer, so a second click lands on nothing.
//
// Keep one on an object that survives scene loads (the bootstrap's), or put one in every scene, so the
// uncovering of the new scene is drawn too.
//
//   { "type": "ScreenFader", "color": "#000000" }
//   "onClick": [ { "object": "Fader", "call": "ScreenFader.LoadScene", "arg": "LevelOne" } ]
#pragma once
#include <climits>
#include <string>

#include "engine/data/Declaration.h"
#include "engine/render/Drawable.h"

namespace sw {

class ScreenFader : public Drawable {
 public:
  Color color = Color::Black();

  DrawLayer Layer() const override { return DrawLayer::Screen; }
  ScreenFader() { sortingOrder = INT_MAX; }  // on top of every canvas
  void Draw(DrawContext& context) override;

  // Starts the transition to `sceneName`; dropped (false) while one is running.
  bool FadeTo(const std::string& sceneName);
  void LoadScene(std::string sceneName) { FadeTo(sceneName); }
  // The alpha drawn now.
  float Alpha() const;
  // Whether the fader takes the pointer now.
  bool BlocksPointer() const;

  static void Declare(Declaration<ScreenFader>& d) {
    d.Field("color", &ScreenFader::color).Operation("LoadScene", &ScreenFader::LoadScene);
  }
};

}  // namespace sw
