// SPDX-License-Identifier: MIT
// Draws real frames through SDL's offscreen driver and reads the pixels
// back. Runs without a display; when the machine cannot make a GL 3.3
// context at all, every test here is skipped with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/platform/CreateRenderer.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PictureFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/render/SharedTestWindow.h"

using namespace engine;
using namespace engine::render;

namespace {

// Draws whole frames with the GL renderer and compares chosen pixels with the colours expected
// there. Each fixture test fills the runtime with a camera and objects, calls Draw to render and
// read back one picture, and then looks at pixels through At. Project turns world points into
// those pixels with the matrices of the frame just drawn, so it has to follow Draw. The last test
// uses the null renderer and needs no GL context.
constexpr int kWidth = velmara_test::kWindowWidth, kHeight = velmara_test::kWindowHeight;

class RenderGl : public ::testing::Test {
  protected:
    // The order matters: the GL renderer needs the window's context, and the render system takes
    // the renderer over. GTEST_SKIP returns from here at once and keeps the test body from
    // running, so tests can use system_ without checking it.
    void SetUp() override {
        std::string why;
        platform::Window* window = velmara_test::SharedTestWindow(&why);
        if (!window || !window->hasGlContext())
            GTEST_SKIP() << "NO GL CONTEXT ON THIS MACHINE, pixel tests not run: " << why;
        std::string error;
        auto gl = CreateGlRenderer(&error);
        if (!gl)
            GTEST_SKIP() << "NO GL 3.3 CORE RENDERER ON THIS MACHINE, pixel tests not run: "
                         << error;
        Screen::width = kWidth;
        Screen::height = kHeight;
        // The asset folder does not exist, so pictures and meshes named by path cannot be found.
        // The font is given separately and is required, even by tests that show no text.
        system_ = std::make_unique<RenderSystem>(
            std::move(gl), RenderSystemOptions{"/nonexistent", kDefaultFontFile});
        if (!system_->font()) GTEST_SKIP() << "FONT MISSING, install fonts-wqy-microhei";
    }
    // Frees the render system with its renderer while the runtime it drew from still exists. After
    // an early skip the pointer is null and this does nothing.
    void TearDown() override { system_.reset(); }

    // The camera looks along +z from z = -5. Its dark blue clear colour differs from what the
    // tests draw, so background and objects can be told apart.
    Camera* AddCamera() {
        Object* o = Object::Create("Camera");
        o->transform().SetPosition({0, 0, -5});
        auto* cam = o->AddComponent<Camera>();
        cam->clearColor = Color(0.1f, 0.1f, 0.3f);
        return cam;
    }
    Object* AddCanvas() {
        Object* o = ui::CreateUIObject("Canvas", nullptr);
        o->AddComponent<ui::Canvas>();
        return o;
    }
    // A rectangle with its bottom-left corner at (x, y) screen pixels.
    Object* AddRect(Object* parent, float x, float y, float w, float h) {
        Object* o = ui::CreateUIObject("Rect", parent);
        auto* rt = ui::GetRectTransform(o);
        // The position counts from the parent's bottom-left corner. It equals screen pixels
        // directly under the canvas, while a label at (0, 0) inside a panel starts at the panel's
        // corner.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({x, y});
        rt->SetSizeDelta({w, h});
        return o;
    }
    // The screenshot holds the frame drawn just before it. If there is none, the test is marked as
    // failed and carries on with an empty picture.
    Picture Draw() {
        system_->DrawFrame(rt_);
        auto shot = system_->TakeScreenshot();
        EXPECT_TRUE(shot.has_value());
        return shot ? *shot : Picture{};
    }
    // Pixel at screen coordinates (origin bottom-left, y up).
    static Color At(const Picture& p, int x, int y) { return p.At(x, p.height - 1 - y); }
    // Pixels in the screen rectangle brighter than `level` on every channel.
    static int BrightPixels(const Picture& p, int x0, int y0, int w, int h, float level) {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                Color c = At(p, x, y);
                if (c.r > level && c.g > level && c.b > level) ++n;
            }
        return n;
    }
    // Screen pixel of a world point through the last frame's first camera.
    Vector2 Project(Vector3 world) const {
        const CameraDraw& c = system_->lastFrame().cameras.at(0);
        Vector3 ndc = (c.projection * c.view).MultiplyPoint(world);
        return {(ndc.x + 1) / 2 * kWidth, (ndc.y + 1) / 2 * kHeight};
    }

