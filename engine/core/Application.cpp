// SPDX-License-Identifier: MIT
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#ifndef VELMARA_VERSION
// Holds the process-wide settings in one lazily built state and answers questions about the
// running program from it. The assets folder is searched for on first use and then kept, with the
// environment variable ahead of the folders around the executable. OpenURL checks the address
// first and then hands it to the installed opener, or to a spawned xdg-open when there is none.
#define VELMARA_VERSION "0.0.0"
#endif

extern char** environ;

namespace engine {
namespace {
struct AppState {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool batch = false;
    // The working directory at the first call of state(), not at program start; a later chdir does
    // not alter it.
    std::filesystem::path dataPath = std::filesystem::current_path();
    std::function<bool(const std::string&)> opener;
    // Empty means not searched for yet; assetsPath() fills it.
    std::filesystem::path assets;
};
AppState& state() {
    static AppState s;
    return s;
}

bool SpawnBrowser(const std::string& url) {
    // xdg-open detaches the browser itself; we only reap xdg-open.
    std::vector<char*> argv{const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns an error number rather than setting errno, so
    // anything but 0 means no process was started.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
        Log::Warning("[Application.OpenURL] no system browser could be started.");
        return false;
    }
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}
}  // namespace

const std::string& Application::productName() {
    static const std::string name = "Velmara3D";
    return name;
}

const std::string& Application::version() {
    static const std::string v = VELMARA_VERSION;
    return v;
}

RuntimePlatform Application::platform() { return state().platform; }
void Application::SetPlatform(RuntimePlatform p) { state().platform = p; }
bool Application::isServerPlatform() {
    return state().platform == RuntimePlatform::LinuxServer || state().platform == RuntimePlatform::WindowsServer;
}
bool Application::isBatchMode() { return state().batch; }
void Application::SetBatchMode(bool on) { state().batch = on; }

const std::filesystem::path& Application::persistentDataPath() { return state().dataPath; }
void Application::SetPersistentDataPath(std::filesystem::path p) { state().dataPath = std::move(p); }

namespace {
// Where an installed program's assets are, seen from its own folder.
#ifndef VELMARA_ASSETS_FROM_BINDIR
#define VELMARA_ASSETS_FROM_BINDIR "../share/velmara3d/assets"
#endif

std::filesystem::path FindAssets() {
    // A variable that is set but empty counts as unset. A non-empty value is taken as it is,
    // without checking that the folder exists.
    if (const char* env = std::getenv("VELMARA_ASSETS"); env && *env) return env;
    std::error_code exeError;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", exeError);
    if (exeError) return "assets";
    return Application::AssetsFolderFor(exe);
}
}  // namespace

std::filesystem::path Application::AssetsFolderFor(const std::filesystem::path& exe) {
    std::error_code missing;  // a folder that is not there is no error: look further
    // The ".." is resolved on the text alone: /opt/v/bin/app gives /opt/v/share/velmara3d/assets
    // with the default setting.
    const std::filesystem::path installed =
        (exe.parent_path() / VELMARA_ASSETS_FROM_BINDIR).lexically_normal();
    if (std::filesystem::is_directory(installed, missing)) return installed;
    for (std::filesystem::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::is_directory(dir / "assets", missing)) return dir / "assets";
        // The root directory is its own parent, so without this break an absolute path would loop
        // forever. A relative path ends at the empty path instead.
        if (dir == dir.parent_path()) break;
    }
    return "assets";
}

const std::filesystem::path& Application::assetsPath() {
    // Setting an empty path through SetAssetsPath therefore makes the next call search again.
    if (state().assets.empty()) state().assets = FindAssets();
    return state().assets;
}

void Application::SetAssetsPath(std::filesystem::path p) { state().assets = std::move(p); }

std::filesystem::path Application::AssetPath(std::string_view relative) { return assetsPath() / relative; }

bool Application::IsOpenableUrl(std::string_view url) {
    auto startsWith = [&](std::string_view p) {
        if (url.size() < p.size()) return false;
        // Only the address is lowered, so the prefixes passed in must be lower case.
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    size_t prefix = startsWith("https://") ? 8 : startsWith("http://") ? 7 : 0;
    if (prefix == 0 || url.size() == prefix) return false;
    for (unsigned char ch : url)
        if (ch <= 0x20 || ch == 0x7f) return false;
    return true;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("[Application.OpenURL] refused an address that is not http or https.");
        return false;
    }
    std::string u(url);
    // A replaced opener sees only addresses that passed the check above.
    if (state().opener) return state().opener(u);
    return SpawnBrowser(u);
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    state().opener = std::move(opener);
}

void Application::Quit(int exitCode) {
    if (Runtime* rt = Runtime::Current()) rt->Quit(exitCode);
}

}  // namespace engine
