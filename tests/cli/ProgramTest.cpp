// SPDX-License-Identifier: MIT
// Runs the real program as a child process.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/PictureFile.h"
#include "tests/gameserver/GameServerProcess.h"

namespace fs = std::filesystem;

namespace {
std::string RunAndRead(const std::string& args, int* status) {
    std::string cmd = std::string(VELMARA_EXE) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 256> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    *status = pclose(p);
    return out;
}
}  // namespace

TEST(Program, PrintsVersionAndRunsFramesHeadless) {
    int status = 0;
    std::string out = RunAndRead("--version", &status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(out.rfind("Velmara3D ", 0), 0u) << out;
    fs::path dir = fs::temp_directory_path() / ("velmara-cli-" + std::to_string(getpid()));
    RunAndRead("--headless --frames 60 --data-dir " + dir.string(), &status);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    RunAndRead("--frames nope", &status);
    EXPECT_NE(WEXITSTATUS(status), 0);
    fs::remove_all(dir);
}

// A running server (on a port the system picks) ends with 0 on each of the
// signals that ask a program to stop, saying why; a SIGPIPE does not end it.
// A server that had failed to start would have ended on its own first.
struct StopSignalCase {
    const char* name;
    std::vector<int> signals;  // sent in this order once the server listens
};

void PrintTo(const StopSignalCase& c, std::ostream* os) { *os << c.name; }

class ServerStop : public ::testing::TestWithParam<StopSignalCase> {};

TEST_P(ServerStop, ARunningServerStopsCleanly) {
    velmara_test::GameServerProcess server;
    server.WriteSettings(R"({"dayTimeLength":30,"nightTimeLength":10,"gameServerPort":0})");
    ASSERT_TRUE(server.Start("http://127.0.0.1:1/"));
    ASSERT_TRUE(server.WaitForLog("[GameServerManager.Start] Game server listening on port"))
        << server.Log();
    for (int sig : GetParam().signals) ASSERT_TRUE(server.Signal(sig));
    EXPECT_EQ(server.WaitExit(), std::optional<int>(0)) << server.Log();
    EXPECT_NE(server.Log().find("[velmara3d] stop requested by signal"), std::string::npos) << server.Log();
    EXPECT_NE(server.Log().find("[velmara3d] stopped with exit code 0"), std::string::npos) << server.Log();
}

INSTANTIATE_TEST_SUITE_P(
    Signals, ServerStop,
    ::testing::Values(StopSignalCase{"Interrupt", {SIGINT}}, StopSignalCase{"Terminate", {SIGTERM}},
                      StopSignalCase{"HangUp", {SIGHUP}},
                      StopSignalCase{"BrokenPipeThenTerminate", {SIGPIPE, SIGTERM}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct ScriptRun {
    int code = -1;
    std::string output;
};

// Runs the program headless on a script, from the repository root as ./run
// does (so that it finds its assets); "@DIR@" in the script and the flags
// is a fresh folder for the script, the data and the screenshots.
class ProgramScript : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("velmara-script-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    ScriptRun Run(const std::string& script, const std::string& flags) {
        { std::ofstream(dir_ / "script.json") << Fill(script); }
        std::string cmd = "cd " VELMARA_SOURCE_DIR " && " VELMARA_EXE " --headless --data-dir " +
                          (dir_ / "data").string() + " --script " +
                          (dir_ / "script.json").string() + " " + Fill(flags) + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        ScriptRun run;
        std::array<char, 256> buf{};
        while (size_t n = fread(buf.data(), 1, buf.size(), p)) run.output.append(buf.data(), n);
        int status = pclose(p);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }
    std::string Fill(std::string text) const {
        for (size_t at; (at = text.find("@DIR@")) != std::string::npos;)
            text.replace(at, 5, dir_.string());
        return text;
    }
    fs::path dir_;
};

TEST_F(ProgramScript, RunsHeadlessAndWritesTheLastFrameTwice) {
    ScriptRun run = Run(R"({"steps": [
        {"do": "wait", "seconds": 1},
        {"do": "screenshot", "file": "@DIR@/step.png"},
        {"do": "quit", "code": 0}]})",
                        "--window 320x240 --screenshot @DIR@/end.png");
    if (run.output.find("Render: no GL context") != std::string::npos)
        GTEST_SKIP() << "NO GL CONTEXT ON THIS MACHINE, headless screenshots not tested:\n"
                     << run.output;
    ASSERT_EQ(run.code, 0) << run.output;
    std::string error;
    auto step = engine::render::LoadPicture(dir_ / "step.png", &error);
    ASSERT_TRUE(step) << error;
    auto end = engine::render::LoadPicture(dir_ / "end.png", &error);
    ASSERT_TRUE(end) << error;
    EXPECT_EQ(step->width, 320);
    EXPECT_EQ(step->height, 240);
    // The script quit in the frame it took its screenshot: that frame is the last.
    EXPECT_EQ(step->pixels, end->pixels);
    std::set<std::vector<uint8_t>> colours;
    for (size_t i = 0; i + 3 < end->pixels.size(); i += 4)
        colours.insert({end->pixels.begin() + i, end->pixels.begin() + i + 3});
    EXPECT_GT(colours.size(), 1u)
        << "the start scene drew a single colour: nothing is on screen one second "
           "after the headless client started";
}

// A malformed script is refused before the program starts; a failed
// expectation ends the run with 1 and says which step and why.
TEST_F(ProgramScript, RefusesMalformedScriptsAndReportsFailedExpectations) {
    struct Case {
        const char* script;
        const char* flags;
        int code;
        const char* output;
    };
    const Case cases[] = {
        {R"({"steps": [{"do": "wait", "frames": 1}, {"do": "clik"}]})", "", 2,
         "script refused: "
         "@DIR@/script.json: steps[1]: unknown step \"clik\""},
        {R"({"steps": [)", "", 2, "script refused: @DIR@/script.json: not valid JSON"},
        {R"({"steps": [{"do": "expect", "path": "Canvas/Nothing", "exists": true}]})", "", 1,
         "@DIR@/script.json: steps[0] (expect): expected Canvas/Nothing exists; it is not there: "
         "no root canvas or root object is named \"Canvas\""},
        {R"({"steps": [{"do": "wait", "seconds": 0.1}, {"do": "quit", "code": 5}]})", "", 5,
         "quit with code 5"},
        {R"({"steps": []})", "--frames 1000", 0, "all 0 steps done"},
        {R"({"steps": []})", "--window 0x10", 2, "--window needs a size WxH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptRun run = Run(c.script, c.flags);
        EXPECT_EQ(run.code, c.code) << run.output;
        EXPECT_NE(run.output.find(Fill(c.output)), std::string::npos) << run.output;
    }
}

}  // namespace
