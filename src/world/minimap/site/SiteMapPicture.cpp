// SPDX-License-Identifier: MIT
#include "src/world/minimap/site/SiteMapPicture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace Velmara3D::World {
namespace {

using engine::Color;
using engine::Vector2;

// Paints a site from above into a pixel picture, one shape over another. SiteMapPictureSize sets
// the pixel size, and DrawSiteMapPicture then draws from the background up to the buildings, so
// the order of its steps decides what covers what. Each shape becomes a bounding box and an inside
// test for Canvas::Fill, which measures how much of a pixel is covered and lets Blend mix in the
// colour. World x and z are the two flat axes, so the y of a Vector2 here is a world z.
constexpr int kSamples = 2;                 // per pixel and axis
constexpr float kTreeRadius = 3;            // metres
constexpr float kOutlineWidth = 0.6f;       // metres
constexpr float kGroundLighten = 0.25f;     // toward white, so that roads and buildings stand out

// Pixels of the picture and the world square each one covers.
class Canvas {
  public:
    // Pixel (0, 0) lies at lb.x and rt.z. With rt.z above lb.z, dz_ is negative and rows run
    // toward smaller z. A box 100 metres wide on 200 columns gives a dx_ of 0.5. Both w and h must
    // be above zero because they are divisors.
    Canvas(engine::Vector3 lb, engine::Vector3 rt, int w, int h)
        : x0_(lb.x), z0_(rt.z), dx_((rt.x - lb.x) / static_cast<float>(w)), dz_((lb.z - rt.z) / static_cast<float>(h)) {
        picture_.width = w;
        picture_.height = h;
        picture_.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    }

    // Blends `colour` over every pixel by the share of its samples that
    // `inside` accepts; only the pixels of the world box (min, max) are tried.
    void Fill(Vector2 min, Vector2 max, Color colour, const std::function<bool(Vector2)>& inside) {
        int u0, u1, v0, v1;
        Columns(min.x, max.x, u0, u1);
        Rows(min.y, max.y, v0, v1);
        for (int v = v0; v <= v1; ++v)
            for (int u = u0; u <= u1; ++u) {
                int hits = 0;
                for (int i = 0; i < kSamples; ++i)
                    for (int j = 0; j < kSamples; ++j) {
                        // With two samples per axis they sit at 0.25 and 0.75 of the pixel, so
                        // coverage comes in quarters and edges are smoothed.
                        const float x = x0_ + dx_ * (static_cast<float>(u) + (i + 0.5f) / kSamples);
                        const float z = z0_ + dz_ * (static_cast<float>(v) + (j + 0.5f) / kSamples);
                        if (inside({x, z})) ++hits;
                    }
                if (hits) Blend(u, v, colour, static_cast<float>(hits) / (kSamples * kSamples));
            }
    }

    engine::image::Picture Take() { return std::move(picture_); }

  private:
    void Columns(float a, float b, int& lo, int& hi) const {
        float ua = (a - x0_) / dx_, ub = (b - x0_) / dx_;
        if (ua > ub) std::swap(ua, ub);
        // Rounding goes outward so that partly covered pixels are tried: 2.3 to 4.6 becomes
        // columns 2 to 5. Clamping keeps the indices inside the picture, and a box far outside it
        // leaves lo above hi, so the loops in Fill do not run.
        lo = std::max(0, static_cast<int>(std::floor(ua)));
        hi = std::min(picture_.width - 1, static_cast<int>(std::ceil(ub)));
    }
    void Rows(float a, float b, int& lo, int& hi) const {
        float va = (a - z0_) / dz_, vb = (b - z0_) / dz_;
        // A negative dz_ turns the smaller z into the larger row, so the ends have to be put in
        // order first.
        if (va > vb) std::swap(va, vb);
        lo = std::max(0, static_cast<int>(std::floor(va)));
        hi = std::min(picture_.height - 1, static_cast<int>(std::ceil(vb)));
    }
    void Blend(int u, int v, Color c, float share) {
        // Rows are stored one after another at four bytes per pixel. The casts come before the
        // multiplication so that it is done in size_t.
        uint8_t* p = &picture_.pixels[(static_cast<size_t>(v) * static_cast<size_t>(picture_.width) + static_cast<size_t>(u)) * 4];
        const float t = share * c.a;
        const float in[3] = {c.r, c.g, c.b};
        for (int k = 0; k < 3; ++k) {
            const float old = p[k] / 255.0f;
            // Half coverage with an opaque colour moves a channel halfway: from 0 toward 1 gives
            // 0.5, stored as 128. The clamp keeps the result within a byte.
            p[k] = static_cast<uint8_t>(std::lround(std::clamp(old + (in[k] - old) * t, 0.0f, 1.0f) * 255));
        }
        // A touched pixel becomes fully opaque even if the colour is translucent; the colour's
        // alpha only weighs the mix.
        p[3] = 255;
    }

    engine::image::Picture picture_;
    float x0_, z0_, dx_, dz_;
};

// Counts the edges crossed by a ray from p toward larger x; an odd count means inside. The polygon
// closes itself, as j starts at the last point. Its winding does not matter.
bool InsidePolygon(const std::vector<Vector2>& poly, Vector2 p) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2 a = poly[i], b = poly[j];
        // The first test fails for an edge of constant y, so the division never meets a zero.
        // Comparing both ends with the same strict sign counts a corner shared by two edges
        // correctly.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // Two equal points give a zero length; t is then 0 and the distance is taken to that point.
    float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
    // Holding t between 0 and 1 measures to the nearer end beyond the segment, which gives stroked
    // lines round ends.
    t = std::clamp(t, 0.0f, 1.0f);
    return (p - (a + ab * t)).Magnitude();
}

