// SPDX-License-Identifier: MIT
#pragma once
// Reads the fields of one JSON object of a site file, each checked for its
// type and range, and remembers which keys were read so that Finish() can
// refuse the keys nobody asked for (a misspelt optional key would otherwise
// be silently ignored). Every fault throws SiteFormatError with the key's
// full path. The object must outlive the reader; used by one thread.

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Velmara3D::World {

class SiteJsonObject {
  public:
    // Throws when `value` is not a JSON object. `path` names it in messages
    // ("" for the file's root object).
    SiteJsonObject(const nlohmann::json& value, std::string path);

    // The path of `key` below this object, as used in messages.
    std::string PathOf(std::string_view key) const;
    bool Has(std::string_view key) const;

    // Required fields throw when the key is missing; the forms with a
    // fallback return it for a missing key. Numbers must be finite and lie in
    // [min, max]; integers must be whole numbers.
    float Number(std::string_view key, float min, float max);
    float Number(std::string_view key, float min, float max, float fallback);
    int Integer(std::string_view key, int min, int max);
    int Integer(std::string_view key, int min, int max, int fallback);
    bool Bool(std::string_view key, bool fallback);
    // Any string, empty included.
    std::string String(std::string_view key);
    std::string String(std::string_view key, std::string fallback);
    // A non-empty key of at most 64 letters, digits, '-', '_' or '.', so that
    // it can name a scene object and be part of a find path.
    std::string Key(std::string_view key);
    // A key as above, or the empty string (missing reads as empty).
    std::string OptionalKey(std::string_view key);
    // [x, y, z] / [x, z] with every coordinate in [-limit, limit].
    engine::Vector3 Vec3(std::string_view key, float limit);
    engine::Vector3 Vec3(std::string_view key, float limit, engine::Vector3 fallback);
    engine::Vector2 Vec2(std::string_view key, float limit);
    // [r, g, b] or [r, g, b, a], each in [0, 1].
    engine::Color ColorValue(std::string_view key, engine::Color fallback);
    // The array under `key`; a missing optional array reads as empty.
    const nlohmann::json& Array(std::string_view key, bool required);
    // The object under `key` (required).
    const nlohmann::json& Object(std::string_view key);
    // A list of keys (see Key) under `key`; missing reads as empty.
    std::vector<std::string> KeyList(std::string_view key);

    // Throws for the first key of the object that was never read.
    void Finish() const;

    // Element readers for arrays, with the element's path for messages.
    static float NumberAt(const nlohmann::json& value, const std::string& path, float min,
                          float max);
    static engine::Vector3 Vec3At(const nlohmann::json& value, const std::string& path,
                                  float limit);
    static engine::Vector2 Vec2At(const nlohmann::json& value, const std::string& path,
                                  float limit);
    static std::string KeyAt(const nlohmann::json& value, const std::string& path);

  private:
    const nlohmann::json& Field(std::string_view key);
    const nlohmann::json* FindField(std::string_view key);

    const nlohmann::json& value_;
    std::string path_;
    std::set<std::string, std::less<>> read_;
};

// "<path>[<index>]".
std::string ElementPath(const std::string& path, size_t index);

}  // namespace Velmara3D::World
