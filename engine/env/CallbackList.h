// SPDX-License-Identifier: MIT
#pragma once
// A small multicast callback list for the sky model's change notices. Kept
// local so that engine/env needs nothing from engine/core.
//
// Handlers run in subscription order. A handler may subscribe or unsubscribe
// others (or itself) while the list is being raised: handlers added during a
// raise are first called on the next one, handlers removed during a raise are
// not called any more. A handler that throws does not stop the others; the
// exception's text goes to the error sink (when one is set) and no exception
// leaves Raise, which runs inside frame callbacks. The list must outlive any
// Raise in progress. Main thread only.

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/env/Subscription.h"

namespace engine::env {

// Receives the text of an exception thrown by a handler.
using HandlerErrorSink = std::function<void(std::string_view what)>;

template <typename... Args>
class CallbackList {
public:
    using Handler = std::function<void(Args...)>;

    CallbackList() = default;
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    // Adds `handler`; it stays until the returned token is reset or destroyed.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{std::move(handler), true});
        state_->entries.push_back(entry);
        std::weak_ptr<State> weakState = state_;
        std::weak_ptr<Entry> weakEntry = entry;
        return Subscription([weakState, weakEntry] {
            auto state = weakState.lock();
            auto target = weakEntry.lock();
            if (!state || !target) return;
            target->alive = false;
            std::erase(state->entries, target);
        });
    }

    void Raise(Args... args) {
        auto snapshot = state_->entries;
        for (const auto& entry : snapshot) {
            if (!entry->alive) continue;
            try {
                entry->handler(args...);
            } catch (const std::exception& error) {
                Report(error.what());
            } catch (...) {
                Report("unknown exception");
            }
        }
    }

    std::size_t Count() const { return state_->entries.size(); }
    void SetErrorSink(HandlerErrorSink sink) { sink_ = std::move(sink); }

private:
    struct Entry {
        Handler handler;
        bool alive;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
    };

    void Report(std::string_view what) {
        if (!sink_) return;
        try {
            sink_(what);
        } catch (...) {
            // The sink is the last resort; nothing is left to tell.
        }
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
    HandlerErrorSink sink_;
};

}  // namespace engine::env
