// SPDX-License-Identifier: MIT
#include "scenes/VegetationMeshes.h"

#include <cmath>

#include "engine/render/PrimitiveMeshes.h"

namespace Velmara3D::Scenes {
namespace {

using engine::Vector3;
using engine::render::Mesh;

// Generates the plant shapes as vertex and index lists. Two local generators make a unit sphere
// and a unit cone, Append copies such parts or the engine's cylinder and box, scaled and moved,
// into one combined mesh, and Share puts the finished mesh behind a pointer to const. Each public
// function builds its shape on the first call, keeps it in a function-local static and returns the
// same mesh from then on.
constexpr float kPi = 3.14159265f;
constexpr int kSides = 8;
constexpr int kRings = 6;

// The vertices are the top pole at index 0, five rings of eight, then the bottom pole at 41. A
// point of the unit sphere is also its own normal, so add() stores it unchanged as the normal and
// halved as the position.
Mesh MakeSphere() {
    Mesh m;
    auto add = [&m](Vector3 n) {
        m.positions.push_back(n * 0.5f);
        m.normals.push_back(n);
    };
    add({0, 1, 0});
    for (int ring = 1; ring < kRings; ++ring) {
        const float lat = kPi * static_cast<float>(ring) / kRings;
        for (int s = 0; s < kSides; ++s) {
            const float lon = 2 * kPi * static_cast<float>(s) / kSides;
            add({std::sin(lat) * std::cos(lon), std::cos(lat), std::sin(lat) * std::sin(lon)});
        }
    }
    add({0, -1, 0});
    const auto bottom = static_cast<uint32_t>(m.positions.size() - 1);
    // Maps a ring from 1 to 5 and a side to a vertex index. The remainder closes the ring: at(1,
    // 8) is at(1, 0), index 1, and at(5, 7) is 40, the last one before the bottom pole.
    auto at = [](int ring, int s) { return static_cast<uint32_t>(1 + (ring - 1) * kSides + (s % kSides)); };
    for (int s = 0; s < kSides; ++s) {
        m.indices.insert(m.indices.end(), {0, at(1, s + 1), at(1, s)});
        for (int ring = 1; ring + 1 < kRings; ++ring)
            m.indices.insert(m.indices.end(), {at(ring, s), at(ring, s + 1), at(ring + 1, s + 1), at(ring, s),
                                               at(ring + 1, s + 1), at(ring + 1, s)});
        m.indices.insert(m.indices.end(), {at(kRings - 1, s), at(kRings - 1, s + 1), bottom});
    }
    return m;
}

// A cone of base diameter 1 on y = 0 with its apex at y = 1, and its base.
Mesh MakeCone() {
    Mesh m;
    // Each side face gets three vertices of its own because the tip needs another normal in every
    // face. The rim normals follow the rim angle, so neighbouring faces still shade smoothly into
    // each other.
    for (int s = 0; s < kSides; ++s) {
        const float a0 = 2 * kPi * static_cast<float>(s) / kSides;
        const float a1 = 2 * kPi * static_cast<float>(s + 1) / kSides;
        const float am = (a0 + a1) / 2;
        const auto base = static_cast<uint32_t>(m.positions.size());
        m.positions.insert(m.positions.end(), {{0, 1, 0},
                                               {0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)},
                                               {0.5f * std::cos(a1), 0, 0.5f * std::sin(a1)}});
        // The side's slope: out by 1, up by 0.5 (radius over height).
        m.normals.insert(m.normals.end(), {Vector3{std::cos(am), 0.5f, std::sin(am)}.Normalized(),
                                           Vector3{std::cos(a0), 0.5f, std::sin(a0)}.Normalized(),
                                           Vector3{std::cos(a1), 0.5f, std::sin(a1)}.Normalized()});
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1});
    }
    // The base repeats the rim points with normals straight down; sharing the side's vertices
    // would blur the hard edge in the lighting.
    const auto centre = static_cast<uint32_t>(m.positions.size());
    m.positions.push_back({0, 0, 0});
    m.normals.push_back({0, -1, 0});
    for (int s = 0; s < kSides; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / kSides;
        m.positions.push_back({0.5f * std::cos(a), 0, 0.5f * std::sin(a)});
        m.normals.push_back({0, -1, 0});
    }
    for (uint32_t s = 0; s < kSides; ++s)
        m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 1 + (s + 1) % kSides});
    return m;
}

