// SPDX-License-Identifier: MIT
#include "engine/render/CollectInterfaceDraws.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::render {
namespace {

using ui::Rect;

// Turns the active canvases into clipped, textured triangles in screen pixels.
// CollectInterfaceDraws sorts the canvases and walks each object tree, and Walk hands images to
// DrawImage and labels to DrawText. The clip is passed down by value, so a mask narrows it for its
// own descendants and not for its siblings. Both drawing paths place their vertices through a
// Frame, and the Context carries the font, pictures and output list shared by the pass. A change
// of the font's atlas generation during the first pass causes a second one.
struct Clip {
    bool on = false;
    Rect rect;
};

// Maps fractions of a rectangle (0..1 from its bottom-left corner) to screen
// pixels through its four world corners.
struct Frame {
    Vector2 origin, xAxis, yAxis;
    // Corners 0, 1 and 3 are bottom-left, top-left and bottom-right. Keeping whole edge vectors
    // instead of a width and height lets rotated rectangles map correctly.
    explicit Frame(const std::array<Vector3, 4>& c)
        : origin{c[0].x, c[0].y},
          xAxis{c[3].x - c[0].x, c[3].y - c[0].y},
          yAxis{c[1].x - c[0].x, c[1].y - c[0].y} {}
    Vector2 At(float fu, float fv) const { return origin + xAxis * fu + yAxis * fv; }
};

struct Context {
    Font* font;
    PictureCache& pictures;
    UiDrawList& out;
};

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width),
          y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that don't meet give a size of zero, not a negative one, so the clip remains a
    // valid empty rectangle.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect Bounds(const std::array<Vector3, 4>& c) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

UiBatch State(UiTexture tex, const std::string& picture, const Clip& clip) {
    UiBatch b;
    b.texture = tex;
    if (tex == UiTexture::Picture) b.picture = picture;
    b.clipped = clip.on;
    b.clip = clip.rect;
    return b;
}

// A point of the picture-filled rectangle: fractions (fu, fv) inside the
// sub-rectangle `area` (fractions of the whole rectangle).
UiVertex Vertex(const Frame& f, const Rect& area, float fu, float fv, Color c) {
    // The position is taken within `area`, but the texture coordinates use fu and fv directly, so
    // the whole picture spans a letterboxed area. The flipped v makes the top edge (fv = 1) sample
    // v = 0.
    float gu = area.x + area.width * fu, gv = area.y + area.height * fv;
    Vector2 p = f.At(gu, gv);
    return {p.x, p.y, fu, 1 - fv, c};
}

// Where a ray from `center` at `angle` (radians) leaves the unit square.
Vector2 SquareExit(Vector2 center, float angle) {
    // t becomes the smallest distance to a side the ray heads for. Sides nearly parallel to the
    // ray are skipped to avoid huge quotients. From (0.5, 0.5) at angle 0, only the right side
    // counts: t = 0.5 and the exit is (1, 0.5).
    float dx = std::cos(angle), dy = std::sin(angle), t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - center.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -center.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - center.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -center.y / dy);
    return {center.x + dx * t, center.y + dy * t};
}

// Triangles of a clockwise sweep of `sweep` radians from `start` around
// `center`, clipped to the unit square (corners kept exact).
void AddRadial(Context& cx, const UiBatch& st, const Frame& f, const Rect& area, Vector2 center,
               float start, float sweep, Color c) {
    const float pi = 3.14159265f;
    // Cuts are clockwise angles from the start. The outline bends only at the square's corners, so
    // cutting there leaves each piece on one side, where a single triangle is exact.
    std::vector<float> cuts{0, sweep};
    for (Vector2 corner : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
        Vector2 d = corner - center;
        // A corner that is itself the centre has no direction, as with the bottom-left corner in
        // Radial90.
        if (d.SqrMagnitude() < 1e-12f) continue;
        float a = start - std::atan2(d.y, d.x);  // clockwise distance from the start
        a = std::fmod(a, 2 * pi);
        if (a < 0) a += 2 * pi;
        // Half of a Radial360 sweeps pi from the top. Corner (1, 1) lies at pi/4 and (1, 0) at
        // 3pi/4, so both become cuts and three triangles result. Corner (0, 1) wraps to 7pi/4 and
        // is left out.
        if (a > 0 && a < sweep) cuts.push_back(a);
    }
    std::sort(cuts.begin(), cuts.end());
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        if (cuts[i + 1] - cuts[i] < 1e-6f) continue;
        Vector2 p0 = SquareExit(center, start - cuts[i]),
                p1 = SquareExit(center, start - cuts[i + 1]);
        cx.out.AddTriangle(st, Vertex(f, area, center.x, center.y, c),
                           Vertex(f, area, p0.x, p0.y, c), Vertex(f, area, p1.x, p1.y, c));
    }
}

