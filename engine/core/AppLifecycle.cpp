#include "engine/core/AppLifecycle.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace sw {

const char* AppEventName(AppEvent event) {
  switch (event) {
    case AppEvent::EnterBackground:
      return "The app goes to the background";
    case AppEvent::EnterForeground:
      return "The app is back in the foreground";
    case AppEvent::LowMemory:
      return "The system is low on memory";
    case AppEvent::Terminating:
      return "The app is ending";
  }
  return "?";
}

bool AppLifecycle::Raise(AppEvent event) {
  switch (event) {
    case AppEvent::EnterBackground:
      if (background_) return false;
      background_ = true;
      break;
    case AppEvent::EnterForeground:
      if (!background_) return false;
      background_ = false;
      returned_ = true;
      break;
    case AppEvent::LowMemory:
      break;
    case AppEvent::Terminating:
      if (terminated_) return false;
      terminated_ = true;
      break;
  }
  Log::Info(AppEventName(event));
  OnAppEvent.Invoke(event);
  return true;
}

float AppLifecycle::FrameStep(float wallSeconds) {
  if (background_) return 0;
  if (!returned_) return wallSeconds;
  returned_ = false;
  return std::min(wallSeconds, kReturnStep);
}

}  // namespace sw
