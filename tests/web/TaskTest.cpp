// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/web/Task.h"
#include "src/web/TaskCompleter.h"

namespace {

using Velmara3D::ServerConnection::kTaskStoppedText;
using Velmara3D::ServerConnection::Task;
using Velmara3D::ServerConnection::TaskCompleter;

// Checks how a Task settles: by a direct call, by a poll that runs when the task is read, or
// through a TaskCompleter carried into a routine. Copies of a Task share one state, so a test can
// keep one handle while another ends it, and the first ending is final.
TEST(Task, FirstEndWinsAndEveryCopySeesIt) {
    Task<int> task;
    const Task<int> copy = task;
    EXPECT_FALSE(copy.done());
    task.Complete(7);
    task.Fail("late");
    task.Complete(8);
    EXPECT_TRUE(copy.succeeded());
    EXPECT_EQ(copy.result(), 7);
    EXPECT_TRUE(copy.error().empty());
}

TEST(Task, PolledTaskSettlesWhenReadAndReleasesItsPoll) {
    int ready = 0;
    int polls = 0;
    const Task<int> task = Task<int>::Polled([&](Task<int>::State& state) {
        ++polls;
        if (ready) state.Fail("gone");
    });
    EXPECT_FALSE(task.done());
    ready = 1;
    EXPECT_TRUE(task.failed());
    EXPECT_EQ(task.error(), "gone");
    // A settled task must not run its poll again, so the count taken here has to survive another
    // done().
    const int after = polls;
    EXPECT_TRUE(task.done());
    EXPECT_EQ(polls, after);
}

class Owner : public engine::Component {
  public:
    engine::Routine Wait(TaskCompleter<int> done) {
        // The test steps only three frames, so Complete(1) is not reached and only the routine's
        // end can settle the task.
        co_await engine::Seconds(100);
        done.Complete(1);
    }
};

TEST(TaskCompleter, FailsItsTaskWhenTheRoutineStopsOrNeverStarts) {
    engine::Runtime rt;
    engine::Object* object = rt.CreateObject("Owner");
    auto* owner = object->AddComponent<Owner>();

    Task<int> stopped;
    owner->StartRoutine(owner->Wait(TaskCompleter<int>(stopped)));
    rt.StepFrames(2);
    EXPECT_FALSE(stopped.done());
    object->SetActive(false);
    rt.StepFrames(1);
    ASSERT_TRUE(stopped.failed());
    EXPECT_EQ(stopped.error(), kTaskStoppedText);

    // An inactive owner refuses to start the routine; the task still ends.
    Task<int> refused;
    owner->StartRoutine(owner->Wait(TaskCompleter<int>(refused)));
    EXPECT_TRUE(refused.failed());
}

}  // namespace
