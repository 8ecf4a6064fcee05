// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/CollectInterfaceDraws.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace engine::render;

namespace {

// Checks how a tree of canvases and images turns into vertices and batches: draw order, group
// alpha, clipping, partial fills and missing sprites. Tests build the tree with AddCanvas and
// AddImage, run Collect and then read the shared draw list. A plain image yields six vertices, so
// the nth image drawn starts at vertex 6n, and its colour there tells which image it is. SetUp
// fixes the screen at 800 x 600 before any canvas exists.
struct RenderInterface : ::testing::Test {
    Runtime rt;
    PictureCache pictures{"/nonexistent"};
    UiDrawList out;
    void SetUp() override {
        Screen::width = 800;
        Screen::height = 600;
    }
    Object* AddCanvas(const char* name, int order) {
        Object* o = ui::CreateUIObject(name, nullptr);
        o->AddComponent<ui::Canvas>()->SetSortingOrder(order);
        return o;
    }
    // An image whose bottom-left corner sits at (x, y) pixels, w x h big.
    ui::Image* AddImage(Object* parent, const char* name, float x, float y, float w, float h,
                        Color c) {
        Object* o = ui::CreateUIObject(name, parent);
        auto* rt = ui::GetRectTransform(o);
        // With anchors and pivot all in the bottom-left corner, the anchored position is the
        // offset from the parent's corner. A child at (0, 0) of an image at (100, 100) therefore
        // starts at pixel (100, 100). The local rt hides the fixture's runtime here.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({x, y});
        rt->SetSizeDelta({w, h});
        auto* img = o->AddComponent<ui::Image>();
        img->color = c;
        return img;
    }
    // The same list is passed each time and must be refilled, not appended to: tests collect
    // repeatedly and expect the vertex count of a single pass.
    void Collect() { CollectInterfaceDraws(rt, nullptr, pictures, out); }
    // Sums half the cross product of two edges over the batch's triangles. The absolute value
    // makes winding irrelevant, and overlapping triangles count twice. A 10 x 10 rectangle gives
    // two triangles of 50, so 100.
    float Area(const UiBatch& b) const {
        float a = 0;
        for (uint32_t i = b.firstVertex; i < b.firstVertex + b.vertexCount; i += 3) {
            const UiVertex &p = out.vertices[i], &q = out.vertices[i + 1], &r = out.vertices[i + 2];
            a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
        }
        return a;
    }
};

}  // namespace

TEST_F(RenderInterface, CanvasesDrawBySortingOrderAndTreesInHierarchyOrder) {
    Object* top = AddCanvas("Top", 10);
    Object* bottom = AddCanvas("Bottom", -5);
    AddImage(top, "T", 0, 0, 10, 10, Color::Red());
    ui::Image* parent = AddImage(bottom, "B", 0, 0, 10, 10, Color::Green());
    AddImage(&parent->object(), "BChild", 0, 0, 10, 10, Color::Blue());
    Collect();
    // Three images of six vertices. The canvas made second comes first because -5 sorts below 10,
    // and a parent comes before its child.
    ASSERT_EQ(out.vertices.size(), 18u);
    EXPECT_EQ(out.vertices[0].color, Color::Green());
    EXPECT_EQ(out.vertices[6].color, Color::Blue());
    EXPECT_EQ(out.vertices[12].color, Color::Red());
    EXPECT_EQ(out.batches.size(), 1u) << "plain rectangles share one batch";
}

