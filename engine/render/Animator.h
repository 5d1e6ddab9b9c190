// Small clips on the SpriteRenderer of the same object, started by name:
//
//   { "type": "Animator", "play": "Walk",
//     "clips": {
//       "Walk": { "loop": true, "sprite": [[0, "enemies/rat"], [0.15, "enemies/rat_step"], [0.3,
//       "enemies/rat"]] }, "Hurt": { "duration": 0.2, "color": [[0, [1, 1, 1, 1]], [0.1, [1, 0.3, 0.3, 1]],
//       [0.2, [1, 1, 1, 1]]] }, "Die":  { "duration": 0.5, "scale": [[0, 1], [0.5, 0]], "rotation": [[0, 0],
//       [0.5, 180]] } } }
//
//   animator->SetTrigger("Hurt");   // (also bindable from data)
//
// A clip has keyframe tracks (see Keyframes.h) for colour (multiplied in), scale (multiplied in),
// rotation (degrees, added) and sprite frames; a track it does not have stays neutral. `duration`
// defaults to the last key of its longest track. A looping clip repeats; a clip that ends returns to
// the `play` clip (the idle one) when there is one, and otherwise holds its last values (a "Die" fade
// stays faded). SetTrigger restarts a clip that is already playing. Clips run on game time.
#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Keyframes.h"

namespace sw {

struct AnimationClip {
  float duration = 0;  // 0: the end of the longest track
  bool loop = false;
  Keyframes<Color> color;
  Keyframes<Vec2> scale;
  Keyframes<float> rotation;
  Keyframes<Name> sprite;

  float Length() const;

  static void Declare(Declaration<AnimationClip>& d) {
    d.Field("duration", &AnimationClip::duration)
        .Field("loop", &AnimationClip::loop)
        .Field("color", &AnimationClip::color)
        .Field("scale", &AnimationClip::scale)
        .Field("rotation", &AnimationClip::rotation)
        .Field("sprite", &AnimationClip::sprite);
  }
};

using AnimationClips = std::map<std::string, AnimationClip>;

template <>
struct FieldCodec<AnimationClips> {
  static void Read(const Json& j, AnimationClips& out, LoadContext& ctx);
};

class Animator : public Component {
 public:
  AnimationClips clips;
  std::string play;  // started when enabled, and returned to when another clip ends

  void SetTrigger(std::string name);
  const std::string& CurrentClip() const { return current_; }
  bool IsPlaying(std::string_view clip) const { return playing_ && current_ == clip; }
  float ClipTime() const { return time_; }

  // The values of the clip at its current time (neutral without a clip).
  Color CurrentColor() const;
  Vec2 CurrentScale() const;
  float CurrentRotation() const;
  const Name& CurrentSprite() const;

  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;

  static void Declare(Declaration<Animator>& d) {
    d.Field("clips", &Animator::clips)
        .Field("play", &Animator::play)
        .Operation("SetTrigger", &Animator::SetTrigger);
  }

 private:
  void Start(const std::string& name);
  void Apply();
  const AnimationClip* Clip() const;

  std::string current_;
  float time_ = 0;
  bool playing_ = false;
  std::set<std::string, std::less<>> warned_;
};

}  // namespace sw
