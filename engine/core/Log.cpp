// SPDX-License-Identifier: MIT
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <utility>

namespace engine {
namespace {

// Passes each log message to the registered callbacks and, when echo is on, to standard error. The
// short forms and Exception all end in Log::Write, which copies the callback list under the
// registry's mutex and calls the copies after releasing it. ScopedLogCapture is one such callback,
// storing messages under a mutex of its own.
struct Registry {
    std::mutex mutex;
    std::vector<std::pair<uint64_t, std::shared_ptr<LogCallback>>> callbacks;
    uint64_t nextId = 1;
    std::atomic<bool> echo{false};
};

Registry& registry() {
    static Registry* r = new Registry();  // never destroyed: logging may happen at exit
    return *r;
}

}  // namespace

int LogLevelOf(LogType type) {
    switch (type) {
        case LogType::Log: return 0;
        case LogType::Warning: return 1;
        // Error, Assert and Exception share the highest level.
        default: return 2;
    }
}

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Log: return "Log";
        case LogType::Warning: return "Warning";
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Log::Info(std::string_view m) { Write(LogType::Log, m); }
void Log::Warning(std::string_view m) { Write(LogType::Warning, m); }
void Log::Error(std::string_view m) { Write(LogType::Error, m); }

void Log::Exception(std::string_view where, const std::exception& e) {
    std::string msg(where);
    msg += ": ";
    msg += e.what();
    // The text "[Awake]" with an exception saying "bad" becomes "[Awake]: bad"; the place is also
    // passed as the stack trace.
    Write(LogType::Exception, msg, where);
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    Registry& r = registry();
    std::vector<std::shared_ptr<LogCallback>> callbacks;
    {
        // The lock covers only the copying, so a callback may itself log, or add and remove
        // callbacks, without a deadlock.
        std::lock_guard lock(r.mutex);
        callbacks.reserve(r.callbacks.size());
        for (auto& [id, cb] : r.callbacks) callbacks.push_back(cb);
    }
    std::string msg(message), stack(stackTrace);
    if (r.echo.load(std::memory_order_relaxed)) {
        std::string line = "[";
        line += LogTypeName(type);
        line += "] ";
        line += msg;
        line += '\n';
        // The line is built first and written in one call, so that lines from several threads do
        // not mix.
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    for (auto& cb : callbacks) {
        try {
            (*cb)(type, msg, stack);
        } catch (...) {
            // A failing log sink must never take the caller down.
        }
    }
}

uint64_t Log::AddCallback(LogCallback callback) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    uint64_t id = r.nextId++;
    // Shared ownership keeps the function alive for a Write that has already copied the list when
    // it is removed.
    r.callbacks.emplace_back(id, std::make_shared<LogCallback>(std::move(callback)));
    return id;
}

void Log::RemoveCallback(uint64_t id) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // An unknown id matches nothing and leaves the list as it was.
    std::erase_if(r.callbacks, [id](auto& p) { return p.first == id; });
}

void Log::SetEchoToStderr(bool on) { registry().echo = on; }

ScopedLogCapture::ScopedLogCapture() {
    id_ = Log::AddCallback([this](LogType t, const std::string& m, const std::string&) {
        // Needed because the callback runs on whichever thread logs, possibly while another reads
        // the entries.
        std::lock_guard lock(mutex_);
        entries_.push_back({t, m});
    });
}

ScopedLogCapture::~ScopedLogCapture() { Log::RemoveCallback(id_); }

std::vector<ScopedLogCapture::Entry> ScopedLogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

int ScopedLogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    // Counts messages, not occurrences: a message holding the text twice adds one, and an empty
    // text matches every message.
    int n = 0;
    for (auto& e : entries_)
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

void ScopedLogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
