// SPDX-License-Identifier: MIT
#include "engine/render/LoadObjMesh.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine::render {
namespace {

// Turns the position, normal and face lines of OBJ text into an indexed triangle mesh and skips
// other lines. LoadObjMesh reads the whole file into memory and hands it to ParseObjMesh, which
// goes through the lines once, collecting positions and normals in lists that the faces then
// index. A face can therefore refer only to entries above it. The first malformed line ends the
// parse with nullopt and a message.
std::nullopt_t Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return std::nullopt;
}

// Reads floats separated by spaces from `s` into `out` (exactly `count`).
bool ReadFloats(std::string_view s, int count, float* out) {
    for (int i = 0; i < count; ++i) {
        while (!s.empty() && (s[0] == ' ' || s[0] == '\t')) s.remove_prefix(1);
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out[i]);
        // from_chars also accepts "inf" and "nan", which would otherwise get into the mesh.
        if (ec != std::errc() || !std::isfinite(out[i])) return false;
        s.remove_prefix(static_cast<size_t>(p - s.data()));
    }
    return true;
}

// Resolves a 1-based (or negative, from the end) index against `count`.
bool ResolveIndex(long value, size_t count, size_t& out) {
    // With a count of 8, 1 gives 0, 8 gives 7 and -1 gives 7, while 0, 9 and -9 are refused.
    long resolved = value > 0 ? value - 1 : static_cast<long>(count) + value;
    if (value == 0 || resolved < 0 || resolved >= static_cast<long>(count)) return false;
    out = static_cast<size_t>(resolved);
    return true;
}

struct Corner {
    size_t position;
    long normal;  // -1: none
};

// Splits a token at its slashes into up to three numbers, where an empty part stays 0: "7//3"
// gives 7, 0, 3 and "7" gives 7, 0, 0. The middle number must parse but is not used.
bool ParseCorner(std::string_view token, size_t positions, size_t normals, Corner& c) {
    long values[3] = {0, 0, 0};
    int slot = 0;
    size_t start = 0;
    for (size_t i = 0; i <= token.size() && slot < 3; ++i) {
        // The end of the token closes the last part just as a slash would.
        if (i == token.size() || token[i] == '/') {
            std::string_view part = token.substr(start, i - start);
            if (!part.empty()) {
                auto [p, ec] =
                    std::from_chars(part.data(), part.data() + part.size(), values[slot]);
                if (ec != std::errc() || p != part.data() + part.size()) return false;
            }
            ++slot;
            start = i + 1;
        }
    }
    if (!ResolveIndex(values[0], positions, c.position)) return false;
    c.normal = -1;
    if (values[2] != 0) {
        size_t n;
        if (!ResolveIndex(values[2], normals, n)) return false;
        c.normal = static_cast<long>(n);
    }
    return true;
}

// Needs at least three corners, which ParseObjMesh checks first. Each corner becomes a vertex of
// its own, so neighbouring faces can keep different normals at a shared position.
void AddFace(Mesh& mesh, const std::vector<Vector3>& pos, const std::vector<Vector3>& nrm,
             const std::vector<Corner>& face) {
    Vector3 flat = Vector3::Cross(pos[face[1].position] - pos[face[0].position],
                                  pos[face[2].position] - pos[face[0].position]);
    float len = flat.Magnitude();
    // Corners in one line or on one point have no face normal, and dividing by zero length would
    // give NaN.
    flat = len > 0 ? flat / len : Vector3::Up();
    auto base = static_cast<uint32_t>(mesh.positions.size());
    for (const Corner& c : face) {
        mesh.positions.push_back(pos[c.position]);
        mesh.normals.push_back(c.normal >= 0 ? nrm[static_cast<size_t>(c.normal)] : flat);
    }
    // A fan round the first corner: four corners with base 8 give 8, 9, 10 and 8, 10, 11, which
    // suits convex faces.
    for (uint32_t i = 1; i + 1 < face.size(); ++i)
        mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
}

}  // namespace

std::optional<Mesh> ParseObjMesh(std::string_view text, std::string* error) {
    std::vector<Vector3> pos, nrm;
    Mesh mesh;
    size_t lineNo = 0;
    while (!text.empty()) {
        size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string where = "line " + std::to_string(lineNo);
        float f[3];
        // The space in each prefix keeps "vt" lines out.
        if (line.starts_with("v ") || line.starts_with("vn ")) {
            bool normal = line[1] == 'n';
            if (!ReadFloats(line.substr(normal ? 3 : 2), 3, f))
                return Fail(error, where + ": bad vertex");
            (normal ? nrm : pos).push_back({f[0], f[1], f[2]});
        } else if (line.starts_with("f ")) {
            std::vector<Corner> face;
            std::istringstream in{std::string(line.substr(2))};
            std::string token;
            while (in >> token) {
                Corner c;
                // The counts are those read so far, so a negative index counts back from this
                // line.
                if (!ParseCorner(token, pos.size(), nrm.size(), c))
                    return Fail(error, where + ": bad face corner \"" + token + "\"");
                face.push_back(c);
            }
            if (face.size() < 3) return Fail(error, where + ": a face needs three corners");
            AddFace(mesh, pos, nrm, face);
        }
    }
    // Text without faces gives an empty mesh, not an error.
    return mesh;
}

std::optional<Mesh> LoadObjMesh(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) return Fail(error, "cannot read " + file.string());
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxObjBytes) return Fail(error, file.string() + " is too large");
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(size)))
        return Fail(error, "cannot read " + file.string());
    return ParseObjMesh(text, error);
}

}  // namespace engine::render
