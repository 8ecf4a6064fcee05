// SPDX-License-Identifier: MIT
#include "src/settings/SettingsProfile.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "src/app/GetPathByPlatform.h"

namespace Velmara3D::UI::Settings {

// Holds settings as an ordered list of key and value strings and moves that list to and from a
// JSON file. Reading goes from ReadProfile through FromJson; a change goes from SetValue through
// SaveProfile and ToJson to an atomic write. Both directions take their location from ProfilePath,
// so they meet at the same file. Lookups are linear scans that stop at the first match.
std::optional<std::string> SettingsProfile::GetValue(std::string_view key) const {
    for (const SettingsKeyPair& p : settingValues)
        if (p.keyName == key) return p.value;
    return std::nullopt;
}

// Changes the same pair that GetValue returns, so a later duplicate stays in the list untouched.
// Setting an equal value still writes the file.
void SettingsProfile::SetValue(std::string_view key, std::string value) {
    bool found = false;
    for (SettingsKeyPair& p : settingValues)
        if (p.keyName == key) {
            p.value = std::move(value);
            found = true;
            break;
        }
    if (!found) settingValues.push_back({std::string(key), std::move(value)});
    SaveProfile();
}

std::filesystem::path ProfilePath(const char* relative) {
    // Where the platform keeps the path relative (Linux players), it lies in the
    // data folder rather than the working folder, so the program keeps its
    // profile wherever it is started from (a build tree, an installed bin
    // folder) and never writes beside its sources.
    std::filesystem::path p = FilePath::GetPathByPlatform::GetFullFilePath(relative);
    if (p.is_absolute()) return p;
    const std::filesystem::path& data = engine::Application::persistentDataPath();
    // Normalising drops the dot part: /data joined with ./Profiles/Settings.json gives
    // /data/Profiles/Settings.json. An empty data folder leaves the path relative.
    return data.empty() ? p : (data / p).lexically_normal();
}

std::string SettingsProfile::FilePath() { return ProfilePath(kSettingsFilePath).string(); }

void SettingsProfile::CheckDirectory() {
    std::filesystem::path folder = ProfilePath(kProfilesFolder);
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) std::filesystem::create_directories(folder, ec);
}

std::string SettingsProfile::ToJson() const {
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    for (const SettingsKeyPair& p : settingValues)
        values.push_back({{"keyName", p.keyName}, {"value", p.value}});
    nlohmann::ordered_json root;
    root["settingValues"] = std::move(values);
    return root.dump(2);
}

std::optional<SettingsProfile> SettingsProfile::FromJson(std::string_view text) {
    // With exceptions turned off, a syntax error comes back as a discarded value rather than a
    // throw.
    auto root = nlohmann::ordered_json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    SettingsProfile profile;
    auto it = root.find("settingValues");
    // A root without the list is a valid empty profile, not nullopt, so ReadProfile leaves such a
    // file in place.
    if (it == root.end() || it->is_null()) return profile;
    if (!it->is_array()) return std::nullopt;
    for (const auto& pair : *it) {
        if (!pair.is_object()) return std::nullopt;
        auto k = pair.find("keyName");
        auto v = pair.find("value");
        SettingsKeyPair kp;
        // A missing or null member leaves an empty string, while another type rejects the whole
        // file: a value of 1 fails, and "1" in quotes passes.
        if (k != pair.end() && k->is_string()) kp.keyName = k->get<std::string>();
        else if (k != pair.end() && !k->is_null()) return std::nullopt;
        if (v != pair.end() && v->is_string()) kp.value = v->get<std::string>();
        else if (v != pair.end() && !v->is_null()) return std::nullopt;
        profile.settingValues.push_back(std::move(kp));
    }
    return profile;
}

std::optional<SettingsProfile> SettingsProfile::ReadProfile() {
    CheckDirectory();
    std::filesystem::path path = FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    auto text = engine::ReadFile(path);
    // A file that exists but cannot be read is treated like one that does not parse.
    auto profile = text ? FromJson(*text) : std::nullopt;
    if (profile) return profile;
    // Kept for the user to look at; the defaults take its place.
    std::filesystem::path aside = path;
    aside += ".broken";
    // Passing the error code keeps a failed rename from throwing.
    std::filesystem::rename(path, aside, ec);
    engine::Log::Error("[SettingsProfile] " + path.string() +
                       " could not be read; it was moved to " + aside.string() +
                       " and the default settings are used.");
    return std::nullopt;
}

bool SettingsProfile::SaveProfile() const {
    CheckDirectory();
    return engine::WriteFileAtomic(FilePath(), ToJson());
}

}  // namespace Velmara3D::UI::Settings
