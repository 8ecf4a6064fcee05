// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Drives coroutines by stepping a runtime by hand and reads their progress from a string log or
// from counters. A routine starts either on a component, which ties it to that component's object,
// or on the runtime itself; it runs at once up to its first wait and continues inside later Step
// calls. The coroutine lambdas receive their data as parameters, because parameters are copied
// into the coroutine frame, while captures stay in the closure object and can die before the
// routine does.
struct Host : Component {};

// The member order counts: log is declared before rt and so outlives its teardown, and obj and
// host are created only once rt exists.
struct RoutineFixture : ::testing::Test {
    std::vector<std::string> log;
    Runtime rt;
    Object* obj = Object::Create("host");
    Host* host = obj->AddComponent<Host>();
};

// Goes through the waits in turn and logs the frame in which each one ended. An "f" is added when
// the resumption happened inside a fixed step.
Routine Waits(std::vector<std::string>* log, Runtime* rt) {
    log->push_back("begin@" + std::to_string(rt->frameCount()));
    co_await NextFrame();
    log->push_back("next@" + std::to_string(rt->frameCount()));
    co_await Seconds(0.1);
    log->push_back("seconds@" + std::to_string(rt->frameCount()));
    co_await FixedStep();
    log->push_back("fixed@" + std::to_string(rt->frameCount()) + (rt->time().inFixedStep ? "f" : ""));
    co_await EndOfFrame();
    log->push_back("eof@" + std::to_string(rt->frameCount()));
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child-begin");
    co_await NextFrame();
    log->push_back("child-end");
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent-begin");
    // Awaiting a routine runs it to its end before the parent goes on, so child-end has to appear
    // before parent-after-child.
    co_await Child(log);
    log->push_back("parent-after-child");
    co_await Child(log);
    log->push_back("parent-end");
}

}  // namespace

TEST_F(RoutineFixture, EveryKindOfWaitResumesWhereItShould) {
    rt.Step(0.05);  // frame 1
    host->StartRoutine(Waits(&log, &rt));
    EXPECT_EQ(log, (std::vector<std::string>{"begin@1"}));
    rt.Step(0.05);  // frame 2
    EXPECT_EQ(log.back(), "next@2");
    rt.Step(0.05);  // frame 3: 0.05 s after the wait began
    EXPECT_EQ(log.back(), "next@2");
    rt.Step(0.05);  // frame 4: 0.1 s
    EXPECT_EQ(log.back(), "seconds@4");
    rt.Step(0.05);  // frame 5: two fixed steps; the first resumes it
    // The fixed step comes before the end of the same frame, so one Step finishes both remaining
    // waits and back() shows only the later entry.
    EXPECT_EQ(log.back(), "eof@5");
    // Read by index because another entry follows it; begin, next and seconds fill places 0 to 2.
    EXPECT_EQ(log[3], "fixed@5f");
    EXPECT_EQ(rt.runningRoutineCount(), 0u);
}

