// SPDX-License-Identifier: MIT
#pragma once
// The backend for the server and for tests without a graphics context: it
// accepts every frame, counts it and draws nothing.

#include "engine/render/Renderer.h"

namespace engine::render {

class NullRenderer : public Renderer {
  public:
    const char* name() const override { return "null"; }
    bool drawsPixels() const override { return false; }
    void Draw(const FrameDrawList&, PictureCache&) override { ++frames_; }
    std::optional<Picture> ReadLastFrame() override { return std::nullopt; }
    uint64_t frameCount() const override { return frames_; }

  private:
    uint64_t frames_ = 0;
};

}  // namespace engine::render