void Bounds(const std::vector<Vector2>& points, float grow, Vector2& min, Vector2& max) {
    // The list must not be empty; callers check the size or pass fixed points.
    min = max = points.front();
    for (Vector2 p : points) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    min = min - Vector2{grow, grow};
    max = max + Vector2{grow, grow};
}

void FillPolygon(Canvas& canvas, const std::vector<Vector2>& poly, Color colour) {
    if (poly.size() < 3) return;
    Vector2 min, max;
    Bounds(poly, 0, min, max);
    canvas.Fill(min, max, colour, [&](Vector2 p) { return InsidePolygon(poly, p); });
}

void StrokePolygon(Canvas& canvas, const std::vector<Vector2>& poly, float width, Color colour) {
    if (poly.size() < 2) return;
    Vector2 min, max;
    Bounds(poly, width, min, max);
    // All sides share one Fill, so corners where two sides overlap are blended only once.
    canvas.Fill(min, max, colour, [&](Vector2 p) {
        for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
            if (DistanceToSegment(p, poly[j], poly[i]) <= width / 2) return true;
        return false;
    });
}

void FillDisc(Canvas& canvas, Vector2 centre, float radius, Color colour) {
    canvas.Fill(centre - Vector2{radius, radius}, centre + Vector2{radius, radius}, colour,
                [&](Vector2 p) { return (p - centre).Magnitude() <= radius; });
}

Vector2 Flat(engine::Vector3 v) { return {v.x, v.z}; }

void DrawRoads(Canvas& canvas, const SiteData& site) {
    for (const auto& chunk : site.chunks) {
        std::vector<Vector2> poly;
        for (const auto& key : chunk.roadNetNodes)
            if (const auto* node = site.FindNode(key)) poly.push_back(Flat(node->position));
        FillPolygon(canvas, poly, kSiteMapRoad);
    }
    for (const auto& edge : site.edges) {
        const auto* a = site.FindNode(edge.point1);
        const auto* b = site.FindNode(edge.point2);
        if (!a || !b) continue;
        const Vector2 pa = Flat(a->position), pb = Flat(b->position);
        const float half = edge.areaWidth;
        Vector2 min, max;
        Bounds({pa, pb}, half, min, max);
        // The round ends of edges that share a node overlap and cover the joint between them.
        canvas.Fill(min, max, kSiteMapRoad, [&](Vector2 p) { return DistanceToSegment(p, pa, pb) <= half; });
    }
}

}  // namespace

Vector2 SiteMapPictureSize(engine::Vector3 leftBottom, engine::Vector3 rightTop) {
    const float w = std::abs(leftBottom.x - rightTop.x), h = std::abs(leftBottom.z - rightTop.z);
    float scale = kSiteMapPixelsPerMetre;
    const float longer = std::max(w, h);
    // Both sides use the reduced scale, so the proportions hold: a box of 400 by 100 metres at the
    // limit gets a height of a quarter of kSiteMapMaxPixels. An empty box never reaches this
    // division and ends up as one pixel by one.
    if (longer * scale > kSiteMapMaxPixels) scale = kSiteMapMaxPixels / longer;
    return {std::max(1.0f, std::round(w * scale)), std::max(1.0f, std::round(h * scale))};
}

engine::image::Picture DrawSiteMapPicture(const SiteData& site, engine::Vector3 leftBottom, engine::Vector3 rightTop) {
    const Vector2 size = SiteMapPictureSize(leftBottom, rightTop);
    Canvas canvas(leftBottom, rightTop, static_cast<int>(size.x), static_cast<int>(size.y));
    // Fill expects min below max, while the two corners may be given in either order.
    const Vector2 everywhere[2] = {{std::min(leftBottom.x, rightTop.x), std::min(leftBottom.z, rightTop.z)},
                                   {std::max(leftBottom.x, rightTop.x), std::max(leftBottom.z, rightTop.z)}};
    // This pass touches every pixel, so the finished picture has no transparent spots left.
    canvas.Fill(everywhere[0], everywhere[1], kSiteMapBackground, [](Vector2) { return true; });
    const Color ground = Color::Lerp(site.ground.color, Color::White(), kGroundLighten);
    canvas.Fill(site.ground.min, site.ground.max, ground, [&](Vector2 p) {
        return p.x >= site.ground.min.x && p.x <= site.ground.max.x && p.y >= site.ground.min.y &&
               p.y <= site.ground.max.y;
    });
    // Trees go down before the roads and buildings, which cover any crown that reaches over them.
    for (const auto& group : site.vegetation)
        for (const auto& at : group.positions) FillDisc(canvas, Flat(at), kTreeRadius, kSiteMapTree);
    DrawRoads(canvas, site);
    for (const auto& fountain : site.fountains) FillDisc(canvas, Flat(fountain.position), fountain.radius, kSiteMapWater);
    for (const auto& building : site.buildings) {
        FillPolygon(canvas, building.footprint, building.color);
        // The outline lies half inside the footprint, so it has to follow the fill or its inner
        // half would be painted over.
        StrokePolygon(canvas, building.footprint, kOutlineWidth, kSiteMapOutline);
    }
    return canvas.Take();
}

}  // namespace Velmara3D::World