// Appends `part` scaled by `size` and moved by `offset`; with `alongX` the
// part's y axis is laid along x first (a quarter turn about z).
void Append(Mesh& out, const Mesh& part, Vector3 size, Vector3 offset, bool alongX = false) {
    const auto first = static_cast<uint32_t>(out.positions.size());
    auto inv = [](float v) { return 1.0f / v; };
    for (size_t i = 0; i < part.positions.size(); ++i) {
        Vector3 p = Vector3::Scale(part.positions[i], size);
        // Normals take the inverse scale, which keeps them at right angles to a surface stretched
        // unevenly, so no component of size may be zero. Their length changes, hence the
        // normalizing below.
        Vector3 n = Vector3::Scale(part.normals[i], {inv(size.x), inv(size.y), inv(size.z)});
        if (alongX) {
            // The turn comes after the scaling, so size.y becomes the length along x. It is a pure
            // rotation and leaves the winding of the triangles as it was.
            p = {-p.y, p.x, p.z};
            n = {-n.y, n.x, n.z};
        }
        out.positions.push_back(p + offset);
        out.normals.push_back(n.Normalized());
    }
    // The part's indices count from its own first vertex, so they are shifted by the number of
    // vertices that were in the mesh before.
    for (uint32_t index : part.indices) out.indices.push_back(first + index);
}

MeshPtr Share(Mesh m) { return std::make_shared<const Mesh>(std::move(m)); }

}  // namespace

MeshPtr PlantSphereMesh() {
    static const MeshPtr mesh = Share(MakeSphere());
    return mesh;
}

MeshPtr TrunkMesh() {
    static const MeshPtr mesh = [] {
        Mesh m;
        // Lifted by half its height so that the base is the origin: scaling y by the trunk height
        // then grows the trunk upwards only.
        Append(m, engine::render::MakeCylinderMesh(6), {1, 1, 1}, {0, 0.5f, 0});
        return Share(std::move(m));
    }();
    return mesh;
}

MeshPtr ConiferCrownMesh() {
    static const MeshPtr mesh = [] {
        const Mesh cone = MakeCone();
        Mesh m;
        // The cones cover 0 to 3.8, 2.0 to 5.2 and 4.2 to 7.0 in height; the overlaps hide the
        // base of each upper cone's middle.
        Append(m, cone, {4.2f, 3.8f, 4.2f}, {0, 0, 0});
        Append(m, cone, {3.2f, 3.2f, 3.2f}, {0, 2.0f, 0});
        Append(m, cone, {2.0f, 2.8f, 2.0f}, {0, 4.2f, 0});
        return Share(std::move(m));
    }();
    return mesh;
}

MeshPtr CanopyCrownMesh() {
    static const MeshPtr mesh = [] {
        const Mesh sphere = MakeSphere();
        Mesh m;
        // This main sphere reaches 2.1 below the origin. With the crown placed at 6.5 its
        // underside is at 4.4, so the 4.7 trunk ends inside it.
        Append(m, sphere, {6.0f, 4.2f, 6.0f}, {0, 0, 0});
        Append(m, sphere, {4.4f, 3.4f, 4.4f}, {2.3f, -0.6f, 0.9f});
        Append(m, sphere, {4.2f, 3.2f, 4.2f}, {-1.8f, -0.5f, -2.0f});
        return Share(std::move(m));
    }();
    return mesh;
}

MeshPtr BushMesh() {
    static const MeshPtr mesh = [] {
        const Mesh sphere = MakeSphere();
        Mesh m;
        // Each sphere is raised by half its height, as 0.65 for 1.3, so all three touch the
        // ground.
        Append(m, sphere, {1.6f, 1.3f, 1.6f}, {0, 0.65f, 0});
        Append(m, sphere, {1.2f, 1.0f, 1.2f}, {0.75f, 0.5f, 0.3f});
        Append(m, sphere, {1.1f, 0.9f, 1.1f}, {-0.7f, 0.45f, -0.3f});
        return Share(std::move(m));
    }();
    return mesh;
}

MeshPtr HedgeMesh() {
    static const MeshPtr mesh = [] {
        Mesh m;
        Append(m, engine::render::MakeBoxMesh(), {8, 0.9f, 1.2f}, {0, 0.45f, 0});
        // The cylinder's axis lies in the top face of the box, so its lower half is hidden and the
        // upper half forms the rounded top.
        Append(m, engine::render::MakeCylinderMesh(kSides), {1.2f, 8, 1.2f}, {0, 0.9f, 0}, true);
        return Share(std::move(m));
    }();
    return mesh;
}

}  // namespace Velmara3D::Scenes
