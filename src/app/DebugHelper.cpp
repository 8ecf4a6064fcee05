// SPDX-License-Identifier: MIT
#include "src/app/DebugHelper.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Tolvik::VavodIdudazore::Debugging {
namespace {

// Turns engine log messages into lines of a text file, with a queue between the threads that log
// and the main thread that writes. Init creates the file and then registers a callback, which
// filters and stamps each message in Enqueue. FixedUpdate leads through Refresh to WriteQueued,
// which formats the queued items and appends them to the file. The callback shares ownership of
// the queue, whose mutex guards the item list.
std::tm LocalTime(std::chrono::system_clock::time_point t) {
    std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&secs, &tm);
    return tm;
}

std::string Format(const char* pattern, std::chrono::system_clock::time_point t) {
    std::tm tm = LocalTime(t);
    char buf[64];
    // strftime returns 0 when the text does not fit, which gives an empty string; the longest
    // pattern used here needs 19 characters of the 64.
    size_t n = std::strftime(buf, sizeof buf, pattern, &tm);
    return std::string(buf, n);
}

}  // namespace

LogLevel DebugHelper::LevelOf(engine::LogType type) {
    switch (type) {
        case engine::LogType::Log: return LogLevel::Log;
        case engine::LogType::Warning: return LogLevel::Warning;
        // Assert, Error and Exception all land here, so they pass every save level and carry their
        // stack trace.
        default: return LogLevel::Error;
    }
}

std::string DebugHelper::FormatFirstLine(const std::string& productName,
                                         std::chrono::system_clock::time_point start) {
    return "[" + productName + "] - " + Format("%Y/%m/%d %H:%M:%S", start);
}

std::string DebugHelper::FileNameFor(bool sameFile, std::chrono::system_clock::time_point start) {
    // The stamp has no separators because a slash would split the name into folders; a start at
    // 07:08:09 ends the name in 070809.txt.
    return sameFile ? "Log.txt" : "Log" + Format("%Y%m%d%H%M%S", start) + ".txt";
}

std::string DebugHelper::FormatEntry(const LogItem& item) {
    using namespace std::chrono;
    // floor rounds down, so the remainder lies from 0 to just under one second. Hundredths are
    // cut, not rounded: 987 ms gives 98, and 999 ms gives 99, never a third digit.
    auto sinceSecond = item.time - floor<seconds>(item.time);
    int hundredths = static_cast<int>(duration_cast<milliseconds>(sinceSecond).count() / 10);
    char ff[4];
    std::snprintf(ff, sizeof ff, "%02d", hundredths);
    std::string line = Format("%H:%M:%S", item.time) + "." + ff + "-[" +
                       engine::LogTypeName(item.logType) + "]" + item.messageString;
    if (LevelOf(item.logType) == LogLevel::Error) line += "==>" + item.stackTrace;
    return line;
}

void DebugHelper::Awake() {
    // The flag is static and OnDestroy leaves it set, so a copy that wakes after the first writer
    // has gone also destroys itself.
    if (m_isInited) {
        engine::Log::Info("existed logfile object，break");
        runtime().Destroy(&object());
        return;
    }
    _instance = this;
    if (!object().parent()) runtime().DontDestroyOnLoad(&object());
    Init();
}

void DebugHelper::Init() {
    if (m_isInited) return;
    m_isInited = true;
    running_ = true;
    logTypeLevelDict = {{engine::LogType::Log, LogLevel::Log},
                        {engine::LogType::Warning, LogLevel::Warning},
                        {engine::LogType::Assert, LogLevel::Error},
                        {engine::LogType::Error, LogLevel::Error},
                        {engine::LogType::Exception, LogLevel::Error}};
    // One reading of the clock serves both the file name and the first line, so the two agree.
    auto now = std::chrono::system_clock::now();
    logFolder = engine::Application::persistentDataPath();
    path_ = logFolder / FileNameFor(IsSameFile, now);
    std::error_code ec;
    // The error code overload does not throw; a folder that could not be made shows up as a failed
    // stream below.
    std::filesystem::create_directories(logFolder, ec);
    {
        // Truncating discards what an earlier run left under the same name. Later writes append,
        // so this first line stays at the top.
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out << FormatFirstLine(engine::Application::productName(), now) << '\n';
        if (!out) engine::Log::Warning("[DebugHelper] the log file could not be created: " + path_.string());
    }
    engine::Log::Info("日志文件已创建：" + path_.string());
    // The level is copied before the callback exists, because other threads read it without the
    // lock. Changing SaveLogLevel after this point has no effect on the running writer.
    m_vLogs->saveLevel = SaveLogLevel;
    callbackId_ = engine::Log::AddCallback(
        [queue = m_vLogs](engine::LogType type, const std::string& message, const std::string& trace) {
            Enqueue(*queue, message, trace, type);
        });
    engine::Log::Info("日志系统已启动");
}

