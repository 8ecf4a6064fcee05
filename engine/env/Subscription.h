// SPDX-License-Identifier: MIT
#pragma once
// The token a CallbackList hands out for one handler. Destroying it (or
// calling Reset) removes the handler, so a subscriber that keeps its token as
// a member is never called after it is gone. Movable, not copyable. A token
// may outlive its list; Reset is then a no-op. Main thread only.

#include <functional>
#include <utility>

namespace engine::env {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    // Removes the handler now; idempotent.
    void Reset() {
        if (auto cancel = std::exchange(cancel_, {})) cancel();
    }
    bool Active() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

}  // namespace engine::env
