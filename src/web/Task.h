// SPDX-License-Identifier: MIT
#pragma once
// The result of a web operation that ends in a later frame: pending, then
// either completed with a value or failed with a message. Step routines poll
// it once per frame:
//
//   const auto task = connection.SendGetRequestAsync(url, true);
//   co_await engine::Until([&task] { return task.done(); });
//   if (task.failed()) { ... task.error() ... } else { ... task.result() ... }
//
// Capture the task by reference (it lives in the routine's frame): GCC 12
// destroys the temporaries of a co_await expression twice, so a lambda that
// holds a copy of the task's shared state frees it early.
//
// A Task is a cheap copyable view of shared state; every copy sees the same
// end. The producer ends it once, either through a TaskCompleter held by a
// step routine or through a poll function that reads a request handle (such a
// task settles when it is read after the HTTP client's Poll has delivered the
// answer). The first end wins; later ones are ignored. Main thread only.

#include <cassert>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Velmara3D::ServerConnection {

template <class T>
class Task {
  public:
    struct State {
        bool done = false;
        bool failed = false;
        std::optional<T> value;
        std::string error;
        // Called while pending whenever the task is read; may end the task.
        std::function<void(State&)> poll;

        void Complete(T result) {
            if (done) return;
            done = true;
            value = std::move(result);
        }
        void Fail(std::string why) {
            if (done) return;
            done = true;
            failed = true;
            error = std::move(why);
        }
    };

    // A pending task that only Complete or Fail ends.
    Task() : state_(std::make_shared<State>()) {}

    static Task Completed(T value) {
        Task task;
        task.Complete(std::move(value));
        return task;
    }
    static Task Failed(std::string error) {
        Task task;
        task.Fail(std::move(error));
        return task;
    }
    // A task that `poll` ends: it is called each time the pending task is read
    // and is released once the task has ended.
    static Task Polled(std::function<void(State&)> poll) {
        Task task;
        task.state_->poll = std::move(poll);
        return task;
    }

    // True once the task has completed or failed.
    bool done() const {
        Settle();
        return state_->done;
    }
    bool failed() const { return done() && state_->failed; }
    bool succeeded() const { return done() && !state_->failed; }
    // The value of a task that succeeded. Reading it otherwise is a programmer
    // error (asserts in debug builds; a default value in release builds).
    const T& result() const {
        assert(succeeded() && "Task::result read before the task succeeded");
        if (!succeeded()) {
            static const T kNone{};
            return kNone;
        }
        return *state_->value;
    }
    // Why the task failed; empty unless failed().
    const std::string& error() const {
        Settle();
        return state_->error;
    }

    void Complete(T value) const { state_->Complete(std::move(value)); }
    void Fail(std::string error) const { state_->Fail(std::move(error)); }

  private:
    void Settle() const {
        if (state_->done || !state_->poll) return;
        // Keep the function alive while it runs; it may end the task.
        auto poll = state_->poll;
        poll(*state_);
        if (state_->done) state_->poll = nullptr;
    }

    std::shared_ptr<State> state_;
};

}  // namespace Velmara3D::ServerConnection
