// SPDX-License-Identifier: MIT
#pragma once
// Step routines: C++20 coroutines driven by the frame loop.
//
//   engine::Routine Blink(Light* l) {
//       while (true) { l->on = !l->on; co_await engine::Seconds(0.5); }
//   }
//   component->StartRoutine(Blink(light));
//
// A routine runs at once up to its first wait. Waits: NextFrame, Seconds (game
// clock), RealSeconds (real clock), FixedStep, Until(predicate) (first tested
// in the next frame), EndOfFrame, and `co_await otherRoutine` which runs the
// other routine to its end first. Routines started by a component stop when
// the component is destroyed or its object deactivated. An exception escaping
// a routine is logged and ends it. Main thread only.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Runtime;
struct RoutineTask;
struct HandleBlock;
class Component;

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, FixedStep, Until, EndOfFrame };

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

    // `co_await child` inside another routine: runs the child first.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle h_;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.h_ || child.h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// Identifies a started routine; reads as not running once it ended or stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineTask> t) : task_(std::move(t)) {}
    bool IsRunning() const;
    void Stop();
    explicit operator bool() const { return IsRunning(); }

private:
    std::shared_ptr<RoutineTask> task_;
};

// One running routine chain, owned by the runtime's scheduler.
struct RoutineTask {
    Routine::Handle root;
    std::coroutine_handle<> current;  // innermost routine to resume next
    WaitKind wait = WaitKind::None;
    double until = 0;
    uint64_t sinceFrame = 0;
    std::function<bool()> predicate;
    Component* owner = nullptr;  // null for routines owned by the runtime
    std::shared_ptr<HandleBlock> ownerBlock;
    Runtime* runtime = nullptr;
    bool finished = false;
    bool stopRequested = false;
    bool executing = false;
    bool failed = false;
};

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> pred);
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::NextFrame, 0, {}); }
    void await_resume() const noexcept {}
};
struct Seconds {
    double seconds;
    explicit Seconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::GameSeconds, seconds, {}); }
    void await_resume() const noexcept {}
};
struct RealSeconds {
    double seconds;
    explicit RealSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::RealSeconds, seconds, {}); }
    void await_resume() const noexcept {}
};
struct FixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::FixedStep, 0, {}); }
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::EndOfFrame, 0, {}); }
    void await_resume() const noexcept {}
};
// GCC 12 miscompiles a lambda that captures a non-trivial value (a
// shared_ptr, a Ref, a string) when the lambda is a temporary inside a
// co_await expression: the capture is destroyed twice. Such a predicate must
// be named first:
//   auto ready = [ref] { return ref && ref->done; };
//   co_await engine::Until(ready);
// Predicates that capture only pointers or references may be written inline;
// the check below turns the unsafe form into a compile error.
struct Until {
    std::function<bool()> predicate;
    template <class F>
    explicit Until(F&& p) : predicate(std::forward<F>(p)) {
        static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_copyable_v<std::remove_reference_t<F>>,
                      "name a predicate that captures values by copy before awaiting it");
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, WaitKind::Until, 0, std::move(predicate)); }
    void await_resume() const noexcept {}
};
// Waits while the predicate holds.
template <class F>
Until While(F&& p) {
    auto negated = [q = std::function<bool()>(std::forward<F>(p))] { return !q(); };
    return Until(negated);
}

}  // namespace engine
