// SPDX-License-Identifier: MIT
#include "tests/e2e/ClientSession.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace velmara_test {

namespace fs = std::filesystem;

namespace {

// Runs a script in the headless client from a private temporary folder and reads back what the run
// left there. The constructor makes the folder, and both ways of running go through Launch, which
// fills the script, writes it into the folder and starts the program with that folder as its
// working directory. The data folder stays between runs of one session, so a later run sees what
// an earlier one stored. Preferences or keys prepared for a run must be written before it starts.
constexpr const char* kPreferencesFile = "prefs.json";
constexpr const char* kCredentialKeyFile = "credential.key";

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Fills every {{name}}; the first placeholder without a value is an error.
std::optional<std::string> Fill(std::string text, const std::map<std::string, std::string>& values,
                                std::string* error) {
    // For "x{{user}}y", at is 1 and end is 7, so the name is the 4 characters from 3 and the 8
    // from 1 are replaced. The search goes on after the inserted value, so braces inside a value
    // are not taken for a placeholder.
    size_t at = 0;
    while ((at = text.find("{{", at)) != std::string::npos) {
        size_t end = text.find("}}", at);
        if (end == std::string::npos) {
            *error = "an unclosed {{ in the script";
            return std::nullopt;
        }
        const std::string name = text.substr(at + 2, end - at - 2);
        auto value = values.find(name);
        if (value == values.end()) {
            *error = "no value for the script's placeholder {{" + name + "}}";
            return std::nullopt;
        }
        // Values go inside JSON strings.
        std::string quoted = nlohmann::json(value->second).dump();
        // dump() adds the surrounding quotes, which the script already has; only the escaping is
        // kept, so a"b goes in as a\"b.
        quoted = quoted.substr(1, quoted.size() - 2);
        text.replace(at, end + 2 - at, quoted);
        at += quoted.size();
    }
    return text;
}

}  // namespace

ClientSession::ClientSession(const std::string& name) {
    dir_ = fs::temp_directory_path() / ("velmara-e2e-" + std::to_string(getpid()) + "-" + name);
    // A process id can come round again, so an old folder may have this name. Two live sessions of
    // one process need different names, or the second empties the folder of the first.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

ClientSession::~ClientSession() {
    // Any value keeps the folder, even an empty one. The error_code overload keeps a failed
    // removal from throwing out of the destructor.
    if (!std::getenv("VELMARA_E2E_KEEP")) {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
}

ProgramResult ClientSession::Run(const std::string& script,
                                 const std::map<std::string, std::string>& values,
                                 const std::string& webApi, bool findAssets) const {
    std::string error;
    RunningProgram running = Launch(script, values, webApi, findAssets, &error);
    if (running.pid < 0) {
        ProgramResult failed;
        // Launch sets the error only for script problems, so an empty one means that the process
        // itself did not start.
        failed.output = error.empty() ? std::string("fork failed") : error;
        return failed;
    }
    return WaitForProgram(running);
}

// The session must outlive the started program, because its destructor removes the folder the
// program works in.
RunningProgram ClientSession::Start(const std::string& script,
                                    const std::map<std::string, std::string>& values,
                                    const std::string& webApi, std::string* error) const {
    return Launch(script, values, webApi, false, error);
}

// Writes through `error` without a check, so callers must pass a valid pointer.
RunningProgram ClientSession::Launch(const std::string& script,
                                     const std::map<std::string, std::string>& values,
                                     const std::string& webApi, bool findAssets,
                                     std::string* error) const {
    const fs::path source = fs::path(VELMARA_SOURCE_DIR) / "tests/e2e/scripts" / script;
    std::optional<std::string> text = ReadFile(source);
    if (!text) {
        *error = "cannot read the script " + source.string();
        return {};
    }
    std::optional<std::string> filled = Fill(*text, values, error);
    if (!filled) {
        *error = script + ": " + *error;
        return {};
    }
    { std::ofstream(dir_ / script, std::ios::binary) << *filled; }
    const std::string window = std::to_string(windowWidth) + "x" + std::to_string(windowHeight);
    std::vector<std::string> env{"VELMARA_ASSETS="};  // empty: not set
    if (!findAssets) env[0] += (fs::path(VELMARA_SOURCE_DIR) / "assets").string();
    // "data" and the script's name are relative and resolve inside dir_, the working directory.
    return StartProgram(VELMARA3D_PATH,
                        {"--headless", "--data-dir", "data", "--web-api", webApi, "--window",
                         window, "--script", script},
                        env, dir_, script + ".log", kRunLimit);
}

std::optional<Screenshot> ClientSession::Shot(const std::string& file, std::string* error) const {
    return Screenshot::Load(dir_ / file, error);
}

nlohmann::json ClientSession::Preferences() const {
    std::optional<std::string> text = ReadFile(dataDir() / kPreferencesFile);
    if (!text) return nlohmann::json::object();
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so ends as
    // the empty object below.
    nlohmann::json values = nlohmann::json::parse(*text, nullptr, false);
    return values.is_object() ? values : nlohmann::json::object();
}

void ClientSession::WritePreferences(const nlohmann::json& values) const {
    // Before the first run there may be no data folder yet, and opening the file would not create
    // it.
    fs::create_directories(dataDir());
    std::ofstream(dataDir() / kPreferencesFile, std::ios::binary) << values.dump(2);
}

std::string ClientSession::CredentialKey() const {
    // Line ends are cut because the key's length picks the cipher: 16 characters and a newline
    // would count as 17 and be refused.
    std::string key = ReadFile(dataDir() / kCredentialKeyFile).value_or("");
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
    return key;
}

std::string NoDrawingReason(const std::string& output) {
    for (const char* marker : {"Render: no GL context", "[velmara3d] no offscreen window"}) {
        size_t at = output.find(marker);
        // Gives the text from the marker to the end of its line. Without a newline the length is
        // huge and substr stops at the end of the output.
        if (at != std::string::npos) return output.substr(at, output.find('\n', at) - at);
    }
    return {};
}

}  // namespace velmara_test
