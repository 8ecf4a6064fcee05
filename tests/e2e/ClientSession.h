// SPDX-License-Identifier: MIT
#pragma once
// One person's use of the headless client in a fresh temporary folder: the
// program's working directory, with its data folder "data" inside. Runs
// velmara3d --headless on a script from tests/e2e/scripts (copied into the
// folder with its {{name}} placeholders filled in), so that the screenshots
// the script writes land in the folder. Several sessions may use one data
// folder one after the other (remembered credentials); the folder is removed
// when the session ends unless VELMARA_E2E_KEEP is set.

#include <chrono>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tests/e2e/RunProgram.h"
#include "tests/e2e/Screenshot.h"

namespace velmara_test {

// The offscreen window of every run, in pixels.
inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 720;
// Longest run of one script; the scripts' own waits time out well before.
inline constexpr std::chrono::seconds kRunLimit{120};

class ClientSession {
  public:
    // A fresh folder named after `name` and this process.
    explicit ClientSession(const std::string& name);
    ~ClientSession();
    ClientSession(const ClientSession&) = delete;
    ClientSession& operator=(const ClientSession&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path dataDir() const { return dir_ / "data"; }

    // Runs the program on tests/e2e/scripts/`script` against the web API at
    // `webApi`. A placeholder without a value, or a script that cannot be
    // read, is a failed run whose output says so (the program is not started).
    // The program is told where the source tree's assets are
    // (VELMARA_ASSETS) unless `findAssets` asks it to find them itself.
    ProgramResult Run(const std::string& script, const std::map<std::string, std::string>& values,
                      const std::string& webApi, bool findAssets = false) const;
    // The same run started beside the test; a script that cannot be read or
    // filled gives a program that was never started (pid -1) and `error`.
    RunningProgram Start(const std::string& script,
                         const std::map<std::string, std::string>& values,
                         const std::string& webApi, std::string* error) const;

    // A screenshot the script wrote into the folder.
    std::optional<Screenshot> Shot(const std::string& file, std::string* error) const;
    // The data folder's preference store (prefs.json); an empty object when
    // it is missing or unreadable.
    nlohmann::json Preferences() const;
    void WritePreferences(const nlohmann::json& values) const;
    // The data folder's per-install key text of the remembered credentials;
    // empty when there is none.
    std::string CredentialKey() const;

    // The offscreen window of the runs that follow, in pixels.
    int windowWidth = kScreenWidth;
    int windowHeight = kScreenHeight;

  private:
    RunningProgram Launch(const std::string& script,
                          const std::map<std::string, std::string>& values,
                          const std::string& webApi, bool findAssets, std::string* error) const;

    std::filesystem::path dir_;
};

// Why a run could not draw (the offscreen GL context or window failed), from
// its output; empty when it drew.
std::string NoDrawingReason(const std::string& output);

}  // namespace velmara_test
