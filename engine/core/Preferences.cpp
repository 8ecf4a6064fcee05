// SPDX-License-Identifier: MIT
#include "engine/core/Preferences.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Keeps the preferences as one JSON object in a process-wide static, beside the path of the file
// it mirrors. Open points the store at a file and fills it; getters read memory only. Setters and
// deletes change memory first and then call Save, which rewrites the whole file.
struct Store {
    std::filesystem::path file;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
};
Store& store() {
    static Store s;
    return s;
}
}  // namespace

void Preferences::Open(const std::filesystem::path& file) {
    Store& s = store();
    s.file = file;
    s.values = nlohmann::ordered_json::object();
    auto text = ReadFile(file);
    if (!text) return;
    // Parses without exceptions: bad text comes back as a discarded value. Valid JSON that is not
    // an object, such as [1, 2], is treated the same way.
    auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        std::filesystem::path aside = file;
        aside += ".corrupt";
        std::error_code ec;
        std::filesystem::rename(file, aside, ec);
        Log::Warning("[Preferences.Open] " + file.string() + " could not be read; set aside as " +
                     aside.filename().string() + ", starting empty.");
        return;
    }
    // Other kinds, such as floats, booleans and nested objects, are dropped here, so the next Save
    // removes them from the file too.
    for (auto& [k, v] : parsed.items())
        if (v.is_number_integer() || v.is_string()) s.values[k] = v;
}

const std::filesystem::path& Preferences::path() { return store().file; }

int Preferences::GetInt(std::string_view key, int def) {
    auto& v = store().values;
    auto it = v.find(std::string(key));
    // A key holding a string counts as missing here and yields the default.
    if (it == v.end() || !it->is_number_integer()) return def;
    return it->get<int>();
}

void Preferences::SetInt(std::string_view key, int value) {
    auto& v = store().values;
    std::string k(key);
    // An unchanged value returns early, which spares a file write.
    if (v.contains(k) && v[k].is_number_integer() && v[k].get<int>() == value) return;
    v[k] = value;
    Save();
}

std::string Preferences::GetString(std::string_view key, std::string_view def) {
    auto& v = store().values;
    auto it = v.find(std::string(key));
    if (it == v.end() || !it->is_string()) return std::string(def);
    return it->get<std::string>();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    auto& v = store().values;
    std::string k(key);
    if (v.contains(k) && v[k].is_string() && v[k].get<std::string>() == value) return;
    v[k] = std::string(value);
    Save();
}

bool Preferences::HasKey(std::string_view key) { return store().values.contains(std::string(key)); }

void Preferences::DeleteKey(std::string_view key) {
    if (store().values.erase(std::string(key)) > 0) Save();
}

void Preferences::DeleteAll() {
    store().values = nlohmann::ordered_json::object();
    Save();
}

bool Preferences::Save() {
    Store& s = store();
    // With no file opened there is nothing to write, and that counts as success.
    if (s.file.empty()) return true;
    return WriteFileAtomic(s.file, s.values.dump(2), FileAccess::OwnerOnly);
}

}  // namespace engine