// `part` is a piece of `area` in fractions. Its texture coordinates are cut along with it, so a
// partial fill reveals the picture instead of squeezing it.
void AddQuad(Context& cx, const UiBatch& st, const Frame& f, const Rect& area, Rect part, Color c) {
    UiVertex bl = Vertex(f, area, part.x, part.y, c),
             tl = Vertex(f, area, part.x, part.y + part.height, c);
    UiVertex tr = Vertex(f, area, part.x + part.width, part.y + part.height, c);
    UiVertex br = Vertex(f, area, part.x + part.width, part.y, c);
    cx.out.AddTriangle(st, bl, tl, tr);
    cx.out.AddTriangle(st, bl, tr, br);
}

void DrawImage(Context& cx, const ui::Image& img, ui::RectTransform& rt, float groupAlpha,
               const Clip& clip) {
    Color c = img.DrawColor();
    c.a *= groupAlpha;
    if (c.a <= 0) return;
    const Picture* pic = img.sprite.empty() ? nullptr : cx.pictures.Get(img.sprite);
    // When no picture is found, the image still draws as a plain rectangle in its own colour.
    UiBatch st = State(pic ? UiTexture::Picture : UiTexture::White, img.sprite, clip);
    Frame f(rt.GetWorldCorners());
    Rect area{0, 0, 1, 1};
    Rect r = rt.rect();
    if (pic && img.preserveAspect && r.width > 0 && r.height > 0) {
        // Compares width over height of picture and rectangle. A 200x100 picture (2) in a square
        // rectangle (1) takes the second case: area = {0, 0.25, 1, 0.5}, full width and centred
        // vertically.
        float want = static_cast<float>(pic->width) / static_cast<float>(pic->height),
              have = r.width / r.height;
        if (want < have)
            area = {(1 - want / have) / 2, 0, want / have, 1};
        else
            area = {0, (1 - have / want) / 2, 1, have / want};
    }
    // Types other than Filled take this path as one full quad, and fillAmount has no effect on
    // them.
    if (img.type != ui::ImageType::Filled) return AddQuad(cx, st, f, area, {0, 0, 1, 1}, c);
    float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    const float pi = 3.14159265f;
    switch (img.fillMethod) {
        case ui::FillMethod::Horizontal:
            return AddQuad(cx, st, f, area, {0, 0, fill, 1}, c);
        case ui::FillMethod::Vertical:
            return AddQuad(cx, st, f, area, {0, 0, 1, fill}, c);
        case ui::FillMethod::Radial90:
            // Pivots on the bottom-left corner, sweeping from straight up towards the right.
            return AddRadial(cx, st, f, area, {0, 0}, pi / 2, fill * pi / 2, c);
        case ui::FillMethod::Radial180:
            // Pivots on the middle of the bottom edge, sweeping from the left over the top to the
            // right.
            return AddRadial(cx, st, f, area, {0.5f, 0}, pi, fill * pi, c);
        case ui::FillMethod::Radial360:
            // Pivots on the centre and starts at the top.
            return AddRadial(cx, st, f, area, {0.5f, 0.5f}, pi / 2, fill * 2 * pi, c);
    }
}

