// SPDX-License-Identifier: MIT
#include "src/app/GetPathByPlatform.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Application.h"

namespace Velmara3D::FilePath {

namespace {

// Turns a relative file path into a full one under a folder chosen by platform, working on the
// path text so that the file need not exist. GetFullFilePath picks the folder and this helper
// joins and tidies the result.
std::string FullPathUnder(const std::filesystem::path& base, std::string_view filePath) {
    std::error_code error;
    // An absolute filePath replaces the base when joined. If the lookup fails, the plain joined
    // path is used instead of throwing.
    std::filesystem::path full = std::filesystem::absolute(base / filePath, error);
    if (error) full = base / filePath;
    // Normalising drops "./" parts, so "./Profiles/a" under "/data" becomes "/data/Profiles/a".
    return full.lexically_normal().make_preferred().string();
}

}  // namespace

std::string GetPathByPlatform::GetFullFilePath(std::string_view filePath) {
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android:
            return FullPathUnder(engine::Application::persistentDataPath(), filePath);
        case engine::RuntimePlatform::WindowsPlayer: {
            std::error_code error;
            std::filesystem::path cwd = std::filesystem::current_path(error);
            return FullPathUnder(error ? std::filesystem::path(".") : cwd, filePath);
        }
        default:
            return std::string(filePath);
    }
}

}  // namespace Velmara3D::FilePath
