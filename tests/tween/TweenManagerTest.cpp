// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Exercises the tween manager by starting tweens with To, advancing them by hand with Tick and
// inspecting what their setters and callbacks received. Tick takes the scaled game delta first and
// the real delta second, and each tween follows one of the two. To itself never writes a value;
// the first write comes from a later Tick. The tests also cover killing, callbacks that change the
// manager during a Tick, and failures, which go to an error sink instead of leaving Tick.
const TweenOptions kLinear{.ease = EaseType::Linear};

// Takes the options by value so that a test can pass a braced set of other fields; any ease
// already in them is replaced.
TweenOptions Linear(TweenOptions o = {}) {
    o.ease = EaseType::Linear;
    return o;
}

// A manager whose error lines are captured so tests can assert them.
class TweenManagerTest : public ::testing::Test {
  protected:
    TweenManagerTest() {
        // The sink refers to this fixture's own vector, so a test can count reported errors as
        // well as read their text.
        tweens.SetErrorSink([this](const std::string& line) { errors.push_back(line); });
    }
    TweenManager tweens;
    std::vector<std::string> errors;
};

TEST_F(TweenManagerTest, AdvancesByEachTickAndEndsOnTheExactValue) {
    std::vector<float> seen;
    TweenHandle h = tweens.To(
        0.0f, 10.0f, 1.0f, [&](float v) { seen.push_back(v); }, Linear());
    EXPECT_TRUE(h.IsValid());
    EXPECT_TRUE(seen.empty());  // nothing happens before the first Tick
    for (int i = 0; i < 4; ++i) tweens.Tick(0.25f, 0.25f);
    // Steps of 0.25 are exact in binary, so the values can be compared without a tolerance.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
    EXPECT_FALSE(tweens.IsActive(h));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    tweens.Tick(0.25f, 0.25f);
    EXPECT_EQ(seen.size(), 4u);  // a finished tween writes no more
}

