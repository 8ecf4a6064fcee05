// SPDX-License-Identifier: MIT
#pragma once
// The engine log: the one thread-safe entry point of the engine. Any thread may
// log; every registered callback is called on the logging thread, outside the
// log's lock, with one whole message. In the server role the log also prints
// each message as one line on standard error.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Severity of a log message. Log = 0, Warning = 1, Error = 2; Assert and
// Exception count as errors wherever a level is compared.
enum class LogType { Log = 0, Warning = 1, Error = 2, Assert = 3, Exception = 4 };

// Numeric level of a type for threshold comparisons (Assert/Exception -> 2).
int LogLevelOf(LogType type);
const char* LogTypeName(LogType type);

using LogCallback =
    std::function<void(LogType type, const std::string& message, const std::string& stackTrace)>;

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // An error caught from a callback, routine or handler; `where` names it.
    static void Exception(std::string_view where, const std::exception& e);
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    // Returns an id for RemoveCallback. Callbacks may be called from any thread.
    static uint64_t AddCallback(LogCallback callback);
    static void RemoveCallback(uint64_t id);

    // Print every message to standard error as well (server role, tools).
    static void SetEchoToStderr(bool on);
};

// Collects log messages while alive; tests assert on expected lines with it.
class ScopedLogCapture {
public:
    struct Entry {
        LogType type;
        std::string message;
    };
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    std::vector<Entry> Entries() const;
    // Number of messages that contain `text`.
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    uint64_t id_;
};

}  // namespace engine
