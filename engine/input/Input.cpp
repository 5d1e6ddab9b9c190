/*
 * Gathers mouse, touch and key reports between frames into state the game reads. Press and release
 * flags add up separately from the held state, so a tap within one frame shows both. FrameEnd then
 * drops the one-frame parts and keeps what is held.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace sw {

SW_SYSTEM(Input, 0)

void Input::MoveMouse(Vec2 position) {
  // Summed before mouse_ is overwritten: moves from 0 to 3 to 5 give 5.
  mouseDelta_ += position - mouse_;
  mouse_ = position;
}

void Input::PressMouse(int button) {
  if (!Valid(button)) return;
  pressed_[button] = true;
  held_[button] = true;
}

void Input::ReleaseMouse(int button) {
  if (!Valid(button)) return;
  released_[button] = true;
  held_[button] = false;
}

// Skips finished touches, which stay listed until FrameEnd, so a reused finger id finds its new
// touch.
Touch* Input::FindTouch(int fingerId) {
  for (auto& t : touches_)
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  return nullptr;
}

void Input::TouchDown(int fingerId, Vec2 position) {
  touches_.push_back({fingerId, position, {}, TouchPhase::Began});
}

void Input::TouchMove(int fingerId, Vec2 position) {
  if (Touch* t = FindTouch(fingerId)) {
    t->deltaPosition += position - t->position;
    t->position = position;
    // A touch that lands and moves in one frame still reads as Began.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  }
}

void Input::TouchUp(int fingerId, Vec2 position, bool canceled) {
  if (Touch* t = FindTouch(fingerId)) {
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
  }
}

void Input::PressKey(Key key) {
  keysDown_[size_t(key)] = true;
  keysHeld_[size_t(key)] = true;
}

void Input::ReleaseKey(Key key) { keysHeld_[size_t(key)] = false; }

void Input::FrameEnd(World&) {
  pressed_.fill(false);
  released_.fill(false);
  keysDown_.fill(false);
  mouseDelta_ = {};
  // Must precede the loop below, which would turn ended touches Stationary and keep them.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

}  // namespace sw
