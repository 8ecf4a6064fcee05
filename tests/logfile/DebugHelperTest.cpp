// SPDX-License-Identifier: MIT
#include "src/app/DebugHelper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Tolvik::VavodIdudazore::Debugging {
namespace {

namespace fs = std::filesystem;

// Checks the log file writer, from the format of a line to threads and failed writes. Messages
// sent through engine::Log are queued by the DebugHelper component and written to Log.txt as the
// runtime steps, so tests log, step and then read the whole file back. The formatting tests call
// static functions with a fixed time instead. The file tests redirect the persistent data path,
// which is process-wide, to a folder of their own.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Builds the time from local calendar parts, so the expected strings hold in whatever time zone
// the test runs. time_t carries whole seconds here, so the milliseconds are added afterwards.
std::chrono::system_clock::time_point LocalTimeOf(int y, int mo, int d, int h, int mi, int s, int ms) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // A negative value lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm)) + std::chrono::milliseconds(ms);
}

struct LineCase {
    const char* name;
    engine::LogType type;
    const char* message;
    const char* trace;
    const char* expected;
};

class EntryLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(EntryLine, HasThePartsOfItsType) {
    const LineCase& c = GetParam();
    // The 89 milliseconds appear as ".08": hundredths are cut off, not rounded, and padded to two
    // digits.
    LogItem item{c.message, c.trace, c.type, LocalTimeOf(2026, 3, 4, 5, 6, 7, 89)};
    EXPECT_EQ(DebugHelper::FormatEntry(item), c.expected);
}

// Log and Warning lines drop the trace. Error, Assert and Exception lines append it after "==>",
// and the arrow stays even when the trace is empty.
INSTANTIATE_TEST_SUITE_P(
    EveryLogType, EntryLine,
    ::testing::Values(
        LineCase{"Log", engine::LogType::Log, "hello", "ignored", "05:06:07.08-[Log]hello"},
        LineCase{"Warning", engine::LogType::Warning, "careful", "t", "05:06:07.08-[Warning]careful"},
        LineCase{"Error", engine::LogType::Error, "bad", "at A\nat B", "05:06:07.08-[Error]bad==>at A\nat B"},
        LineCase{"Assert", engine::LogType::Assert, "x", "", "05:06:07.08-[Assert]x==>"},
        LineCase{"Exception", engine::LogType::Exception, "two\nlines", "tr",
                 "05:06:07.08-[Exception]two\nlines==>tr"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogFileNames, FirstLineAndFileNames) {
    auto t = LocalTimeOf(2026, 12, 1, 23, 4, 5, 990);
    EXPECT_EQ(DebugHelper::FormatFirstLine("Velmara3D", t), "[Velmara3D] - 2026/12/01 23:04:05");
    // The flag chooses between one fixed name and a name made from the time, down to the second.
    EXPECT_EQ(DebugHelper::FileNameFor(true, t), "Log.txt");
    EXPECT_EQ(DebugHelper::FileNameFor(false, t), "Log20261201230405.txt");
    LogItem late{"m", "", engine::LogType::Log, t};
    EXPECT_EQ(DebugHelper::FormatEntry(late).substr(0, 11), "23:04:05.99") << "hundredths, truncated";
}

// Gives each test its own folder and runtime, and restores the process-wide path and the static
// state of DebugHelper afterwards.
class DebugHelperFile : public ::testing::Test {
protected:
    void SetUp() override {
        DebugHelper::ResetForTests();
        // The process id and test name keep test processes that run at the same time out of each
        // other's files.
        folder_ = fs::temp_directory_path() /
                  ("velmara-logfile-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run with the same process id could add old lines to the
        // file.
        fs::remove_all(folder_);
        previous_ = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(folder_);
    }
    void TearDown() override {
        // Destroying the writer flushes its queue to the file, so this has to come before the path
        // is restored and the folder removed.
        rt_.reset();
        engine::Application::SetPersistentDataPath(previous_);
        fs::remove_all(folder_);
        DebugHelper::ResetForTests();
    }
    // Adds the writer to an inactive object so that the level is already set when activation wakes
    // it.
    DebugHelper* StartWriter(LogLevel level = LogLevel::Log) {
        engine::Object* o = rt_->CreateObject("DebugHelper");
        o->SetActive(false);
        auto* h = o->AddComponent<DebugHelper>();
        h->SaveLogLevel = level;
        o->SetActive(true);
        return h;
    }
    // Held by pointer so that a test or TearDown can destroy the runtime, and the writer with it,
    // at a chosen moment.
    std::unique_ptr<engine::Runtime> rt_ = std::make_unique<engine::Runtime>();
    fs::path folder_;
    fs::path previous_;
};

TEST_F(DebugHelperFile, WritesTheStartLinesThenEveryKeptMessageInOrder) {
    DebugHelper* h = StartWriter(LogLevel::Warning);
    fs::path path = h->path();
    EXPECT_EQ(path, folder_ / "Log.txt");
    engine::Log::Info("not kept: below the level");
    engine::Log::Warning("first");
    engine::Log::Write(engine::LogType::Error, "second", "trace line");
    rt_->StepFrames(3, 0.02);
    EXPECT_EQ(h->QueuedCount(), 0u) << "everything queued is written in one step";
    std::string text = ReadAll(path);
    // With a start position of 0, rfind can match only at the very beginning, so this checks that
    // the file opens with the header.
    EXPECT_EQ(text.rfind("[" + engine::Application::productName() + "] - ", 0), 0u) << text;
    EXPECT_EQ(text.find("日志文件已创建"), std::string::npos) << "the creation message is not captured";
    EXPECT_EQ(text.find("日志系统已启动"), std::string::npos) << "an info line, below Warning";
    EXPECT_EQ(text.find("not kept"), std::string::npos);
    // The search leaves out the time, which is not fixed. The line break right after the message
    // also shows that a warning carries no trace.
    size_t first = text.find("-[Warning]first\n");
    size_t second = text.find("-[Error]second==>trace line\n");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, second);
}

TEST_F(DebugHelperFile, KeepsTheOrderOfEachThreadAndLosesNothing) {
    DebugHelper* h = StartWriter();
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i)
                engine::Log::Info("thread" + std::to_string(t) + " #" + std::to_string(i) + ";");
        });
    // All 800 messages have been logged before the first step, so none can arrive while the file
    // is being read.
    for (auto& th : threads) th.join();
    rt_->StepFrames(2, 0.02);
    std::string text = ReadAll(h->path());
    for (int t = 0; t < kThreads; ++t) {
        // Restarted for each thread, because only the order within a thread is required and lines
        // of different threads may interleave.
        size_t last = 0;
        for (int i = 0; i < kEach; ++i) {
            // The semicolon after the number keeps "#1" from matching "#10".
            size_t at = text.find("]thread" + std::to_string(t) + " #" + std::to_string(i) + ";\n");
            ASSERT_NE(at, std::string::npos) << "thread " << t << " message " << i;
            EXPECT_GT(at, last);
            last = at;
        }
    }
}

