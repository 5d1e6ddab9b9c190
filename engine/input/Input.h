// The input snapshot of one frame: what the platform (or the Sim) reported since the last frame.
// Positions are in logical screen pixels of the 1920 × 1080 picture, origin at the top left.
// "Down"/"Up" and touch phases hold for exactly the frame after the event; FrameEnd clears them.
#pragma once
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace sw {

enum class Key {
  Unknown,
  Escape,
  Space,
  Enter,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

class Input : public System {
 public:
  static constexpr int kMouseButtons = 3;  // 0 primary, 1 secondary, 2 middle

  explicit Input(World&) {}

  // --- what the game reads
  bool GetMouseButtonDown(int button) const { return Valid(button) && pressed_[button]; }
  bool GetMouseButtonUp(int button) const { return Valid(button) && released_[button]; }
  bool GetMouseButton(int button) const { return Valid(button) && held_[button]; }
  Vec2 MousePosition() const { return mouse_; }
  Vec2 MouseDelta() const { return mouseDelta_; }
  int TouchCount() const { return int(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(size_t(index)); }
  const std::vector<Touch>& Touches() const { return touches_; }
  bool GetKeyDown(Key key) const { return keysDown_[size_t(key)]; }
  bool GetKey(Key key) const { return keysHeld_[size_t(key)]; }

  // --- what the platform and the Sim report, between frames
  void MoveMouse(Vec2 position);
  void PressMouse(int button);
  void ReleaseMouse(int button);
  void TouchDown(int fingerId, Vec2 position);
  void TouchMove(int fingerId, Vec2 position);
  void TouchUp(int fingerId, Vec2 position, bool canceled = false);
  void PressKey(Key key);
  void ReleaseKey(Key key);

  void FrameEnd(World&) override;

 private:
  static bool Valid(int button) { return button >= 0 && button < kMouseButtons; }
  Touch* FindTouch(int fingerId);

  Vec2 mouse_, mouseDelta_;
  std::array<bool, kMouseButtons> pressed_{}, released_{}, held_{};
  std::vector<Touch> touches_;
  std::array<bool, size_t(Key::Count)> keysDown_{}, keysHeld_{};
};

}  // namespace sw