    Runtime rt_;
    std::unique_ptr<RenderSystem> system_;
};

// Compares channel by channel and ignores alpha. The default tolerance is about 20 steps of 255,
// which leaves room for rounding and blending.
bool Near(Color a, Color b, float tol = 0.08f) {
    return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
}

}  // namespace

TEST_F(RenderGl, BoxImageAndChineseAndLatinTextShowWhereTheyBelong) {
    AddCamera();
    auto* box = Object::Create("Box")->AddComponent<MeshRenderer>();
    box->transform().SetLocalScale({2, 2, 2});
    box->SetColor(Color(0.9f, 0.2f, 0.1f));
    Object* canvas = AddCanvas();
    // Covers x 10 to 70 and y 10 to 50, so the pixel read later at (40, 30) is its middle.
    AddRect(canvas, 10, 10, 60, 40)->AddComponent<ui::Image>()->color = Color::Green();
    struct Label {
        const char* text;
        float x, y;
    };
    const Label labels[] = {{"你好世界", 20, 170}, {"Hello", 180, 170}};
    for (const Label& l : labels) {
        Object* panel = AddRect(canvas, l.x, l.y, 120, 50);
        panel->AddComponent<ui::Image>()->color = Color::Black();
        // Placed inside the panel and therefore drawn after it, which puts white glyphs on black.
        Object* label = AddRect(panel, 0, 0, 120, 50);
        auto* t = label->AddComponent<ui::Text>();
        t->SetText(l.text);
        t->fontSize = 28;
        t->color = Color::White();
    }
    ScopedLogCapture log;
    Picture p = Draw();
    ASSERT_EQ(p.width, kWidth);
    ASSERT_EQ(p.height, kHeight);

    std::set<uint32_t> colours;
    // Packs red, green and blue into one number, so the set counts distinct colours and leaves
    // alpha out.
    for (size_t i = 0; i + 3 < p.pixels.size(); i += 4)
        colours.insert(p.pixels[i] | p.pixels[i + 1] << 8 | p.pixels[i + 2] << 16);
    EXPECT_GT(colours.size(), 10u) << "not a single colour";
    EXPECT_TRUE(Near(At(p, 40, 30), Color::Green())) << "the image's colour at its place";
    EXPECT_TRUE(Near(At(p, 5, 100), Color(0.1f, 0.1f, 0.3f)))
        << "the camera's clear colour around the box";
    // The box is lit, so its exact shade is not checked. The background, with red 0.1 and blue
    // 0.3, would fail both limits.
    Color centre = At(p, kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 0.3f);
    EXPECT_LT(centre.b, 0.25f) << "the box covers the middle of the view";
    for (const Label& l : labels) {
        SCOPED_TRACE(l.text);
        // Bounded from both sides: too few bright pixels mean that no text was drawn, and half of
        // the 6000 or more would mean a filled block instead of glyphs.
        int lit = BrightPixels(p, static_cast<int>(l.x), static_cast<int>(l.y), 120, 50, 0.6f);
        EXPECT_GT(lit, 40) << "glyph pixels inside the label";
        EXPECT_LT(lit, 120 * 50 / 2) << "the black panel still shows between the glyphs";
    }
    EXPECT_EQ(log.Count("GL error"), 0);
}

// Meshes wholly outside the view are left out of the frame; one whose
// centre lies outside but which reaches into the view, by its size or by a
// stretched scale, is still drawn.
TEST_F(RenderGl, MeshesReachingIntoTheViewFromOutsideAreDrawn) {
    AddCamera();
    auto quad = [](const char* name, Vector3 at, Vector3 scale, Color c) {
        auto* m = Object::Create(name)->AddComponent<MeshRenderer>();
        m->primitive = PrimitiveType::Quad;
        m->material.lit = false;
        m->SetColor(c);
        m->transform().SetPosition(at);
        m->transform().SetLocalScale(scale);
    };
    // Centred at x = 60 but 200 wide, it spans x from -40 to 160 and so crosses the view.
    quad("wide", {60, 0, 4}, {200, 200, 1}, Color::Red());
    // Reaches from y -10 to 90 with its centre well above the view. It is one unit wide and stands
    // in front of the wide quad.
    quad("tall", {0, 40, 2}, {1, 100, 1}, Color::Green());
    quad("far aside", {500, 0, 4}, {1, 1, 1}, Color::Blue());
    Picture p = Draw();
    // The side point is at x = -2, beyond the tall quad's half width of 0.5, so the wide quad
    // behind it shows there.
    Vector2 centre = Project({0, 0, 2}), side = Project({-2, 1, 4});
    EXPECT_TRUE(Near(At(p, int(centre.x), int(centre.y)), Color::Green())) << "the stretched quad";
    EXPECT_TRUE(Near(At(p, int(side.x), int(side.y)), Color::Red())) << "the wide quad";
}