void DrawText(Context& cx, const ui::Text& text, ui::RectTransform& rt, float groupAlpha,
              const Clip& clip) {
    if (!cx.font || text.text().empty()) return;
    Color base = text.DrawColor();
    if (base.a * groupAlpha <= 0) return;
    std::vector<TextRun> runs = ParseRichText(text.text(), base, text.richText);
    // Parsed runs carry their own colours, so the group's alpha has to be applied to each run and
    // not just to the base colour.
    for (TextRun& run : runs) run.color.a *= groupAlpha;
    auto corners = rt.GetWorldCorners();
    Rect r = rt.rect();
    Frame f(corners);
    float xLen = std::sqrt(f.xAxis.SqrMagnitude()), yLen = std::sqrt(f.yAxis.SqrMagnitude());
    // Screen pixels per layout unit: a rectangle 200 units wide that covers 400 pixels gives 2.
    // Height is used when there is no width, and 1 when there is neither.
    float scale = r.width > 0 ? xLen / r.width : (r.height > 0 ? yLen / r.height : 1);
    TextLayoutRequest rq{&runs,          text.fontSize,        r.width, r.height, text.wrap,
                         text.alignment, scale > 0 ? scale : 1};
    TextLayoutResult lay = LayoutText(*cx.font, rq);
    UiBatch st = State(UiTexture::Glyphs, {}, clip);
    const float side = GlyphAtlas::kSide;
    // Layout positions are divided by these to become fractions for the frame, so an empty side
    // counts as 1 to avoid dividing by zero.
    const float w = r.width > 0 ? r.width : 1, h = r.height > 0 ? r.height : 1;
    // Snapping applies only when both axes line up with the screen; rotated text keeps its exact
    // positions.
    const bool upright = std::fabs(f.xAxis.y) < 1e-4f && std::fabs(f.yAxis.x) < 1e-4f;
    for (const PlacedGlyph& g : lay.glyphs) {
        float u0 = g.atlasX / side, u1 = (g.atlasX + g.atlasW) / side;
        float v0 = g.atlasY / side, v1 = (g.atlasY + g.atlasH) / side;
        auto at = [&](float x, float y, float u, float v) {
            Vector2 p = f.At(x / w, y / h);
            return UiVertex{p.x, p.y, u, v, g.color};
        };
        // Atlas rows run downwards, so the glyph's top edge takes v0 and its bottom edge v1.
        UiVertex bl = at(g.x0, g.y0, u0, v1), tl = at(g.x0, g.y1, u0, v0),
                 tr = at(g.x1, g.y1, u1, v0), br = at(g.x1, g.y0, u1, v1);
        if (upright) {
            // Whole-pixel glyph corners keep upright text sharp.
            float dx = std::round(tl.x) - tl.x, dy = std::round(tl.y) - tl.y;
            // The top-left corner's shift moves all four corners, so the glyph keeps its size: a
            // corner at (10.3, 20.6) moves the quad by (-0.3, +0.4).
            for (UiVertex* v : {&bl, &tl, &tr, &br}) v->x += dx, v->y += dy;
        }
        cx.out.AddTriangle(st, bl, tl, tr);
        cx.out.AddTriangle(st, bl, tr, br);
    }
}

// A nested canvas with its own sorting order (a pop-up list, its click
// catcher): drawn in its own pass at that order, not with its parent's tree.
bool DrawsOnItsOwn(const Object& o) {
    auto* canvas = o.GetComponent<ui::Canvas>();
    return canvas && canvas->enabled() && canvas->overrideSorting && !canvas->isRootCanvas();
}