TEST_F(DebugHelperFile, AFileThatCannotBeWrittenKeepsItsEntriesAndReportsOnce) {
    DebugHelper* h = StartWriter();
    fs::path path = h->path();
    // Gets the start lines written first, so the queue no longer holds them when the failure
    // begins.
    rt_->StepFrames(2, 0.02);
    fs::remove(path);
    fs::create_directory(path);  // opening it for appending now fails
    engine::Log::Info("kept across the failure");
    {
        engine::ScopedLogCapture capture;
        // Ten steps run while the path is blocked, so a report on each step would push the count
        // above 1.
        rt_->StepFrames(10, 0.02);
        EXPECT_EQ(capture.Count("could not be written"), 1) << "reported once, not once per step";
    }
    // At least two entries wait: the message above and the failure report, which passes through
    // the same log and is queued behind it.
    EXPECT_GE(h->QueuedCount(), 2u);
    // Removing the empty directory frees the path, so the next steps can create the file anew and
    // write the backlog.
    fs::remove(path);
    rt_->StepFrames(2, 0.02);
    EXPECT_EQ(h->QueuedCount(), 0u);
    std::string text = ReadAll(path);
    size_t kept = text.find("]kept across the failure\n");
    size_t report = text.find("could not be written");
    ASSERT_NE(kept, std::string::npos) << text;
    ASSERT_NE(report, std::string::npos) << text;
    EXPECT_LT(kept, report) << "the entry stays at the head";
}

TEST_F(DebugHelperFile, DestroyingTheWriterFlushesWhatIsQueuedAndASecondWriterStops) {
    DebugHelper* h = StartWriter();
    // Copied now, because the component is gone once the runtime is reset.
    fs::path path = h->path();
    engine::Object* copy = rt_->CreateObject("copy");
    {
        engine::ScopedLogCapture capture;
        // The object is active, so the second writer wakes inside this call and its message falls
        // within the capture.
        copy->AddComponent<DebugHelper>();
        EXPECT_TRUE(capture.Contains("existed logfile object，break"));
    }
    engine::Log::Info("last words");
    // No step follows the last message, so only the flush on destruction can bring it into the
    // file.
    rt_.reset();
    EXPECT_NE(ReadAll(path).find("]last words\n"), std::string::npos) << ReadAll(path);
    // The file must not grow once the writer is gone, even though logging itself still works.
    engine::Log::Info("after stop");
    EXPECT_EQ(ReadAll(path).find("after stop"), std::string::npos);
}

}  // namespace
}  // namespace Tolvik::VavodIdudazore::Debugging
