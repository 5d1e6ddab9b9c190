// SDL's events into the input snapshot. Positions arrive in logical pixels of the picture (which has the
// window's shape, Screen::LogicalWidth × LogicalHeight): SDL's renderer (SDL_RenderSetLogicalSize)
// already maps mouse coordinates into it, and maps finger coordinates to 0..1 of it, so a finger's
// position is that times the logical size. Android's back button is Escape.
//
// Each physical press reaches the game once. A touch is a touch: the mouse presses SDL makes from it
// are dropped (the pointer router would click twice), while its mouse motion is kept, so the pointer
// position follows the finger as the game's placement code expects. Touches SDL makes from a real
// mouse are dropped too.
//
// The app's life goes to the world's AppLifecycle: the system's background and foreground events, and on
// a desktop the window minimised and restored, low memory, and the end (the system's, or the window
// closed). On Android SDL holds the app back, once it went to the background,
// only after the app has read its "did enter background" event, so these are handled in time from the
// event loop.
#pragma once
#include <SDL.h>

#include <optional>

#include "engine/core/AppLifecycle.h"
#include "engine/input/Input.h"

namespace sw {

class World;

class SdlEvents {
 public:
  // Feeds one event to the world's input and its lifecycle; true when it asks the game to quit (the
  // window closed, the system ends the app).
  static bool Feed(const SDL_Event& event, World& world);
  // The input part alone.
  static bool Feed(const SDL_Event& event, Input& input);
  // What the event tells of the app's life, if anything.
  static std::optional<AppEvent> AppEventOf(const SDL_Event& event);
  static Key KeyOf(SDL_Keycode key);
  static int FingerId(SDL_FingerID finger);
};

}  // namespace sw