// A camera's exposure scales what it draws, not the colour it clears to.
TEST_F(RenderGl, ExposureScalesTheDrawnColoursButNotTheClearColour) {
    Camera* cam = AddCamera();
    cam->clearColor = Color(0.2f, 0.2f, 0.2f);
    auto* m = Object::Create("grey")->AddComponent<MeshRenderer>();
    m->primitive = PrimitiveType::Quad;
    m->material.lit = false;
    m->SetColor(Color(0.3f, 0.2f, 0.1f));
    m->transform().SetPosition({0, 0, 2});
    // At 2 the colour becomes (0.6, 0.4, 0.2), still below 1, so no channel saturates and hides a
    // wrong factor. A negative exposure counts as 0 and gives black.
    for (float exposure : {1.0f, 2.0f, -1.0f}) {
        SCOPED_TRACE(exposure);
        cam->exposure = exposure;
        Picture p = Draw();
        const Vector2 centre = Project({0, 0, 2});
        const float k = std::max(exposure, 0.0f);
        EXPECT_TRUE(Near(At(p, int(centre.x), int(centre.y)), Color(0.3f * k, 0.2f * k, 0.1f * k)));
        EXPECT_TRUE(Near(At(p, 2, 2), Color(0.2f, 0.2f, 0.2f))) << "the clear colour";
    }
}

// A plain decal that skips sheltered meshes (the weather's) colours the open
// surface beside a sheltered one and leaves the sheltered one bare.
TEST_F(RenderGl, ADecalThatSkipsShelteredMeshesLeavesThemBare) {
    AddCamera();
    // The quads are unlit and keep the default white, so a pixel is either plain white or the
    // decal's colour.
    auto quad = [](const char* name, float x, bool sheltered) {
        auto* m = Object::Create(name)->AddComponent<MeshRenderer>();
        m->primitive = PrimitiveType::Quad;
        m->material.lit = false;
        m->sheltered = sheltered;
        m->transform().SetPosition({x, 0, 2});
        m->transform().SetLocalScale({2, 2, 1});
        return m;
    };
    quad("open", -1, false);
    quad("under a roof", 1, true);
    auto* decal = Object::Create("Rain")->AddComponent<Decal>();
    decal->transform().SetPosition({0, 0, 2});
    // The two quads meet at x = 0 and together span x from -2 to 2, just what the decal covers.
    decal->size = {4, 2};
    decal->color = Color::Blue();
    // The first pass shows that the decal does reach the sheltered quad. Without it, a white pixel
    // in the second pass could just mean that the decal missed.
    for (bool skips : {false, true}) {
        SCOPED_TRACE(skips);
        decal->skipsSheltered = skips;
        Picture p = Draw();
        const Vector2 open = Project({-1, 0, 2}), covered = Project({1, 0, 2});
        EXPECT_TRUE(Near(At(p, int(open.x), int(open.y)), Color::Blue())) << "the open quad";
        EXPECT_TRUE(Near(At(p, int(covered.x), int(covered.y)), skips ? Color::White() : Color::Blue()))
            << "the sheltered quad";
    }
}

