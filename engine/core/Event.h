// SPDX-License-Identifier: MIT
#pragma once
// Multicast callbacks. Subscribe returns a token that unsubscribes when it
// goes out of scope, so a destroyed subscriber is never called; AddListener
// keeps a listener until RemoveListener or RemoveAllListeners. Listeners added
// while the event is being raised are called from the next Invoke on; a
// listener removed while it is being raised is not called any more. An
// exception thrown by a listener is logged and does not stop the others.
// Main thread only.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Unsubscribes on destruction. Move-only; Release() keeps the listener forever.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
    Subscription(Subscription&& o) noexcept : unsubscribe_(std::exchange(o.unsubscribe_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            unsubscribe_ = std::exchange(o.unsubscribe_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    void Reset() {
        if (unsubscribe_) std::exchange(unsubscribe_, nullptr)();
    }
    void Release() { unsubscribe_ = nullptr; }
    explicit operator bool() const { return static_cast<bool>(unsubscribe_); }

private:
    std::function<void()> unsubscribe_;
};

// Holds several subscriptions that end together.
class SubscriptionBag {
public:
    void Add(Subscription s) { subs_.push_back(std::move(s)); }
    SubscriptionBag& operator+=(Subscription s) {
        Add(std::move(s));
        return *this;
    }
    void Clear() { subs_.clear(); }
    size_t size() const { return subs_.size(); }

private:
    std::vector<Subscription> subs_;
};

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    [[nodiscard]] Subscription Subscribe(Listener fn) {
        uint64_t id = AddListener(std::move(fn));
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) Remove(*s, id);
        });
    }

    uint64_t AddListener(Listener fn) {
        auto slot = std::make_shared<Slot>();
        slot->id = state_->nextId++;
        slot->fn = std::move(fn);
        state_->slots.push_back(slot);
        return slot->id;
    }

    void RemoveListener(uint64_t id) { Remove(*state_, id); }

    void RemoveAllListeners() {
        for (auto& s : state_->slots) s->removed = true;
        state_->slots.clear();
    }

    size_t ListenerCount() const { return state_->slots.size(); }

    void Invoke(Args... args) const {
        auto snapshot = state_->slots;  // shared_ptr copies: stable against edits
        for (auto& slot : snapshot) {
            if (slot->removed) continue;
            try {
                slot->fn(args...);
            } catch (const std::exception& e) {
                Log::Exception("[Event.Invoke]", e);
            } catch (...) {
                Log::Error("[Event.Invoke] listener threw a non-standard exception");
            }
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Slot {
        uint64_t id = 0;
        Listener fn;
        bool removed = false;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
        uint64_t nextId = 1;
    };
    static void Remove(State& s, uint64_t id) {
        for (auto it = s.slots.begin(); it != s.slots.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                s.slots.erase(it);
                return;
            }
        }
    }
    std::shared_ptr<State> state_;
};

}  // namespace engine
