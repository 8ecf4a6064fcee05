// SPDX-License-Identifier: MIT
#pragma once
// The producer's end of a Task, held by the step routine that computes it.
// Move-only. When it is destroyed while its task is still pending (the
// routine was stopped with its owner, ended by an exception, or never started
// because its owner was inactive) the task fails with kTaskStoppedText, so a
// caller polling the task never waits forever.

#include <string>
#include <utility>

#include "src/web/Task.h"

namespace Velmara3D::ServerConnection {

inline constexpr const char* kTaskStoppedText = "the operation was stopped before it finished";

template <class T>
class TaskCompleter {
  public:
    explicit TaskCompleter(Task<T> task) : task_(std::move(task)), owns_(true) {}
    TaskCompleter(TaskCompleter&& other) noexcept
        : task_(other.task_), owns_(std::exchange(other.owns_, false)) {}
    TaskCompleter& operator=(TaskCompleter&&) = delete;
    TaskCompleter(const TaskCompleter&) = delete;
    TaskCompleter& operator=(const TaskCompleter&) = delete;
    ~TaskCompleter() {
        if (owns_) task_.Fail(kTaskStoppedText);
    }

    void Complete(T value) const { task_.Complete(std::move(value)); }
    void Fail(std::string error) const { task_.Fail(std::move(error)); }
    const Task<T>& task() const { return task_; }

  private:
    Task<T> task_;
    bool owns_;
};

}  // namespace Velmara3D::ServerConnection
