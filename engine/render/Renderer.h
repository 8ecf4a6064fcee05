// SPDX-License-Identifier: MIT
#pragma once
// A drawing backend: turns a FrameDrawList into pixels. Two exist: the null
// renderer (server, tests without a graphics context; draws nothing) and the
// GL 3.3 core renderer (needs a current context made by the platform
// window). Main thread only; the context must stay current for the GL one.

#include <memory>
#include <optional>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Picture.h"
#include "engine/render/PictureCache.h"

namespace engine::render {

class Renderer {
  public:
    virtual ~Renderer() = default;

    // "null" or "gl".
    virtual const char* name() const = 0;
    // Whether frames become pixels (false for the null renderer).
    virtual bool drawsPixels() const = 0;
    // Draws the frame into the backend's surface; pictures named by batches
    // and decals come from `pictures`.
    virtual void Draw(const FrameDrawList& frame, PictureCache& pictures) = 0;
    // The pixels of the last drawn frame (rows from the top, alpha 255), or
    // nullopt when nothing was drawn or the backend draws no pixels.
    virtual std::optional<Picture> ReadLastFrame() = 0;
    // Frames drawn so far.
    virtual uint64_t frameCount() const = 0;
};

// The backend that draws nothing.
std::unique_ptr<Renderer> CreateNullRenderer();
// The GL 3.3 core backend for the context current on this thread, or null
// with `error` set when there is none or it is older than 3.3.
std::unique_ptr<Renderer> CreateGlRenderer(std::string* error = nullptr);

}  // namespace engine::render
