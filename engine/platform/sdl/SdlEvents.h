// SDL's events into the input snapshot. Positions arrive in logical pixels of the picture (which has the
// window's shape, Screen::LogicalWidth × LogicalHeight): SDL's renderer (SDL_RenderSetLogicalSize)
// already maps mouse coordinates into it, and maps finger coordinates to 0..1 of it, so a finger's
// position is that times the logical size. Android's back button is Escape.
//
// Each physical press reaches the game once. A touch is a touch: the mouse presses SDL makes from it
// are dropped (the pointer router would click twice), while its mouse motion is kept, so the pointer
// position follows the finger as the game's placement code expects. Touches SDL makes from a real
// mouse are dropped too.
#pragma once
#include <SDL.h>

#include "engine/input/Input.h"

namespace sw {

class SdlEvents {
 public:
  // Feeds one event; true when it asks the game to quit (the window closed, the system ends the app).
  static bool Feed(const SDL_Event& event, Input& input);
  static Key KeyOf(SDL_Keycode key);
  static int FingerId(SDL_FingerID finger);
};

}  // namespace sw
