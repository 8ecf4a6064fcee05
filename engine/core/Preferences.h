// SPDX-License-Identifier: MIT
#pragma once
// The key-value preference store: ints and strings by key, kept in one JSON
// file in the data folder and rewritten atomically on every change (the store
// holds a handful of small values). The store may hold secrets (remembered
// credentials), so its file is readable by its owner only (mode 0600). A file
// that cannot be parsed is renamed aside with a ".corrupt" suffix and the
// store starts empty. Process-wide; main thread only.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    // Uses `file` from now on, loading what it holds. Until Open is called the
    // store lives in memory only.
    static void Open(const std::filesystem::path& file);
    static const std::filesystem::path& path();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file now; returns false when it could not be written.
    static bool Save();
};

}  // namespace engine
