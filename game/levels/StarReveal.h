// StarReveal: the win's moment, on the success panel. Each time the panel shows, its stars start empty and
// fill one by one (each with a pop and a chime), and only then does the rest of the panel (the title, the
// line, the way on) appear. It runs on the real clock, so the moment lasts as long at any game speed.
//
//   { "type": "StarReveal", "stars": ["ResultCanvas/SuccessPanel/Box/Star0", ...],
//     "afterStars": ["ResultCanvas/SuccessPanel/Box/Title", ...] }
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace sw {

class StarReveal : public Component {
 public:
  std::vector<Ref<Image>> stars;
  std::vector<Ref<SceneObject>> afterStars;
  std::string filledSprite = "ui/star";
  std::string emptySprite = "ui/star_empty";
  float firstDelay = 0.35f;   // seconds from the panel showing to the first star
  float starSeconds = 0.45f;  // between two stars, and from the last one to the rest of the panel
  float popScale = 1.35f;     // a filling star's size at once, shrinking back over `popSeconds`
  float popSeconds = 0.25f;

  // The stars filled so far, and whether the whole panel shows.
  int Filled() const { return filled_; }
  bool Done() const { return done_; }

  void OnEnable() override;
  void OnFrame() override;

  static void Declare(Declaration<StarReveal>& d) {
    d.Field("stars", &StarReveal::stars)
        .Field("afterStars", &StarReveal::afterStars)
        .Field("filledSprite", &StarReveal::filledSprite)
        .Field("emptySprite", &StarReveal::emptySprite)
        .Field("firstDelay", &StarReveal::firstDelay)
        .Field("starSeconds", &StarReveal::starSeconds)
        .Field("popScale", &StarReveal::popScale)
        .Field("popSeconds", &StarReveal::popSeconds);
  }

 private:
  void SetSize(std::size_t star, float scale);

  std::vector<Vec2> sizes_;  // each star's own size, taken the first time the panel shows
  float elapsed_ = 0;
  int filled_ = 0;
  bool done_ = false;
};

}  // namespace sw
