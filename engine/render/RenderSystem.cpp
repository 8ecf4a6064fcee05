// SPDX-License-Identifier: MIT
#include "engine/render/RenderSystem.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/CollectInterfaceDraws.h"
#include "engine/render/CollectSceneDraws.h"
#include "engine/render/PictureFile.h"

namespace engine::render {

// Each Render stage refills one reused frame_: size, light, fog and font first, then cameras and
// interface, before the backend draws it and the present hook runs. OnStage catches exceptions, so
// a failed frame is logged and the next one is tried, while a direct DrawFrame call lets them
// reach its caller. If the font does not load, font_ stays null for the system's whole life, and
// the collectors and the destructor see that null.
RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer, RenderSystemOptions options)
    : renderer_(renderer ? std::move(renderer) : CreateNullRenderer()),
      pictures_(options.assetsRoot),
      meshes_(options.assetsRoot) {
    std::string error;
    std::unique_ptr<Font> font = Font::Load(options.fontFile, &error);
    if (!font) {
        Log::Warning("Render: no font, text is not drawn (" + error + ")");
        return;
    }
    font_ = std::move(font);
    // The hook lives in ui::Text, outside this object, so it holds the font weakly: it does not
    // keep the font alive, and once the font is gone it measures zero.
    std::weak_ptr<Font> weak = font_;
    ui::Text::SetMeasure([weak](const ui::Text& text, float maxWidth) {
        if (auto f = weak.lock()) return MeasureText(*f, text, maxWidth);
        return Vector2{};
    });
}

RenderSystem::~RenderSystem() {
    // Without a font the constructor installed no hook, so there is none to take away.
    if (font_) ui::Text::SetMeasure(nullptr);
}

void RenderSystem::OnStage(FrameStage stage, Runtime& runtime) {
    if (stage != FrameStage::Render) return;
    try {
        DrawFrame(runtime);
    } catch (const std::exception& e) {
        Log::Error(std::string("Render: frame not drawn: ") + e.what());
    }
}

void RenderSystem::DrawFrame(const Runtime& runtime) {
    frame_.width = Screen::width;
    frame_.height = Screen::height;
    frame_.light = light_;
    frame_.fog = fog_;
    frame_.font = font_.get();
    frame_.cameras = CollectSceneDraws(runtime, frame_.width, frame_.height, meshes_);
    // Applied after collecting because the camera list is replaced each frame; the override has to
    // be laid on again every time.
    if (skyColor_)
        for (CameraDraw& cd : frame_.cameras)
            if (cd.clearFlags == CameraClearFlags::SolidColor) cd.clearColor = *skyColor_;
    CollectInterfaceDraws(runtime, font_.get(), pictures_, frame_.ui);
    renderer_->Draw(frame_, pictures_);
    if (present_) present_();
}

std::optional<Picture> RenderSystem::TakeScreenshot() { return renderer_->ReadLastFrame(); }

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) {
    auto shot = TakeScreenshot();
    if (!shot) {
        Log::Warning("Screenshot not written: the " + std::string(renderer_->name()) +
                     " renderer has no frame");
        return false;
    }
    std::string error;
    if (!WritePng(file, *shot, &error)) {
        Log::Warning("Screenshot not written: " + error);
        return false;
    }
    return true;
}

}  // namespace engine::render
