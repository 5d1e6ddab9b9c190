#include "engine/ui/TextTexture.h"

#include "engine/render/RenderSystem.h"

namespace sw {

void TextTexture::Render(DrawContext& context, const TextRequest& request) {
  Release();
  system_ = &context.system;
  owner_ = &context.backend;
  if (request.runs.empty()) return;  // nothing to show (all markup): no texture, no render
  texture_ = context.backend.RenderText(request);
  ++renders_;
  context.system.NoteTextRendered();
}

void TextTexture::Release() {
  // Only into the backend that made it, and only while that backend is still the one in use.
  if (texture_ && system_ && &system_->Backend() == owner_) owner_->Release(texture_);
  system_ = nullptr;
  owner_ = nullptr;
  texture_ = {};
}

}  // namespace sw
