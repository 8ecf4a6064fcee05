// SPDX-License-Identifier: MIT
#pragma once
// Facts about the running program: product name, version, platform (set from
// the role it runs in), the persistent data folder, opening a web address in
// the system browser, and quitting. Process-wide; main thread for the setters.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, LinuxServer, WindowsPlayer, WindowsServer, Android };

class Application {
public:
    static const std::string& productName();
    // The version of the build, e.g. "0.1.0".
    static const std::string& version();
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform p);
    // True for the dedicated-server builds (no window, no sign-in).
    static bool isServerPlatform();
    static bool isMobilePlatform() { return platform() == RuntimePlatform::Android; }
    static bool isBatchMode();
    static void SetBatchMode(bool on);

    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path p);

    // The folder of the program's read-only data (site, texts, input maps,
    // sounds): $VELMARA_ASSETS when set, else an installed program's
    // <prefix>/share/velmara3d/assets (seen from <prefix>/bin), else the
    // nearest "assets" folder at or above the executable's folder (a build
    // tree links one to the sources'), else "./assets".
    static const std::filesystem::path& assetsPath();
    // The assets folder that a program at `executable` finds (without
    // $VELMARA_ASSETS): the installed one, else the nearest "assets" at or
    // above its folder, else "assets".
    static std::filesystem::path AssetsFolderFor(const std::filesystem::path& executable);
    static void SetAssetsPath(std::filesystem::path p);
    // `relative` below the assets folder ("site/site.json").
    static std::filesystem::path AssetPath(std::string_view relative);

    // Opens an http or https address in the system browser, through an
    // argument vector (never a shell). Any other address, or one with control
    // characters or spaces, is refused with a log line. Returns true when the
    // browser was asked.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);
    // Replaces how addresses are opened (tests, headless runs).
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);

    // Ends the frame loop of the current runtime with this exit code.
    static void Quit(int exitCode = 0);
};

}  // namespace engine
