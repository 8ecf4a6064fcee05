// SPDX-License-Identifier: MIT
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// Moves control between the nested coroutines of one task and records in it what the scheduler
// resumes next and when. Awaiting a child makes it current and jumps into it; its end jumps back
// to the parent. A failed or outermost routine marks the task finished instead, so parents of a
// failed child never continue.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    RoutineTask* t = p.task;
    if (p.continuation && t && !t->failed) {
        t->current = p.continuation;
        return p.continuation;
    }
    if (t) t->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    if (task) task->failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception("[Routine]", e);
    } catch (...) {
        Log::Error("[Routine] threw a non-standard exception");
    }
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    auto& cp = child.h_.promise();
    cp.task = parent.promise().task;
    cp.continuation = parent;
    if (cp.task) cp.task->current = child.h_;
    return child.h_;
}

bool RoutineHandle::IsRunning() const { return task_ && !task_->finished && !task_->stopRequested; }

void RoutineHandle::Stop() {
    if (!task_ || task_->finished || task_->stopRequested) return;
    task_->stopRequested = true;
    // A routine stopping itself is still on the stack, so only the flag is set and Resume frees it
    // after it suspends.
    if (!task_->executing && task_->runtime) task_->runtime->CollectStoppedRoutines();
}

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> pred) {
    RoutineTask* t = h.promise().task;
    if (!t) return;
    Runtime& rt = *t->runtime;
    // The innermost routine waits, so resuming the task continues there, not at the root.
    t->current = h;
    t->wait = kind;
    t->sinceFrame = rt.frameCount();
    t->predicate = std::move(pred);
    if (kind == WaitKind::GameSeconds) t->until = rt.time().time + seconds;
    if (kind == WaitKind::RealSeconds) t->until = rt.time().unscaledTime + seconds;
}
}  // namespace detail

}  // namespace engine