// `passRoot` is true only for the canvas a pass begins with. Without it, a nested canvas that
// sorts on its own would be skipped in its own pass too. An inactive object ends the walk for
// everything below it.
void Walk(Context& cx, Object& o, Clip clip, bool passRoot = true) {
    if (!o.activeInHierarchy()) return;
    if (!passRoot && DrawsOnItsOwn(o)) return;
    auto* rt = ui::GetRectTransform(&o);
    // An object without a RectTransform draws nothing and leaves the clip alone, but its children
    // are still visited.
    if (rt) {
        auto* mask = o.GetComponent<ui::Mask>();
        // Hiding the graphic doesn't switch off the mask, which still clips the children below.
        bool hideOwn = mask && mask->enabled() && !mask->showMaskGraphic;
        float groupAlpha = ui::EffectiveGroupState(&o).alpha;
        for (auto& c : o.components()) {
            if (!c->enabled() || hideOwn) continue;
            if (auto* img = dynamic_cast<ui::Image*>(c.get()))
                DrawImage(cx, *img, *rt, groupAlpha, clip);
            else if (auto* txt = dynamic_cast<ui::Text*>(c.get()))
                DrawText(cx, *txt, *rt, groupAlpha, clip);
        }
        // The clip is narrowed only after the object's own graphics are drawn, so a mask cuts its
        // descendants and not itself.
        Rect bounds = Bounds(rt->GetWorldCorners());
        if (mask && mask->enabled()) {
            clip.rect = clip.on ? Intersect(clip.rect, bounds) : bounds;
            clip.on = true;
        }
        auto* rm = o.GetComponent<ui::RectMask2D>();
        if (rm && rm->enabled()) {
            // Padding is taken off in screen pixels, since `bounds` is already on screen: 100 wide
            // with 10 left and 20 right leaves 70, starting 10 further in. Excess padding stops at
            // zero size.
            Rect inner{bounds.x + rm->paddingLeft, bounds.y + rm->paddingBottom,
                       std::max(0.0f, bounds.width - rm->paddingLeft - rm->paddingRight),
                       std::max(0.0f, bounds.height - rm->paddingBottom - rm->paddingTop)};
            clip.rect = clip.on ? Intersect(clip.rect, inner) : inner;
            clip.on = true;
        }
    }
    for (size_t i = 0; i < o.childCount(); ++i) Walk(cx, *o.GetChild(i), clip, false);
}

}  // namespace

void CollectInterfaceDraws(const Runtime& runtime, Font* font, PictureCache& pictures,
                           UiDrawList& out) {
    std::vector<ui::Canvas*> canvases;
    for (ui::Canvas* c : runtime.FindObjectsOfType<ui::Canvas>())
        if (c->isActiveAndEnabled() && (c->isRootCanvas() || DrawsOnItsOwn(c->object()))) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const ui::Canvas* a, const ui::Canvas* b) {
                         if (a->sortingOrder() != b->sortingOrder())
                             return a->sortingOrder() < b->sortingOrder();
                         return a->GetInstanceID() < b->GetInstanceID();
                     });
    // Read before any glyph is placed, so a later difference means the atlas was cleared during
    // the gathering.
    const uint64_t generation = font ? font->atlasGeneration() : 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Drops what the first attempt gathered; otherwise a second one would draw everything
        // twice. Two attempts are the limit, even if the atlas changes again.
        out.Clear();
        Context cx{font, pictures, out};
        // Each pass starts unclipped, so a nested canvas with its own sorting isn't cut by the
        // masks above it.
        for (ui::Canvas* c : canvases) Walk(cx, c->object(), {});
        // A glyph atlas that filled up mid-frame was cleared: the glyphs placed
        // before that point have stale places, so gather once more.
        if (!font || font->atlasGeneration() == generation) break;
    }
}

Vector2 MeasureText(Font& font, const ui::Text& text, float maxWidth) {
    std::vector<TextRun> runs = ParseRichText(text.text(), Color::White(), text.richText);
    // Height 0 and scale 1 ask for the size in the label's own units. Wrapping needs a positive
    // maxWidth, so 0 measures the text without wrapping.
    TextLayoutRequest rq{
        &runs, text.fontSize, maxWidth, 0, text.wrap && maxWidth > 0, ui::TextAnchor::UpperLeft, 1};
    return LayoutText(font, rq).size;
}

}  // namespace engine::render
