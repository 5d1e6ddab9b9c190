// The orthographic camera: `size` is half the height of the 16:9 reference view in world units. The view
// covers the logical picture, which has the screen's shape: it shows at least the reference view, more to
// the sides on wider screens and more above and below on narrower ones. The first active camera is the
// main one.
#pragma once
#include "engine/core/Component.h"
#include "engine/data/Declaration.h"

namespace sw {

class Camera : public Component {
 public:
  static constexpr float kDefaultSize = 5.4f;  // one world unit is 100 logical pixels

  float size = kDefaultSize;
  Color backgroundColor{0.1f, 0.12f, 0.16f, 1};

  static Camera* Main();
  // Screen points are logical pixels with the origin at the top left; z is kept.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // Half the view's width and height in world units on the present screen.
  float HalfWidth() const;
  float HalfHeight() const;
  // Logical pixels per world unit (a camera of size 0 or less draws as the smallest sensible view).
  float PixelsPerUnit() const;
  // Pixels per world unit of the main camera, or of the default view.
  static float MainPixelsPerUnit();
  // Without a camera in the scene the default view (size kDefaultSize at the origin) is used.
  static Vec3 ScreenToWorld(Vec3 screen);
  static Vec3 WorldToScreen(Vec3 world);
  // The view when a scene has no camera (no lookup: drawing calls these per sprite).
  static Vec3 DefaultWorldToScreen(Vec3 world);
  static float DefaultPixelsPerUnit();

  static void Declare(Declaration<Camera>& d) {
    d.Field("size", &Camera::size).Field("backgroundColor", &Camera::backgroundColor);
  }
};

}  // namespace sw