void DebugHelper::Enqueue(Queue& queue, const std::string& condition, const std::string& stackTrace,
                          engine::LogType type) {
    // With a save level of Warning (1), a Log message (0) is dropped here, while Warning (1) and
    // Assert (2) are queued.
    if (static_cast<int32_t>(LevelOf(type)) < static_cast<int32_t>(queue.saveLevel)) return;
    // Built before the lock is taken, so copying the strings does not hold up other threads. Two
    // threads may therefore queue their items in a slightly different order from their times.
    LogItem item{condition, stackTrace, type, std::chrono::system_clock::now()};
    std::lock_guard<std::mutex> guard(queue.lock);
    queue.items.push_back(std::move(item));
}

void DebugHelper::OnLogMessageThread(const std::string& condition, const std::string& stackTrace,
                                     engine::LogType type) {
    Enqueue(*m_vLogs, condition, stackTrace, type);
}

size_t DebugHelper::QueuedCount() const {
    std::lock_guard<std::mutex> guard(m_vLogs->lock);
    return m_vLogs->items.size();
}

void DebugHelper::FixedUpdate() { Refresh(static_cast<float>(runtime().time().fixedDeltaTime)); }

void DebugHelper::Refresh(float) {
    if (running_) WriteQueued();
}

bool DebugHelper::WriteQueued() {
    std::string text;
    size_t count = 0;
    {
        std::lock_guard<std::mutex> guard(m_vLogs->lock);
        for (const LogItem& item : m_vLogs->items) {
            text += FormatEntry(item);
            text += '\n';
        }
        // Other threads may add items while the file is being written, so this count, not the
        // later size, decides what is removed. If 5 items are formatted and 2 more arrive, the
        // first 5 are erased and the 2 wait for the next call.
        count = m_vLogs->items.size();
    }
    if (count == 0) return true;
    // The file is opened, written and closed outside the lock; only the main
    // thread removes entries, so the first `count` entries are the ones written.
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    if (out) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Pushes the buffered text out now, so that a failed write shows in the stream state
        // tested below.
        out.flush();
    }
    if (!out) {
        // Saved first, since the calls that build and log the message may change errno.
        int err = errno;
        if (!failureReported_) {
            failureReported_ = true;
            // The lock must not be held here: while the callback is registered, this message comes
            // back through Enqueue, which takes the same non-recursive mutex.
            engine::Log::Error("[DebugHelper] the log file could not be written (" +
                               std::string(std::strerror(err)) + "): " + path_.string() +
                               "; kept for the next step.");
        }
        return false;
    }
    failureReported_ = false;
    std::lock_guard<std::mutex> guard(m_vLogs->lock);
    m_vLogs->items.erase(m_vLogs->items.begin(),
                         m_vLogs->items.begin() + static_cast<std::ptrdiff_t>(count));
    return true;
}

void DebugHelper::OnDestroy() {
    // A copy that destroyed itself in Awake never ran Init, so it neither removes a callback nor
    // writes to the file.
    if (running_) {
        engine::Log::RemoveCallback(callbackId_);
        running_ = false;
        WriteQueued();  // whatever arrived since the last step
    }
    SceneSingletonManager<DebugHelper>::OnDestroy();
}

}  // namespace Tolvik::VavodIdudazore::Debugging
