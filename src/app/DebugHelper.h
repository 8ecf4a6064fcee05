// SPDX-License-Identifier: MIT
#pragma once
// Copies every message of the engine log, from any thread, into a text file in
// the persistent data folder ("Log.txt", or "Log<yyyyMMddHHmmss>.txt" with one
// file per start), so that a user's run can be read afterwards.
//
// One writer per process: the first one started keeps itself across scene
// loads; a later copy destroys itself. Messages are queued under a lock on the
// thread that logged them; the main thread writes everything queued at each
// fixed step (so the queue never outgrows one step's messages) and whatever is
// left when the writer is destroyed. A file that cannot be opened or written
// keeps the entries queued for the next step; the failure is logged once until
// a write succeeds again.

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "src/app/LogItem.h"
#include "src/app/LogLevel.h"
#include "src/app/SceneSingletonManager.h"

namespace Tolvik::VavodIdudazore::Debugging {

class DebugHelper : public SceneSingletonManager<DebugHelper> {
public:
    // Lowest level written.
    LogLevel SaveLogLevel = LogLevel::Log;
    // One file overwritten at each start (true) or a new file per start.
    bool IsSameFile = true;

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Starts the writer: creates the file with its first line and listens to
    // the engine log. Does nothing when a writer already started in this process.
    void Init();
    // The engine log's callback; any thread.
    void OnLogMessageThread(const std::string& condition, const std::string& stackTrace,
                            engine::LogType type);
    void OnLogMessage(const std::string& condition, const std::string& stackTrace,
                      engine::LogType type) {
        OnLogMessageThread(condition, stackTrace, type);
    }
    // Writes every queued entry; `dt` (the step's length) is not used.
    void Refresh(float dt);

    const std::filesystem::path& path() const { return path_; }
    // Entries waiting to be written.
    size_t QueuedCount() const;

    static LogLevel LevelOf(engine::LogType type);
    // "[{product}] - yyyy/MM/dd HH:mm:ss"
    static std::string FormatFirstLine(const std::string& productName,
                                       std::chrono::system_clock::time_point start);
    // "HH:mm:ss.ff-[Type]message", with "==>trace" after errors.
    static std::string FormatEntry(const LogItem& item);
    // The file name for a start at `start`: "Log.txt" or "Log<yyyyMMddHHmmss>.txt".
    static std::string FileNameFor(bool sameFile, std::chrono::system_clock::time_point start);

    static bool isInited() { return m_isInited; }
    // Lets a test start another writer in the same process.
    static void ResetForTests() { m_isInited = false; }

private:
    // What the log callback touches. Shared with the callback, so that a
    // worker thread still inside it after the writer is gone finds it alive.
    struct Queue {
        std::mutex lock;
        std::deque<LogItem> items;
        LogLevel saveLevel = LogLevel::Log;
    };

    static void Enqueue(Queue& queue, const std::string& condition, const std::string& stackTrace,
                        engine::LogType type);
    bool WriteQueued();

    static inline bool m_isInited = false;
    bool running_ = false;  // this object is the started writer
    bool failureReported_ = false;
    std::shared_ptr<Queue> m_vLogs = std::make_shared<Queue>();
    std::filesystem::path logFolder;
    std::filesystem::path path_;
    std::map<engine::LogType, LogLevel> logTypeLevelDict;
    uint64_t callbackId_ = 0;
};

}  // namespace Tolvik::VavodIdudazore::Debugging