TEST_F(RenderGl, DecalsAndLinesDrawOverSurfacesAndAntialiasingKeepsThePicture) {
    Camera* cam = AddCamera();
    auto* wall = Object::Create("Wall")->AddComponent<MeshRenderer>();
    wall->primitive = PrimitiveType::Quad;
    wall->material.lit = false;
    wall->transform().SetPosition({0, 0, 2});
    wall->transform().SetLocalScale({20, 20, 1});
    auto* decal = Object::Create("Sticker")->AddComponent<Decal>();
    // Centred on the wall's own plane, so the wall lies inside the decal's depth. At 2 x 2 it ends
    // at x and y of 1, which leaves the wall bare at (-2, 1.5).
    decal->transform().SetPosition({0, 0, 2});
    decal->size = {2, 2};
    decal->color = Color::Blue();
    auto* line = Object::Create("Route")->AddComponent<LineRenderer>();
    line->SetPositions({{-3, -1.5f, 1}, {3, -1.5f, 1}});
    line->width = 0.3f;
    line->color = Color::Red();
    auto* glow = Object::Create("Lamp")->AddComponent<MeshRenderer>();
    glow->transform().SetPosition({2.2f, 1.2f, 1});
    glow->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    // A black surface reflects no light, so the green seen there can come from the emissive colour
    // alone.
    glow->SetColor(Color::Black());
    glow->SetEmissiveColor(Color(0, 1, 0));

    // The mode changes between two frames of one render system, which must adapt to it without
    // being rebuilt. The same points must keep their colours either way.
    for (AntialiasingMode aa : {AntialiasingMode::None, AntialiasingMode::SubpixelMorphological}) {
        SCOPED_TRACE(static_cast<int>(aa));
        cam->antialiasingMode = aa;
        ScopedLogCapture log;
        Picture p = Draw();
        Vector2 d = Project({0, 0, 2}), l = Project({0, -1.5f, 1}), w = Project({-2, 1.5f, 2}),
                g = Project({2.2f, 1.2f, 1});
        EXPECT_TRUE(Near(At(p, int(d.x), int(d.y)), Color::Blue())) << "the decal on the wall";
        EXPECT_TRUE(Near(At(p, int(l.x), int(l.y)), Color::Red())) << "the line in front";
        EXPECT_TRUE(Near(At(p, int(w.x), int(w.y)), Color::White())) << "the unlit wall";
        EXPECT_TRUE(Near(At(p, int(g.x), int(g.y)), Color::Green(), 0.15f))
            << "emissive glows without light";
        EXPECT_EQ(log.Count("GL error"), 0);
    }
}

TEST_F(RenderGl, AProjectedDecalCoversLevelSurfacesInsideItsBoxAndSparesWalls) {
    Camera* cam = AddCamera();
    // Looking down at a slant brings the level tops and the step's front wall into one view.
    cam->transform().SetPosition({0, 6, -8});
    cam->transform().LookAt({0, 0, 0});
    auto addBox = [](const char* name, Vector3 at, Vector3 size) {
        auto* r = Object::Create(name)->AddComponent<MeshRenderer>();
        r->transform().SetPosition(at);
        r->transform().SetLocalScale(size);
        r->material.lit = false;
        return r;
    };
    // Its top face lies at y = 0: the centre at -0.1 plus half the height of 0.2.
    addBox("Ground", {0, -0.1f, 0}, {20, 0.2f, 20});
    addBox("Step", {0, 1, 1}, {2, 2, 2});  // top at y 2, front wall at z 0
    Object* o = Object::Create("Snow");
    o->transform().SetPosition({0, 1, 0});
    // Turned to project downwards, the decal covers x and z from -3 to 3 and y from -2 to 4.
    o->transform().SetEulerAngles({90, 0, 0});
    auto* decal = o->AddComponent<Decal>();
    decal->size = {6, 6};
    decal->depth = 6;
    decal->color = Color::Blue();
    // The step's front wall is inside the decal's box too, so this limit is what spares it: the
    // wall stands at right angles to the projection.
    decal->facingLimit = 0.5f;

    struct Spot {
        const char* what;
        Vector3 at;
        Color expected;
    };
    // The two tops lie at y 0 and 2, both within the depth. The last spot is outside because x =
    // -4.5 is beyond the edge at -3.
    const Spot spots[] = {
        {"the ground inside the box", {-2, 0, -2}, Color::Blue()},
        {"the step's top, two metres higher", {0.5f, 2, 1.5f}, Color::Blue()},
        {"the step's wall, facing sideways", {0.5f, 1, 0}, Color::White()},
        {"the ground outside the box", {-4.5f, 0, -1}, Color::White()},
    };
    // A plain decal is laid on in the opaque pass; one with a picture (here
    // one that cannot be read, so it shows its colour) in a pass of its own.
    for (const char* picture : {"", "pictures/none.png"}) {
        SCOPED_TRACE(*picture ? "own pass" : "opaque pass");
        decal->picture = picture;
        ScopedLogCapture log;
        Picture p = Draw();
        for (const Spot& s : spots) {
            Vector2 px = Project(s.at);
            EXPECT_TRUE(Near(At(p, int(px.x), int(px.y)), s.expected)) << s.what;
        }
        EXPECT_EQ(log.Count("GL error"), 0);
    }
}

