// SPDX-License-Identifier: MIT
#include "engine/render/GlFrameTarget.h"

#include <cstring>

namespace engine::render {
namespace {

// Draws each frame into renderbuffers and hands it on in steps. Begin rebuilds the buffers if
// needed and binds the one to draw into, the scene is drawn, and End resolves the samples and
// copies the result to the window's framebuffer. Read then takes its pixels from the resolved
// copy, so it depends on an earlier End. Without multisampling the resolve framebuffer is itself
// the drawing target.
GLuint MakeRenderbuffer(GLenum format, int width, int height, int samples) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return rb;
}

GLuint MakeFbo(GLuint color, GLuint depth) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    return fbo;
}

}  // namespace

GlFrameTarget::~GlFrameTarget() { Release(); }

void GlFrameTarget::Release() {
    // GL ignores the name 0 when deleting, so this works on buffers that were never made and may
    // be repeated.
    GLuint fbos[] = {drawFbo_, resolveFbo_};
    GLuint rbs[] = {drawColor_, drawDepth_, resolveColor_, resolveDepth_};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(4, rbs);
    drawFbo_ = drawColor_ = drawDepth_ = resolveFbo_ = resolveColor_ = resolveDepth_ = 0;
    hasFrame_ = false;
}

bool GlFrameTarget::Create(int width, int height, int samples) {
    Release();
    width_ = width, height_ = height, samples_ = samples;
    resolveColor_ = MakeRenderbuffer(GL_RGBA8, width, height, 0);
    resolveDepth_ = MakeRenderbuffer(GL_DEPTH24_STENCIL8, width, height, 0);
    resolveFbo_ = MakeFbo(resolveColor_, resolveDepth_);
    // MakeFbo leaves its new framebuffer bound, so this checks the one just built.
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (samples > 0) {
        drawColor_ = MakeRenderbuffer(GL_RGBA8, width, height, samples);
        drawDepth_ = MakeRenderbuffer(GL_DEPTH24_STENCIL8, width, height, samples);
        drawFbo_ = MakeFbo(drawColor_, drawDepth_);
        ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!ok) {
        Release();
        // No valid request matches -1, and the names are 0 again, so the next Begin tries to
        // create the buffers afresh.
        samples_ = -1;
    }
    return ok;
}

bool GlFrameTarget::Begin(int width, int height, int samples) {
    // Returning before Create keeps the previous buffers, so the last finished frame can still be
    // read.
    if (width <= 0 || height <= 0) return false;
    if ((width != width_ || height != height_ || samples != samples_ || !resolveFbo_) &&
        !Create(width, height, samples))
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? drawFbo_ : resolveFbo_);
    glViewport(0, 0, width, height);
    return true;
}

void GlFrameTarget::End() {
    // glReadPixels cannot read a multisampled framebuffer, so the samples are first averaged into
    // the resolve framebuffer. Only colour is copied; the depth stays behind.
    if (samples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    hasFrame_ = true;
}

std::optional<Picture> GlFrameTarget::Read() const {
    // Recreating the buffers clears this flag, so after a resize there is nothing to read until
    // the next End.
    if (!hasFrame_) return std::nullopt;
    Picture p;
    p.width = width_;
    p.height = height_;
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> raw(row * static_cast<size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    // Rows are packed without padding, matching the size of raw.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    p.pixels.resize(raw.size());
    // With a height of 3, output row 0 comes from raw row 2 and output row 2 from raw row 0.
    for (int y = 0; y < height_; ++y)  // GL's rows start at the bottom
        std::memcpy(&p.pixels[static_cast<size_t>(y) * row],
                    &raw[static_cast<size_t>(height_ - 1 - y) * row], row);
    for (size_t i = 3; i < p.pixels.size(); i += 4) p.pixels[i] = 255;
    return p;
}

}  // namespace engine::render
