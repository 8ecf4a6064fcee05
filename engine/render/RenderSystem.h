// SPDX-License-Identifier: MIT
#pragma once
// Draws the loaded scenes at the Render stage of every frame: gathers the
// cameras, meshes, lines and decals (CollectSceneDraws) and the interface
// (CollectInterfaceDraws) at the surface size of engine::Screen, hands the
// frame to its Renderer backend, then calls the present hook (the window's
// buffer swap). Owns the backend, the font, the picture and mesh caches.
//
// While it lives, engine::ui::Text measures with the real font (it installs
// Text::SetMeasure and removes it again when destroyed). Add it to a runtime
// with rt.AddSystem(std::make_shared<RenderSystem>(...)). Main thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Application.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/MeshCache.h"
#include "engine/render/PictureCache.h"
#include "engine/render/Renderer.h"

namespace engine::render {

struct RenderSystemOptions {
    // Where sprite pictures and mesh files are read from: the program's assets folder.
    std::filesystem::path assetsRoot = Application::assetsPath();
    std::filesystem::path fontFile = kDefaultFontFile;
};

class RenderSystem : public RuntimeSystem {
  public:
    // A null `renderer` uses the null backend. A font that cannot be read is
    // logged; text then is not drawn and layout keeps its estimate.
    explicit RenderSystem(std::unique_ptr<Renderer> renderer, RenderSystemOptions options = {});
    ~RenderSystem() override;

    void OnStage(FrameStage stage, Runtime& runtime) override;
    // Gathers and draws one frame now (what the Render stage does).
    void DrawFrame(const Runtime& runtime);

    Renderer& renderer() { return *renderer_; }
    PictureCache& pictures() { return pictures_; }
    MeshCache& meshes() { return meshes_; }
    Font* font() { return font_.get(); }
    KeyLight& keyLight() { return light_; }
    // The distance fog of every camera (density 0: none).
    Fog& fog() { return fog_; }
    // The sky's colour: when set, every camera that clears to a solid colour
    // clears to this one instead (the sky follows the time of day); unset,
    // each camera keeps its own `clearColor`.
    void SetSkyColor(std::optional<Color> color) { skyColor_ = color; }
    std::optional<Color> skyColor() const { return skyColor_; }
    // The frame most recently handed to the backend.
    const FrameDrawList& lastFrame() const { return frame_; }

    // Called after each frame is drawn (the window swaps its buffers there).
    void SetPresent(std::function<void()> present) { present_ = std::move(present); }

    // The pixels of the last frame; nullopt on a backend that draws none.
    std::optional<Picture> TakeScreenshot();
    // Writes the last frame as a PNG. False (and a log line) when there is no
    // frame to write or the file cannot be written.
    bool SaveScreenshot(const std::filesystem::path& file);

  private:
    std::unique_ptr<Renderer> renderer_;
    PictureCache pictures_;
    MeshCache meshes_;
    std::shared_ptr<Font> font_;
    KeyLight light_;
    Fog fog_;
    std::optional<Color> skyColor_;
    FrameDrawList frame_;
    std::function<void()> present_;
};

}  // namespace engine::render
