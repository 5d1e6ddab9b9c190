// What the system tells the app about its life, for the engine's systems and the game's parts to act
// on: the app going to the background (a phone call, the home button, a minimised window) and
// coming back, memory running low, the app's end. The platform layer raises them (SdlEvents); a test
// raises them the same way, through it or here.
//
//   world.lifecycle.OnAppEvent.Add(this, &PauseButton::AppEventRaised);   // a component: held by Ref
//   world.lifecycle.Raise(AppEvent::EnterBackground);
//
// A going that repeats the state is raised once (SDL tells a phone's pause both as an app event and as a
// minimised window): EnterBackground only from the foreground, EnterForeground only from the background,
// Terminating once. The world's clock stands still in the background, and the first frame after coming
// back counts one frame step at most, whatever the wall clock did meanwhile (FrameStep).
#pragma once
#include "engine/core/Event.h"

namespace sw {

enum class AppEvent { EnterBackground, EnterForeground, LowMemory, Terminating };

// What the log says of it: "The app goes to the background".
const char* AppEventName(AppEvent event);

class AppLifecycle {
 public:
  // The step the frame after coming back takes at most: one frame of a 60 Hz screen.
  static constexpr float kReturnStep = 1.0f / 60.0f;

  Event<AppEvent> OnAppEvent;

  // Tells every listener, unless it repeats the state; true when it was told.
  bool Raise(AppEvent event);
  bool InBackground() const { return background_; }
  bool Terminated() const { return terminated_; }

  // The real step of a frame that measured `wallSeconds`: 0 in the background, at most kReturnStep for
  // the first frame after coming back, else `wallSeconds`.
  float FrameStep(float wallSeconds);

 private:
  bool background_ = false;
  bool returned_ = false;
  bool terminated_ = false;
};

}  // namespace sw
