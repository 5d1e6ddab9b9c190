#include "engine/platform/sdl/SdlEvents.h"

#include "engine/core/World.h"
#include "engine/platform/Screen.h"

namespace sw {

// Letters, digits and function keys are mapped by their distance from the first of the range, so
// SDLK_c becomes Key::A + 2. This needs the Key enumerators of each range to stay consecutive and
// in SDL's order.
Key SdlEvents::KeyOf(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return Key::Unknown;
  }
}

// Keeping the low 31 bits makes the id a non-negative int: 0x100000005 becomes 5.
int SdlEvents::FingerId(SDL_FingerID finger) { return int(uint64_t(finger) & 0x7fffffff); }

namespace {
int ButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}
Vec2 FingerPosition(const SDL_TouchFingerEvent& f) {
  return {f.x * Screen::LogicalWidth(), f.y * Screen::LogicalHeight()};
}
}  // namespace

std::optional<AppEvent> SdlEvents::AppEventOf(const SDL_Event& e) {
  switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND:
      return AppEvent::EnterBackground;
    case SDL_APP_DIDENTERFOREGROUND:
      return AppEvent::EnterForeground;
    case SDL_APP_LOWMEMORY:
      return AppEvent::LowMemory;
    case SDL_APP_TERMINATING:
    case SDL_QUIT:
      return AppEvent::Terminating;
    case SDL_WINDOWEVENT:
      // Not hidden and shown: a window manager unmaps and maps a window as it takes it in, at the start.
      // A window hidden by minimising is told as minimised too.
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          return AppEvent::EnterBackground;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          return AppEvent::EnterForeground;
        default:
          return std::nullopt;
      }
    default:
      return std::nullopt;
  }
}

bool SdlEvents::Feed(const SDL_Event& e, World& world) {
  if (auto event = AppEventOf(e)) world.lifecycle.Raise(*event);
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    // In pixels, which a high-density screen has more of than the window's own size says.
    SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(e.window.windowID));
    int width = 0, height = 0;
    if (renderer && SDL_GetRendererOutputSize(renderer, &width, &height) == 0 && width > 0 && height > 0)
      Screen::SetDisplaySize(width, height);
  }
  return Feed(e, world.Get<Input>());
}

bool SdlEvents::Feed(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return true;
    case SDL_MOUSEMOTION:
      input.MoveMouse({float(e.motion.x), float(e.motion.y)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // The pointer moves before the button changes, so a click lands where it was made even if no
      // motion event came first.
      input.MoveMouse({float(e.button.x), float(e.button.y)});
      int button = ButtonOf(e.button.button);
      // A press SDL made from a touch: the touch itself presses, or a tap would click twice.
      if (button < 0 || e.button.which == SDL_TOUCH_MOUSEID) break;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        input.PressMouse(button);
      else
        input.ReleaseMouse(button);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // made from the mouse, which reports itself
      int id = FingerId(e.tfinger.fingerId);
      Vec2 at = FingerPosition(e.tfinger);
      if (e.type == SDL_FINGERDOWN)
        input.TouchDown(id, at);
      else if (e.type == SDL_FINGERMOTION)
        input.TouchMove(id, at);
      else
        input.TouchUp(id, at);
      break;
    }
    case SDL_KEYDOWN:
      // SDL repeats the key-down event while a key is held; only the first one counts as a press.
      if (!e.key.repeat) {
        Key k = KeyOf(e.key.keysym.sym);
        if (k != Key::Unknown) input.PressKey(k);
      }
      break;
    case SDL_KEYUP: {
      Key k = KeyOf(e.key.keysym.sym);
      if (k != Key::Unknown) input.ReleaseKey(k);
      break;
    }
    default:
      break;
  }
  return false;
}

}  // namespace sw
