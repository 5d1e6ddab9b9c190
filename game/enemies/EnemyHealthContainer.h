// EnemyHealthContainer: holds the fill image of an enemy's health display for whoever draws it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/ui/Image.h"

namespace sw {

class EnemyHealthContainer : public Component {
 public:
  Ref<Image> fillAmountImage;

  Image* FillAmountImage() const { return fillAmountImage.Get(); }

  static void Declare(Declaration<EnemyHealthContainer>& d) {
    d.Field("fillAmountImage", &EnemyHealthContainer::fillAmountImage);
  }
};

}  // namespace sw
