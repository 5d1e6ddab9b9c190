// Where text sits: TextAnchor places a text block in a label's rect (or, for world text, around the
// object's position); TextAlign (of the render backend) aligns the lines inside the block.
#pragma once
#include "engine/data/Declaration.h"
#include "engine/render/RenderBackend.h"

namespace sw {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

SW_ENUM_NAMES(TextAnchor, {"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
              {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
              {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
              {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
              {"LowerRight", TextAnchor::LowerRight})

SW_ENUM_NAMES(TextAlign, {"Left", TextAlign::Left}, {"Center", TextAlign::Center},
              {"Right", TextAlign::Right})

// The anchor as fractions of the block from its top left: UpperLeft (0, 0), MiddleCenter (0.5, 0.5).
inline Vec2 AnchorFraction(TextAnchor a) {
  int i = int(a);
  return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};
}

inline TextAlign HorizontalAlign(TextAnchor a) { return TextAlign(int(a) % 3); }

}  // namespace sw