TEST_F(RenderInterface, ANestedCanvasWithItsOwnOrderDrawsAtThatOrderAboveLaterSiblingsAndCanvases) {
    Object* page = AddCanvas("Page", 0);
    Object* over = AddCanvas("Over", 5);
    ui::Image* field = AddImage(page, "Field", 0, 0, 10, 10, Color::Green());
    Object* list = AddImage(&field->object(), "List", 0, 0, 10, 10, Color::Red())->gameObject();
    auto* listCanvas = list->AddComponent<ui::Canvas>();
    listCanvas->overrideSorting = true;
    listCanvas->SetSortingOrder(30);
    AddImage(list, "Row", 0, 0, 10, 10, Color::Yellow());
    AddImage(page, "LaterRow", 0, 0, 10, 10, Color::Blue());
    AddImage(over, "Other", 0, 0, 10, 10, Color::White());
    Collect();
    // Five images, so 30 vertices. The walk of Page skips List and its Row, which wait for order
    // 30, behind Over at 5.
    ASSERT_EQ(out.vertices.size(), 30u);
    EXPECT_EQ(out.vertices[0].color, Color::Green());
    EXPECT_EQ(out.vertices[6].color, Color::Blue());
    EXPECT_EQ(out.vertices[12].color, Color::White());
    EXPECT_EQ(out.vertices[18].color, Color::Red()) << "the list with its rows comes last";
    EXPECT_EQ(out.vertices[24].color, Color::Yellow());

    // The order 30 stays set but no longer counts. List and Row move back between Field and
    // LaterRow, and Over's image becomes the last.
    listCanvas->overrideSorting = false;  // then it is part of its parent's tree again
    Collect();
    ASSERT_EQ(out.vertices.size(), 30u);
    EXPECT_EQ(out.vertices[6].color, Color::Red());
    EXPECT_EQ(out.vertices[18].color, Color::Blue());
    EXPECT_EQ(out.vertices[24].color, Color::White());
}

TEST_F(RenderInterface, GroupAlphaMultipliesAndHiddenThingsDrawNothing) {
    Object* canvas = AddCanvas("C", 0);
    auto* outer = canvas->AddComponent<ui::CanvasGroup>();
    outer->alpha = 0.5f;
    ui::Image* img = AddImage(canvas, "Half", 0, 0, 10, 10, Color(1, 1, 1, 0.8f));
    auto* inner = img->object().AddComponent<ui::CanvasGroup>();
    inner->alpha = 0.5f;
    // Each of the next images is left out for a different reason: a disabled component, an
    // inactive object, zero alpha and an inactive canvas above it. That leaves the six vertices of
    // Half.
    AddImage(canvas, "Disabled", 0, 0, 10, 10, Color::White())->SetEnabled(false);
    AddImage(canvas, "Inactive", 0, 0, 10, 10, Color::White())->object().SetActive(false);
    AddImage(canvas, "Clear", 0, 0, 10, 10, Color::Clear());
    Object* off = AddCanvas("Off", 1);
    off->SetActive(false);
    AddImage(off, "UnderInactiveCanvas", 0, 0, 10, 10, Color::White());
    Collect();
    ASSERT_EQ(out.vertices.size(), 6u);
    // The group on the image itself counts as well as the one on the canvas: 0.8 * 0.5 * 0.5 =
    // 0.2.
    EXPECT_NEAR(out.vertices[0].color.a, 0.8f * 0.5f * 0.5f, 1e-5);
}

TEST_F(RenderInterface, MasksClipDescendantsAndMayHideTheirOwnGraphic) {
    Object* canvas = AddCanvas("C", 0);
    ui::Image* maskImg = AddImage(canvas, "Mask", 100, 100, 200, 100, Color::White());
    auto* mask = maskImg->object().AddComponent<ui::Mask>();
    ui::Image* inner = AddImage(&maskImg->object(), "Inner", 0, 0, 50, 50, Color::Red());
    auto* rm = inner->object().AddComponent<ui::RectMask2D>();
    rm->paddingLeft = 10;
    AddImage(&inner->object(), "Deep", 0, 0, 500, 500, Color::Blue());
    Collect();
    // All three images are plain, but a change of clip ends a batch. Each mask clips what is below
    // it and not its own image, so Mask is unclipped and Inner has only Mask's rectangle.
    ASSERT_EQ(out.batches.size(), 3u);
    EXPECT_FALSE(out.batches[0].clipped);
    EXPECT_TRUE(out.batches[1].clipped);
    EXPECT_EQ(out.batches[1].clip, (ui::Rect{100, 100, 200, 100}));
    // Inner covers x 100 to 150. Its left padding of 10 moves the near edge to 110 and leaves a
    // width of 40.
    EXPECT_EQ(out.batches[2].clip, (ui::Rect{110, 100, 40, 50}))
        << "nested clips intersect, padding applies";

    // Hiding the graphic removes the mask's own six vertices, so Inner is now the first thing
    // drawn.
    mask->showMaskGraphic = false;
    Collect();
    ASSERT_EQ(out.vertices.size(), 12u);
    EXPECT_EQ(out.vertices[0].color, Color::Red());
}

