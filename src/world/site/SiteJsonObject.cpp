// SPDX-License-Identifier: MIT
#include "src/world/site/SiteJsonObject.h"

#include <cmath>

#include "src/world/site/SiteFormatError.h"

namespace Velmara3D::World {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
namespace {

using nlohmann::json;

// Compared with the byte count; IsKeyChar admits ASCII alone, so bytes and characters agree for a
// key that passes.
constexpr size_t kMaxKeyLength = 64;

const char* TypeName(const json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a bool";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_array()) return "an array";
    return "an object";
}

// Never returns, so callers go straight on to use the value as the wanted type.
[[noreturn]] void WrongType(const std::string& path, const char* wanted, const json& v) {
    throw SiteFormatError(path, std::string("must be ") + wanted + ", not " + TypeName(v));
}

// std::to_string writes six decimals; the zeros are cut first, then a bare point. 2.500000 becomes
// 2.5, and 100.000000 becomes 100, because the point stops the loop before it reaches the whole
// part.
std::string FormatNumber(double v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Written as plain ranges so that the answer does not depend on the locale; the bytes of non-ASCII
// UTF-8 letters are refused.
bool IsKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

}  // namespace

std::string ElementPath(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// "(root)" is used for this one message. `path_` itself stays empty for the root, so that PathOf
// puts no prefix before its keys.
SiteJsonObject::SiteJsonObject(const json& value, std::string path)
    : value_(value), path_(std::move(path)) {
    if (!value_.is_object()) WrongType(path_.empty() ? "(root)" : path_, "an object", value_);
}

// "buildings[2]" and "floors" give "buildings[2].floors"; at the root the same key gives "floors".
std::string SiteJsonObject::PathOf(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

// Does not mark the key as read: a key that is merely probed here still makes Finish() throw.
bool SiteJsonObject::Has(std::string_view key) const { return value_.contains(key); }

// All the field readers get their value through here, which is what keeps `read_` complete. A key
// holding JSON null counts as present, so the readers with a fallback refuse it as a wrong type
// instead of using the fallback.
const json* SiteJsonObject::FindField(std::string_view key) {
    auto it = value_.find(key);
    if (it == value_.end()) return nullptr;
    read_.emplace(key);
    return &*it;
}

const json& SiteJsonObject::Field(std::string_view key) {
    const json* v = FindField(key);
    if (!v) throw SiteFormatError(PathOf(key), "missing");
    return *v;
}

float SiteJsonObject::NumberAt(const json& v, const std::string& path, float min, float max) {
    if (!v.is_number()) WrongType(path, "a number", v);
    double d = v.get<double>();
    // Must come before the range test: NaN compares false with both bounds and would pass it.
    if (!std::isfinite(d)) throw SiteFormatError(path, "must be a finite number");
    // Both bounds are inclusive. The test is made on the double, because converting a value beyond
    // float's range is undefined.
    if (d < min || d > max)
        throw SiteFormatError(path, FormatNumber(d) + " is out of range [" + FormatNumber(min) +
                                        ", " + FormatNumber(max) + "]");
    return static_cast<float>(d);
}

float SiteJsonObject::Number(std::string_view key, float min, float max) {
    return NumberAt(Field(key), PathOf(key), min, max);
}

// The fallback is returned as given, without a check against [min, max].
float SiteJsonObject::Number(std::string_view key, float min, float max, float fallback) {
    const json* v = FindField(key);
    return v ? NumberAt(*v, PathOf(key), min, max) : fallback;
}

int SiteJsonObject::Integer(std::string_view key, int min, int max) {
    const json& v = Field(key);
    if (!v.is_number()) WrongType(PathOf(key), "a whole number", v);
    // Goes by how the parser stored the number, so 3.0 is refused just like 2.5.
    if (!v.is_number_integer()) throw SiteFormatError(PathOf(key), "must be a whole number");
    // Compared as 64-bit values so that a huge number cannot wrap into range.
    auto n = v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX) ? INT64_MAX
                                                                               : v.get<int64_t>();
    if (n < min || n > max)
        throw SiteFormatError(PathOf(key), std::to_string(n) + " is out of range [" +
                                               std::to_string(min) + ", " + std::to_string(max) +
                                               "]");
    return static_cast<int>(n);
}

int SiteJsonObject::Integer(std::string_view key, int min, int max, int fallback) {
    // The inner call marks the key as read; Has() alone would not.
    return Has(key) ? Integer(key, min, max) : fallback;
}

bool SiteJsonObject::Bool(std::string_view key, bool fallback) {
    const json* v = FindField(key);
    if (!v) return fallback;
    // 0 and 1 are not taken for false and true.
    if (!v->is_boolean()) WrongType(PathOf(key), "a bool", *v);
    return v->get<bool>();
}

std::string SiteJsonObject::String(std::string_view key) {
    const json& v = Field(key);
    if (!v.is_string()) WrongType(PathOf(key), "a string", v);
    return v.get<std::string>();
}

std::string SiteJsonObject::String(std::string_view key, std::string fallback) {
    return Has(key) ? String(key) : fallback;
}

// Shared by single fields and list elements. The length is tested before the characters, so an
// overlong string is never quoted in a message.
std::string SiteJsonObject::KeyAt(const json& v, const std::string& path) {
    if (!v.is_string()) WrongType(path, "a string", v);
    const auto& s = v.get_ref<const std::string&>();
    if (s.empty()) throw SiteFormatError(path, "must not be empty");
    if (s.size() > kMaxKeyLength)
        throw SiteFormatError(path,
                              "is longer than " + std::to_string(kMaxKeyLength) + " characters");
    for (char c : s)
        if (!IsKeyChar(c))
            throw SiteFormatError(path,
                                  "\"" + s + "\" may hold only letters, digits, '-', '_' and '.'");
    return s;
}

std::string SiteJsonObject::Key(std::string_view key) { return KeyAt(Field(key), PathOf(key)); }

std::string SiteJsonObject::OptionalKey(std::string_view key) {
    const json* v = FindField(key);
    // An empty string has to be caught here, since KeyAt refuses it. Null or a number still goes
    // on to KeyAt and throws.
    if (!v || (v->is_string() && v->get_ref<const std::string&>().empty())) return {};
    return KeyAt(*v, PathOf(key));
}

Vector3 SiteJsonObject::Vec3At(const json& v, const std::string& path, float limit) {
    if (!v.is_array() || v.size() != 3) {
        // Two faults meet here: [1, 2] is told its count, while a plain 5 is told its type.
        if (v.is_array())
            throw SiteFormatError(path, "must hold 3 numbers, not " + std::to_string(v.size()));
        WrongType(path, "an array of 3 numbers", v);
    }
    // Each coordinate is checked under its own path, so a bad y of "position" is reported as
    // "position[1]".
    return {NumberAt(v[0], ElementPath(path, 0), -limit, limit),
            NumberAt(v[1], ElementPath(path, 1), -limit, limit),
            NumberAt(v[2], ElementPath(path, 2), -limit, limit)};
}

Vector2 SiteJsonObject::Vec2At(const json& v, const std::string& path, float limit) {
    if (!v.is_array() || v.size() != 2) {
        if (v.is_array())
            throw SiteFormatError(path, "must hold 2 numbers, not " + std::to_string(v.size()));
        WrongType(path, "an array of 2 numbers", v);
    }
    return {NumberAt(v[0], ElementPath(path, 0), -limit, limit),
            NumberAt(v[1], ElementPath(path, 1), -limit, limit)};
}

Vector3 SiteJsonObject::Vec3(std::string_view key, float limit) {
    return Vec3At(Field(key), PathOf(key), limit);
}

Vector3 SiteJsonObject::Vec3(std::string_view key, float limit, Vector3 fallback) {
    const json* v = FindField(key);
    return v ? Vec3At(*v, PathOf(key), limit) : fallback;
}

Vector2 SiteJsonObject::Vec2(std::string_view key, float limit) {
    return Vec2At(Field(key), PathOf(key), limit);
}

// With three numbers alpha is 1, whatever alpha the fallback has; the fallback is used just for a
// missing key.
Color SiteJsonObject::ColorValue(std::string_view key, Color fallback) {
    const json* v = FindField(key);
    if (!v) return fallback;
    std::string path = PathOf(key);
    if (!v->is_array() || v->size() < 3 || v->size() > 4) {
        if (v->is_array()) throw SiteFormatError(path, "must hold 3 or 4 numbers");
        WrongType(path, "an array of 3 or 4 numbers", *v);
    }
    Color c{NumberAt((*v)[0], ElementPath(path, 0), 0, 1),
            NumberAt((*v)[1], ElementPath(path, 1), 0, 1),
            NumberAt((*v)[2], ElementPath(path, 2), 0, 1), 1};
    if (v->size() == 4) c.a = NumberAt((*v)[3], ElementPath(path, 3), 0, 1);
    return c;
}

const json& SiteJsonObject::Array(std::string_view key, bool required) {
    // Static because a reference to it is returned and has to outlive the call.
    static const json kEmpty = json::array();
    const json* v = required ? &Field(key) : FindField(key);
    if (!v) return kEmpty;
    if (!v->is_array()) WrongType(PathOf(key), "an array", *v);
    return *v;
}

const json& SiteJsonObject::Object(std::string_view key) {
    const json& v = Field(key);
    if (!v.is_object()) WrongType(PathOf(key), "an object", v);
    return v;
}

// Keeps the file's order and any duplicates; whether the keys name existing records is not checked
// here.
std::vector<std::string> SiteJsonObject::KeyList(std::string_view key) {
    const json& a = Array(key, false);
    std::vector<std::string> out;
    std::string path = PathOf(key);
    for (size_t i = 0; i < a.size(); ++i) out.push_back(KeyAt(a[i], ElementPath(path, i)));
    return out;
}

// Call it after the last read, or a valid key not yet read is refused. It looks at this object's
// own keys alone; a nested object needs a reader and a Finish() of its own. An unread "colr" in
// "buildings[0]" throws "buildings[0].colr: unknown key".
void SiteJsonObject::Finish() const {
    for (auto it = value_.begin(); it != value_.end(); ++it)
        if (!read_.contains(it.key())) throw SiteFormatError(PathOf(it.key()), "unknown key");
}

}  // namespace Velmara3D::World
