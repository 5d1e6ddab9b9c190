// SkillFlash: a flash that fades out and removes its object: the look of a skill's damage pulse. It
// fades the first Image on or under its object from its colour to nothing over `duration` seconds of real
// time (so a paused game does not keep the map covered), then destroys the object.
//
//   { "type": "SkillFlash", "duration": 0.35 }
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/ui/Image.h"

namespace sw {

class SkillFlash : public Component {
 public:
  float duration = 0.35f;

  // The colour at the start of the fade.
  void SetColor(Color color);
  Image* Cover() const { return image_.Get(); }

  void OnCreate() override;
  void OnFrame() override;

  static void Declare(Declaration<SkillFlash>& d) { d.Field("duration", &SkillFlash::duration); }

 private:
  Ref<Image> image_;
  Color start_;
  float elapsed_ = 0;
};

}  // namespace sw