TEST_F(RenderInterface, FilledImagesCoverTheirFillFraction) {
    Object* canvas = AddCanvas("C", 0);
    ui::Image* img = AddImage(canvas, "Bar", 0, 0, 200, 100, Color::White());
    img->type = ui::ImageType::Filled;
    const ui::FillMethod methods[] = {ui::FillMethod::Horizontal, ui::FillMethod::Vertical,
                                      ui::FillMethod::Radial90, ui::FillMethod::Radial180,
                                      ui::FillMethod::Radial360};
    for (ui::FillMethod m : methods) {
        for (float fill : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
            SCOPED_TRACE(testing::Message()
                         << "method " << static_cast<int>(m) << " fill " << fill);
            img->fillMethod = m;
            img->SetFillAmount(fill);
            Collect();
            // An empty fill may produce no batch at all, which counts as area 0.
            float area = out.batches.empty() ? 0 : Area(out.batches[0]);
            // Straight fills cover the same share of the area as the fill amount: 0.25 of 200 x
            // 100 is 5000. A share of an angle need not match a share of the area: a 45 degree
            // line from a corner cuts this box into 5000 and 15000. Partial radial fills are
            // therefore only checked for covering something.
            if (m == ui::FillMethod::Horizontal || m == ui::FillMethod::Vertical || fill == 0 ||
                fill == 1)
                EXPECT_NEAR(area, 20000 * fill, 1);
            else
                EXPECT_GT(area, 0);
        }
    }
    // A radial fill of a quarter from the top, clockwise, covers the top-right quadrant.
    img->fillMethod = ui::FillMethod::Radial360;
    img->SetFillAmount(0.25f);
    Collect();
    EXPECT_NEAR(Area(out.batches[0]), 5000, 1);
    // The box's centre is (100, 50) and y runs up, so a vertex left of or below it would lie in
    // another quadrant.
    for (const UiVertex& v : out.vertices) {
        EXPECT_GE(v.x, 100 - 1e-3);
        EXPECT_GE(v.y, 50 - 1e-3);
    }
}

TEST_F(RenderInterface, MissingSpriteDrawsAPlainRectangleAndIsReportedOnce) {
    Object* canvas = AddCanvas("C", 0);
    ui::Image* img = AddImage(canvas, "Icon", 0, 0, 10, 10, Color::White());
    // The cache's root does not exist, so this path cannot be read. The image must still draw, and
    // the second Collect must not report the failure again.
    img->sprite = "ui/missing.png";
    ScopedLogCapture log;
    Collect();
    Collect();
    ASSERT_EQ(out.batches.size(), 1u);
    EXPECT_EQ(out.batches[0].texture, UiTexture::White);
    EXPECT_EQ(log.Count("ui/missing.png"), 1);

    Picture p;
    p.width = p.height = 2;
    // Four pixels of four bytes each.
    p.pixels.assign(16, 255);
    // Setting the picture by hand must override the earlier failed lookup, so the same image picks
    // up its texture on the next Collect.
    pictures.Set("ui/missing.png", p);
    Collect();
    EXPECT_EQ(out.batches[0].texture, UiTexture::Picture);
    EXPECT_EQ(out.batches[0].picture, "ui/missing.png");
}
