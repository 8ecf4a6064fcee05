// SPDX-License-Identifier: MIT
#pragma once
// Whole-file reads and atomic writes. A write goes to a temporary file in the
// same folder, is flushed to disk, then renamed over the old file, so a crash
// leaves either the old or the new contents, never a mix.
//
// Files that hold secrets (stored credentials, an admin password) are written
// readable by their owner only. The temporary file is always a new file,
// created with the final mode, so the mode holds from the first byte and a
// replaced file never keeps the mode of the file it replaces.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Who may read a written file.
enum class FileAccess {
    Shared,     // 0644 less the process's umask: the owner writes, everyone reads
    OwnerOnly,  // 0600: only the owner reads and writes (files that hold secrets)
};

std::optional<std::string> ReadFile(const std::filesystem::path& path);
// Creates missing parent folders. Returns false (and logs) on failure.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents,
                     FileAccess access = FileAccess::Shared);
// Appends and flushes; creates the file and its folders when missing.
bool AppendToFile(const std::filesystem::path& path, std::string_view contents);

}  // namespace engine