TEST_F(TweenManagerTest, DefaultEaseIsOutQuad) {
    float value = -1;
    tweens.To(0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    tweens.Tick(0.5f, 0.5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, which a linear default would not give.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenManagerTest, OvershootingStepWritesTheEndValueExactly) {
    const EaseType eases[] = {EaseType::InOutElastic, EaseType::OutBounce, EaseType::InOutExpo,
                              EaseType::Linear};
    for (EaseType ease : eases) {
        SCOPED_TRACE(static_cast<int>(ease));
        float value = 0;
        tweens.To(0.1f, 0.7f, 0.3f, [&](float v) { value = v; }, {.ease = ease});
        tweens.Tick(0.2f, 0.2f);
        tweens.Tick(0.2f, 0.2f);  // passes the duration
        // Exact equality is deliberate: 0.1f + (0.7f - 0.1f) need not round to 0.7f, so the end
        // value has to be written as given. The second step brings the time to 0.4, past the
        // duration of 0.3.
        EXPECT_EQ(value, 0.7f);
    }
}

TEST_F(TweenManagerTest, ZeroDurationSetsTheEndValueOnTheNextTick) {
    float value = 0;
    int completions = 0;
    tweens.To(0.0f, 5.0f, 0.0f, [&](float v) { value = v; },
              {.onComplete = [&] { ++completions; }});
    EXPECT_EQ(value, 0.0f);
    // A zero delta is enough, because a tween of no length is already at its end when it is first
    // stepped.
    tweens.Tick(0.0f, 0.0f);  // even while the game is paused
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completions, 1);
    // A negative duration counts as 0.
    tweens.To(0.0f, 6.0f, -1.0f, [&](float v) { value = v; });
    tweens.Tick(0.0f, 0.0f);
    EXPECT_EQ(value, 6.0f);
}

TEST_F(TweenManagerTest, GameClockStopsAtTimeScaleZeroAndRealClockRunsOn) {
    float game = -1, real = -1;
    tweens.To(
        0.0f, 1.0f, 1.0f, [&](float v) { game = v; }, Linear());
    tweens.To(0.0f, 1.0f, 1.0f, [&](float v) { real = v; },
              {.ease = EaseType::Linear, .clock = TweenClock::Real});
    // Time scale 0: scaled delta 0, real delta runs.
    tweens.Tick(0.0f, 0.5f);
    tweens.Tick(0.0f, 0.5f);
    // The variable began at -1, so 0 shows that a tween is still written at its start value when
    // its clock stands still.
    EXPECT_EQ(game, 0.0f);
    EXPECT_EQ(real, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    // Time scale 2 after that: the game tween catches up on scaled time.
    tweens.Tick(0.5f, 0.25f);
    EXPECT_FLOAT_EQ(game, 0.5f);
}

TEST_F(TweenManagerTest, DelayRunsOnTheTweensClockAndCarriesOver) {
    std::vector<float> seen;
    tweens.To(0.0f, 1.0f, 0.5f, [&](float v) { seen.push_back(v); },
              {.ease = EaseType::Linear, .delay = 0.3f, .clock = TweenClock::Real});
    tweens.Tick(5.0f, 0.2f);  // game time does not count for a real-clock tween
    EXPECT_TRUE(seen.empty());
    // The real clock is now at 0.4, which is 0.1 past the delay of 0.3, and 0.1 / 0.5 = 0.2.
    // Dropping the surplus would give 0 here.
    tweens.Tick(0.0f, 0.2f);  // 0.1 of this step is past the delay
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen.back(), 0.2f, 1e-5f);
    tweens.Tick(0.0f, 0.4f);
    EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(TweenManagerTest, GetterIsReadWhenTheTweenStarts) {
    float value = 2;
    tweens.To([&] { return value; }, 4.0f, 1.0f, [&](float v) { value = v; },
              {.ease = EaseType::Linear, .delay = 0.5f});
    tweens.Tick(0.25f, 0.25f);
    value = 0;  // changed during the delay: the tween starts from here
    tweens.Tick(0.25f, 0.25f);
    // The second step only just uses up the delay, so the tween starts with progress 0 and writes
    // the value it has just read.
    EXPECT_EQ(value, 0.0f);
    tweens.Tick(0.5f, 0.5f);
    // Halfway from 0 to 4 is 2. Had the getter been read when To was called, the start would be 2
    // and this would be 3.
    EXPECT_FLOAT_EQ(value, 2.0f);
}

TEST_F(TweenManagerTest, KillStopsWithoutCompletion) {
    float value = 0;
    bool completed = false;
    TweenHandle h = tweens.To(
        0.0f, 1.0f, 1.0f, [&](float v) { value = v; },
        Linear({.onComplete = [&] { completed = true; }}));
    tweens.Tick(0.5f, 0.5f);
    // Kill tells whether it stopped anything: true the first time, then false for the spent handle
    // and for a default one.
    EXPECT_TRUE(tweens.Kill(h));
    EXPECT_FALSE(tweens.Kill(h));
    EXPECT_FALSE(tweens.IsActive(h));
    EXPECT_FALSE(tweens.Kill(TweenHandle{}));
    tweens.Tick(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, KillTargetStopsEveryTweenOfThatTargetOnly) {
    // Only the addresses of these two serve as target identities; their values are never used.
    int a = 0, b = 0;
    float aValue = 0, bValue = 0, loose = 0;
    tweens.To(0.0f, 1.0f, 1.0f, [&](float v) { aValue = v; }, {.target = &a});
    // A different value type with a long delay shows that killing by target reaches tweens of any
    // kind, including those that have not started.
    tweens.To(Vector2{}, Vector2{1, 1}, 1.0f, [&](Vector2) {}, {.delay = 5, .target = &a});
    tweens.To(0.0f, 1.0f, 1.0f, [&](float v) { bValue = v; }, {.target = &b});
    tweens.To(0.0f, 1.0f, 1.0f, [&](float v) { loose = v; });
    EXPECT_EQ(tweens.KillTarget(nullptr), 0);  // untargeted tweens are not a target
    EXPECT_EQ(tweens.KillTarget(&a), 2);       // before their first Tick, one still delayed
    EXPECT_EQ(tweens.KillTarget(&a), 0);
    EXPECT_EQ(tweens.ActiveCount(), 2u);
    tweens.Tick(0.5f, 0.5f);
    EXPECT_EQ(aValue, 0.0f);
    EXPECT_GT(bValue, 0.0f);
    EXPECT_GT(loose, 0.0f);
}

TEST_F(TweenManagerTest, CompletionRunsAfterTheEndValueInStartOrder) {
    std::vector<std::string> log;
    // The callbacks copy the name because the parameter is gone once this helper returns, while
    // they run later, during Tick. The log outlives them and is captured by reference.
    auto add = [&](const std::string& name, float duration) {
        tweens.To(
            0.0f, 1.0f, duration,
            [&log, name](float v) { log.push_back(name + " " + std::to_string(v)); },
            Linear({.onComplete = [&log, name] { log.push_back(name + " done"); }}));
    };
    add("A", 0.5f);
    add("B", 0.25f);
    add("C", 1.0f);
    tweens.Tick(0.5f, 0.5f);
    // B's time is up earlier than A's, yet A comes first: within one Tick, each tween is written
    // and completed in the order in which it was started.
    EXPECT_EQ(log, (std::vector<std::string>{"A 1.000000", "A done", "B 1.000000", "B done",
                                             "C 0.500000"}));
}

TEST_F(TweenManagerTest, CallbacksMayKillAndStartTweensDuringTick) {
    std::vector<std::string> log;
    // The handles are declared ahead of the callbacks that capture them by reference, so the first
    // callback sees the handle that is assigned to second afterwards.
    TweenHandle second;
    TweenHandle chained;
    tweens.To(0.0f, 1.0f, 0.5f, [](float) {}, {.onComplete = [&] {
                  log.push_back("first done");
                  EXPECT_TRUE(tweens.Kill(second));  // later in the same Tick
                  chained = tweens.To(0.0f, 1.0f, 0.5f, [&](float) { log.push_back("chained"); });
                  tweens.Tick(1, 1);  // ignored: no Tick inside a Tick
              }});
    second = tweens.To(0.0f, 1.0f, 0.5f, [&](float) { log.push_back("second"); },
                       {.onComplete = [&] { log.push_back("second done"); }});
    tweens.Tick(0.5f, 0.5f);
    // The second tween was killed before its turn in the same Tick, so neither its setter nor its
    // completion ran.
    EXPECT_EQ(log, (std::vector<std::string>{"first done"}));
    EXPECT_EQ(errors.size(), 1u);           // the nested Tick
    // A tween started from a callback waits for the next Tick; otherwise "chained" would already
    // be in the log.
    EXPECT_TRUE(tweens.IsActive(chained));  // started, first stepped by the next Tick
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    tweens.Tick(0.1f, 0.1f);
    EXPECT_EQ(log.back(), "chained");
}

TEST_F(TweenManagerTest, TweenOfADestroyedTargetIsDroppedSilently) {
    bool targetAlive = true;
    int writes = 0;
    bool completed = false;
    tweens.To(0.0f, 1.0f, 1.0f, [&](float) { ++writes; },
              {.alive = [&] { return targetAlive; }, .onComplete = [&] { completed = true; }});
    tweens.Tick(0.5f, 0.5f);
    targetAlive = false;
    tweens.Tick(0.5f, 0.5f);
    // The predicate is asked before the setter, so the step that would have finished the tween
    // writes nothing and completes nothing.
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TweenManagerTest, ThrowingSetterDropsOnlyItsTweenAndIsReported) {
    float other = 0;
    bool completed = false;
    tweens.To(0.0f, 1.0f, 1.0f, [](float) { throw std::runtime_error("rect is gone"); },
              {.onComplete = [&] { completed = true; }});
    tweens.To(
        0.0f, 1.0f, 1.0f, [&](float v) { other = v; }, Linear());
    // The throwing tween was started first, so the other one reaching 0.5 shows that the loop
    // carries on after the failure.
    EXPECT_NO_THROW(tweens.Tick(0.5f, 0.5f));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("rect is gone"), std::string::npos);
    EXPECT_EQ(other, 0.5f);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    tweens.Tick(0.5f, 0.5f);
    EXPECT_FALSE(completed);
    // The failed tween was dropped, so a further Tick neither calls its setter nor reports it
    // again.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(TweenManagerTest, ThrowingGetterPredicateOrCallbackIsReportedNotPropagated) {
    tweens.To([]() -> float { throw std::runtime_error("getter"); }, 1.0f, 1.0f, [](float) {});
    tweens.To(0.0f, 1.0f, 1.0f, [](float) {},
              {.alive = []() -> bool { throw std::runtime_error("alive"); }});
    // The duration of 0 makes the completion run in this very Tick, and throwing an int covers
    // exceptions that do not derive from std::exception.
    tweens.To(0.0f, 1.0f, 0.0f, [](float) {}, {.onComplete = [] { throw 42; }});
    EXPECT_NO_THROW(tweens.Tick(0.5f, 0.5f));
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, MissingSetterOrGetterStartsNothing) {
    // Calling an empty std::function throws, so To refuses it up front, reports it and returns an
    // invalid handle.
    EXPECT_FALSE(tweens.To(0.0f, 1.0f, 1.0f, std::function<void(float)>{}).IsValid());
    EXPECT_FALSE(tweens.To(std::function<float()>{}, 1.0f, 1.0f, [](float) {}).IsValid());
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, VectorAndColorTweensInterpolateEveryComponent) {
    Vector2 v2;
    Vector3 v3;
    Color color;
    tweens.To(
        Vector2{0, 10}, Vector2{10, 0}, 1.0f, [&](Vector2 v) { v2 = v; }, kLinear);
    // The start comes from a getter here, so the vector types are covered through both forms of
    // To.
    tweens.To(
        [] {
            return Vector3{1, 2, 3};
        },
        Vector3{3, 2, 1}, 1.0f, [&](Vector3 v) { v3 = v; }, kLinear);
    tweens.To(
        Color{0, 0, 0, 0}, Color{1, 0.5f, 0.25f, 1}, 1.0f, [&](Color c) { color = c; }, kLinear);
    tweens.Tick(0.5f, 0.5f);
    // Each component is the midpoint of its own pair, and these midpoints are exact in binary, so
    // plain equality works.
    EXPECT_EQ(v2, (Vector2{5, 5}));
    EXPECT_EQ(v3, (Vector3{2, 2, 2}));
    EXPECT_EQ(color, (Color{0.5f, 0.25f, 0.125f, 0.5f}));
}

// Eases that overshoot carry the value past its end, as they are meant to.
TEST_F(TweenManagerTest, OvershootingEaseIsNotClamped) {
    Color color;
    tweens.To(Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, 1.0f, [&](Color c) { color = c; },
              {.ease = EaseType::OutBack});
    tweens.Tick(0.5f, 0.5f);
    // OutBack at half time is about 1.0877, so an alpha going from 0 to 1 passes 1 before it
    // settles.
    EXPECT_GT(color.a, 1.0f);
}

TEST_F(TweenManagerTest, NegativeOrNonFiniteDeltaCountsAsZero) {
    float value = -1;
    tweens.To(
        0.0f, 1.0f, 1.0f, [&](float v) { value = v; }, kLinear);
    tweens.Tick(-5.0f, -5.0f);
    // The step of -5 counts as 0 but still writes the start value, replacing the initial -1.
    EXPECT_EQ(value, 0.0f);
    tweens.Tick(std::numeric_limits<float>::quiet_NaN(), 0);
    // Taken as it is, an infinite step would finish the tween at once, and NaN would spoil its
    // elapsed time for good. The tween must still be active at 0.
    tweens.Tick(std::numeric_limits<float>::infinity(), 0);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

}  // namespace
}  // namespace engine