TEST_F(RenderGl, FlakesAreRoundDotsAndStreaksFadeTowardTheirTails) {
    AddCamera();
    auto addEmitter = [](ParticleShape shape, Vector3 at) {
        auto* e = Object::Create("Weather")->AddComponent<ParticleEmitter>();
        e->shape = shape;
        e->shapePosition = at;
        e->shapeSize = {0, 0, 0};
        e->velocity = {0, -10, 0};
        e->size = 1.2f;
        e->streakSeconds = 0.2f;  // two metres long, tail above the head
        // 10 per second over 0.1 s releases one particle, and the zero shape size puts it exactly
        // at the given point.
        e->rate = 10;
        e->Simulate(0.1f);
        return e;
    };
    addEmitter(ParticleShape::Flake, {-1.5f, 0, 0});
    addEmitter(ParticleShape::Streak, {1.5f, -1, 0});

    ScopedLogCapture log;
    Picture p = Draw();
    const Color clear(0.1f, 0.1f, 0.3f);
    struct Spot {
        const char* what;
        Vector3 at;
        bool lit;
    };
    // The flake's quad reaches 0.6 each way from its centre. The corner spot at (0.55, 0.55) is
    // inside the quad but 0.78 from the centre, outside a dot of radius 0.6. The streak runs from
    // y = -1 up to 1, so 1.3 is past its tail.
    const Spot spots[] = {
        {"the flake's centre", {-1.5f, 0, 0}, true},
        {"the flake quad's corner, outside the dot", {-1.5f + 0.55f, 0.55f, 0}, false},
        {"the streak near its head", {1.5f, -0.9f, 0}, true},
        {"above the streak's tail", {1.5f, 1.3f, 0}, false},
    };
    for (const Spot& s : spots) {
        Vector2 px = Project(s.at);
        Color c = At(p, int(px.x), int(px.y));
        // Lit spots may be partly blended, so only a green well above the background's 0.1 is
        // asked for. Unlit ones must show the background itself.
        if (s.lit)
            EXPECT_GT(c.g, 0.6f) << s.what;
        else
            EXPECT_TRUE(Near(c, clear)) << s.what;
    }
    EXPECT_EQ(log.Count("GL error"), 0);
}

TEST_F(RenderGl, ScreenshotWritesTheLastFrameAsPng) {
    // Three different channel values, so a swap of channels on the way to the file or back would
    // be seen.
    AddCamera()->clearColor = Color(1, 0.5f, 0);
    Picture p = Draw();
    auto file = std::filesystem::temp_directory_path() /
                ("velmara-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(system_->SaveScreenshot(file));
    std::string error;
    auto back = LoadPicture(file, &error);
    // Deleted before the checks, so a failed read leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->width, kWidth);
    EXPECT_EQ(back->height, kHeight);
    // PNG loses nothing, so the bytes must match exactly. No frame is drawn between the two
    // readings, hence both come from the same image.
    EXPECT_EQ(back->pixels, p.pixels);
    EXPECT_TRUE(Near(back->At(0, 0), Color(1, 0.5f, 0)));
}

TEST(RenderNullBackend, DrawsNothingAndSaysSoForScreenshots) {
    Runtime rt;
    // Given no renderer, the system puts the null one in its place, so renderer() can be used as
    // usual. No window is involved, and the test also runs where the GL tests are skipped.
    RenderSystem rs(nullptr, {"/nonexistent", kDefaultFontFile});
    rt.StepFrames(0);
    rs.DrawFrame(rt);
    // The frame counts although no pixel was drawn.
    EXPECT_EQ(rs.renderer().frameCount(), 1u);
    EXPECT_STREQ(rs.renderer().name(), "null");
    ScopedLogCapture log;
    // With no frame to save the call returns false and says why in the log, which is captured from
    // just before it.
    EXPECT_FALSE(rs.SaveScreenshot(std::filesystem::temp_directory_path() / "velmara-never.png"));
    EXPECT_TRUE(log.Contains("null renderer has no frame"));
    // With no window to draw into, the platform's factory also gives a renderer that draws no
    // pixels.
    EXPECT_FALSE(platform::CreateRenderer(nullptr)->drawsPixels());
}
