// SPDX-License-Identifier: MIT
#pragma once
// The GL backend's own drawing surface: a colour and depth framebuffer of
// the frame's size, multisampled when anti-aliasing asks for samples, with
// a single-sampled copy that screenshots read and that is copied to the
// window. Drawing into its own surface keeps screenshots identical on a
// window and offscreen. Needs a current GL context for its whole life.

#include <epoxy/gl.h>

#include <optional>

#include "engine/render/Picture.h"

namespace engine::render {

class GlFrameTarget {
  public:
    GlFrameTarget() = default;
    ~GlFrameTarget();
    GlFrameTarget(const GlFrameTarget&) = delete;
    GlFrameTarget& operator=(const GlFrameTarget&) = delete;

    // (Re)creates the buffers when the size or sample count changed and binds
    // the framebuffer to draw into. False when the driver refuses them.
    bool Begin(int width, int height, int samples);
    // Resolves multisampling and copies the frame to the default framebuffer.
    void End();
    // Pixels of the resolved frame, rows from the top, alpha forced to 255.
    std::optional<Picture> Read() const;
    int samples() const { return samples_; }

  private:
    void Release();
    bool Create(int width, int height, int samples);
    GLuint drawFbo_ = 0, drawColor_ = 0, drawDepth_ = 0;  // multisampled (samples_ > 0)
    GLuint resolveFbo_ = 0, resolveColor_ = 0, resolveDepth_ = 0;
    int width_ = 0, height_ = 0, samples_ = -1;
    bool hasFrame_ = false;
};

}  // namespace engine::render
