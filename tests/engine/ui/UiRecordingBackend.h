// A null backend that also keeps what one frame drew and every text it was asked to render, for tests
// that look at placement, colours and draw order.
#pragma once
#include <vector>

#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "support/Sim.h"

namespace sw {

class UiRecordingBackend : public NullRenderBackend {
 public:
  enum class Kind { Texture, Part, Fill };
  struct Call {
    Kind kind;
    uint32_t texture;
    Rect rect;
    Color color;
    float fraction;
  };
  std::vector<Call> calls;  // of the last frame
  std::vector<TextRequest> texts;

  // Installs a recording backend in the sim's RenderSystem.
  static UiRecordingBackend& Install(Sim& sim) {
    auto backend = std::make_unique<UiRecordingBackend>();
    UiRecordingBackend& ref = *backend;
    sim->Get<RenderSystem>().SetBackend(std::move(backend));
    return ref;
  }

  TextureHandle RenderText(const TextRequest& request) override {
    texts.push_back(request);
    return NullRenderBackend::RenderText(request);
  }
  void BeginFrame(Color clear) override {
    calls.clear();
    NullRenderBackend::BeginFrame(clear);
  }
  void DrawTexture(TextureHandle t, Rect d, float rotation, Vec2 pivot, bool fx, bool fy,
                   Color tint) override {
    calls.push_back({Kind::Texture, t.id, d, tint, 1});
    NullRenderBackend::DrawTexture(t, d, rotation, pivot, fx, fy, tint);
  }
  void DrawTexturePart(TextureHandle t, Rect d, float fraction, Color tint) override {
    calls.push_back({Kind::Part, t.id, d, tint, fraction});
    NullRenderBackend::DrawTexturePart(t, d, fraction, tint);
  }
  void FillRect(Rect r, Color c) override {
    calls.push_back({Kind::Fill, 0, r, c, 1});
    NullRenderBackend::FillRect(r, c);
  }
};

}  // namespace sw