TEST_F(RoutineFixture, ConditionIsFirstTestedInTheNextFrame) {
    int tests = 0;
    auto r = [](int* tests, std::vector<std::string>* log) -> Routine {
        co_await Until([tests] {
            ++*tests;
            return true;
        });
        log->push_back("done");
    };
    host->StartRoutine(r(&tests, &log));
    // The condition is already true, yet starting the routine does not test it, so even a
    // fulfilled wait lasts until the next Step.
    EXPECT_EQ(tests, 0);
    rt.Step(0.01);
    EXPECT_EQ(tests, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

TEST_F(RoutineFixture, NamedPredicateKeepsItsCapturedValuesAlive) {
    auto shared = std::make_shared<int>(0);
    auto r = [](std::shared_ptr<int> p, std::vector<std::string>* log) -> Routine {
        auto ready = [p] { return *p > 0; };
        // The predicate is passed as a named object, so the wait needs a copy of it, with another
        // count on the shared pointer. The parameter, the capture and that copy must all be gone
        // for use_count to fall back to 1.
        co_await Until(ready);
        log->push_back("saw " + std::to_string(*p));
    };
    host->StartRoutine(r(shared, &log));
    // The first test sees 0 and keeps waiting; only the step after the change to 3 lets the
    // routine go on.
    rt.Step(0.01);
    *shared = 3;
    rt.Step(0.01);
    EXPECT_EQ(log, (std::vector<std::string>{"saw 3"}));
    rt.Step(0.01);
    EXPECT_EQ(shared.use_count(), 1) << "every copy made for the routine is released exactly once";
}

TEST_F(RoutineFixture, RealSecondsIgnoreTimeScale) {
    rt.time().timeScale = 0;
    bool game = false, real = false;
    auto g = [](bool* f) -> Routine {
        co_await Seconds(0.5);
        *f = true;
    };
    auto r = [](bool* f) -> Routine {
        co_await RealSeconds(0.5);
        *f = true;
    };
    host->StartRoutine(g(&game));
    host->StartRoutine(r(&real));
    // One second is twice either wait, but with a time scale of 0 game time stands still, so only
    // the real-time wait ends.
    rt.StepSeconds(1.0, 0.1);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
}

TEST_F(RoutineFixture, NestedRoutinesRunToTheirEndFirst) {
    host->StartRoutine(Parent(&log));
    rt.StepFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-after-child",
                                             "child-begin", "child-end", "parent-end"}));
    EXPECT_EQ(rt.runningRoutineCount(), 0u);
}

TEST_F(RoutineFixture, StopsWithItsOwnerDeactivatedOrDestroyedOrByHandle) {
    auto forever = [](int* n) -> Routine {
        while (true) {
            ++*n;
            co_await NextFrame();
        }
    };
    int a = 0, b = 0, c = 0;
    Object* other = Object::Create("other");
    Host* h2 = other->AddComponent<Host>();
    RoutineHandle ha = host->StartRoutine(forever(&a));
    h2->StartRoutine(Parent(&log));  // suspended inside a child when destroyed
    h2->StartRoutine(forever(&b));
    RoutineHandle hc = rt.StartRoutine(forever(&c));
    rt.Step(0.01);
    obj->SetActive(false);
    rt.Destroy(other);
    hc.Stop();
    // The destroy takes effect at the end of the first of these frames, so b is counted once at
    // the start, once in the step above and once more here.
    rt.StepFrames(3);
    obj->SetActive(true);
    // Reactivating the object does not revive its routine: a stays at the 2 reached through the
    // start and the first step.
    rt.StepFrames(3);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3) << "a deferred destroy lets the routine run until the end of that frame";
    EXPECT_EQ(c, 2);
    EXPECT_FALSE(ha.IsRunning());
    EXPECT_EQ(rt.runningRoutineCount(), 0u);
}

TEST_F(RoutineFixture, InactiveOwnerCannotStartAndExceptionsEndTheRoutine) {
    ScopedLogCapture logs;
    auto boom = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    };
    host->StartRoutine(boom());
    rt.StepFrames(2);
    EXPECT_TRUE(logs.Contains("routine failed"));
    // A routine that threw is removed like a finished one and is not resumed again.
    EXPECT_EQ(rt.runningRoutineCount(), 0u);
    obj->SetActive(false);
    EXPECT_FALSE(host->StartRoutine(Parent(&log)).IsRunning());
    // An empty log shows that the body was not entered at all; otherwise Parent would have written
    // parent-begin before its first wait.
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineFixture, RoutineMayDeactivateItsOwnObject) {
    auto selfStop = [](Object* o, int* n) -> Routine {
        ++*n;
        co_await NextFrame();
        // This stops the routine that is executing the call. It still runs on to its next wait, so
        // n goes from 1 to 2, and the third increment is not reached.
        o->SetActive(false);
        ++*n;
        co_await NextFrame();
        ++*n;
    };
    int n = 0;
    host->StartRoutine(selfStop(obj, &n));
    rt.StepFrames(3);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(rt.runningRoutineCount(), 0u);
}
