// SPDX-License-Identifier: MIT
#pragma once
// Whole-file reads and atomic writes. A write goes to a temporary file in the
// same folder, is flushed to disk, then renamed over the old file, so a crash
// leaves either the old or the new contents, never a mix.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::optional<std::string> ReadFile(const std::filesystem::path& path);
// Creates missing parent folders. Returns false (and logs) on failure.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents);
// Appends and flushes; creates the file and its folders when missing.
bool AppendToFile(const std::filesystem::path& path, std::string_view contents);

}  // namespace engine
