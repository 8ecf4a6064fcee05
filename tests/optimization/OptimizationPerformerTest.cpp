// SPDX-License-Identifier: MIT
#include "src/world/optimization/OptimizationPerformer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Velmara3D::Optimization {
namespace {

using engine::render::MeshRenderer;

// A building: an interior with two walls, one of them disabled at start, and
// a kept sign (the exception) with one renderer on and one off.
class OptimizationPerformerTest : public ::testing::Test {
  protected:
    // Members are initialised in declaration order, so the runtime is there before the
    // Object::Create calls further down.
    engine::Runtime rt;
    engine::Event<> changed;
    // False makes currentModeChanged return null, which is how the performer sees that there is no
    // mode manager yet.
    bool managerExists = true;
    // Starts in one of the listed modes, so the first step of a test already hides the interior;
    // nullopt means an empty mode path.
    std::optional<std::string> top = "overview-mode";
    // Counts calls of topModeId, so a test can zero it and then measure how often the performer
    // polls.
    int topReads = 0;

    // Order matters from here on: each parent is declared before the renderers whose initialisers
    // use it.
    engine::Object* interior = engine::Object::Create("Interior");
    MeshRenderer* wall = Renderer("Wall", interior, true);
    MeshRenderer* offWall = Renderer("OffWall", interior, false);
    engine::Object* sign = engine::Object::Create("Sign", interior);
    MeshRenderer* signOn = Renderer("On", sign, true);
    MeshRenderer* signOff = Renderer("Off", sign, false);
    OptimizationPerformer* performer = nullptr;

    // Sets the enabled flag while no performer exists yet, so the flag given here is the start
    // state that the performer later records.
    static MeshRenderer* Renderer(const char* name, engine::Object* parent, bool enabled) {
        auto* r = engine::Object::Create(name, parent)->AddComponent<MeshRenderer>();
        r->SetEnabled(enabled);
        return r;
    }

    void SetUp() override {
        interior->SetActive(false);  // recorded too: the whole sub-tree counts
        performer = engine::Object::Create("Performer")->AddComponent<OptimizationPerformer>();
        performer->hideInModes = {"overview-mode", "person-view-mode"};
        // Both lists carry an empty reference, so each test also takes the performer past a null
        // entry.
        performer->optimizationTarget = {engine::Ref<engine::Object>(interior), engine::Ref<engine::Object>()};
        performer->optimizationException = {engine::Ref<engine::Object>(), engine::Ref<engine::Object>(sign)};
        // The lambda reads managerExists at each call, so a test can make the manager appear later
        // without replacing the function.
        performer->modes.currentModeChanged = [this] { return managerExists ? &changed : nullptr; };
        performer->modes.topModeId = [this] {
            ++topReads;
            return top;
        };
    }
    // Steps in tenths of a second. The 1e-9 absorbs rounding: ten additions of 0.1 give slightly
    // less than 1, and without it Seconds(1) would run an eleventh step.
    void Seconds(double s) {
        for (double t = 0; t < s - 1e-9; t += 0.1) rt.Step(0.1);
    }
    // The mode is set before the event is raised, because the performer reads topModeId in answer
    // to it.
    void Enter(std::string mode) {
        top = std::move(mode);
        changed();
    }
};

TEST_F(OptimizationPerformerTest, HidesInListedModesRestoresOtherwiseAndKeepsExceptionsAsRecorded) {
    rt.Step(0.1);
    EXPECT_EQ(performer->RecordedState(offWall), false);
    EXPECT_EQ(performer->RecordedState(signOn), true);
    EXPECT_FALSE(wall->enabled()) << "hidden in the overview";
    EXPECT_TRUE(signOn->enabled()) << "an exception stays on in a hiding mode";
    EXPECT_FALSE(signOff->enabled()) << "an exception disabled at start stays off";

    // This mode is not in hideInModes, so the recorded states are put back instead of everything
    // being switched on.
    Enter("building-inspection-mode");
    rt.Step(0.1);
    EXPECT_TRUE(wall->enabled());
    EXPECT_FALSE(offWall->enabled()) << "back to its own state from start";
    EXPECT_TRUE(signOn->enabled());
    EXPECT_FALSE(signOff->enabled());

    Enter("person-view-mode");
    rt.Step(0.1);
    EXPECT_FALSE(wall->enabled());
    EXPECT_EQ(performer->previousModeId, "person-view-mode");
}

TEST_F(OptimizationPerformerTest, WaitsForTheModeManagerAndFollowsANewOne) {
    managerExists = false;
    Seconds(2.5);
    EXPECT_TRUE(wall->enabled()) << "nothing applied without a mode manager";
    EXPECT_EQ(changed.ListenerCount(), 0u);
    managerExists = true;
    // Slightly more than a second, enough for the performer's next look for a manager.
    Seconds(1.1);
    EXPECT_EQ(changed.ListenerCount(), 1u);
    EXPECT_FALSE(wall->enabled());

    // The player leaves and the next local player's manager comes with its own event.
    engine::Event<> next;
    // Swaps the source without raising anything: the performer has to notice the new event itself
    // and drop its handler on the old one.
    performer->modes.currentModeChanged = [&next] { return &next; };
    Seconds(1.1);
    EXPECT_EQ(changed.ListenerCount(), 0u);
    EXPECT_EQ(next.ListenerCount(), 1u);
    // Enter would raise the old event, which has no listener left, so the mode is set and the new
    // event raised by hand.
    top = "building-inspection-mode";
    next();
    rt.Step(0.1);
    EXPECT_TRUE(wall->enabled());
}

TEST_F(OptimizationPerformerTest, KeepsOneHandlerAndAtMostOneWaitingRoutineHoweverOftenTheModeChanges) {
    // Applies the overview mode first, so that the five changes below find a top equal to the mode
    // already applied.
    rt.Step(0.1);
    // Leaving a mode raises the change before the path drops it: the top is
    // still the old mode, so the update waits for a different one.
    for (int i = 0; i < 5; ++i) changed();
    Seconds(2);
    EXPECT_EQ(changed.ListenerCount(), 1u);
    EXPECT_TRUE(performer->updating());
    topReads = 0;
    Seconds(3);
    // Five routines side by side would read the mode about fifteen times in these three seconds.
    EXPECT_LE(topReads, 3) << "one routine reads the mode once a second";
    Enter("building-inspection-mode");
    Seconds(1.1);
    EXPECT_FALSE(performer->updating());
    EXPECT_TRUE(wall->enabled());
    topReads = 0;
    Seconds(3);
    EXPECT_EQ(topReads, 0) << "nothing polls once the mode is applied";
}

TEST_F(OptimizationPerformerTest, AnEmptyModePathStopsTheUpdate) {
    top = std::nullopt;
    rt.Step(0.1);
    EXPECT_FALSE(performer->updating());
    EXPECT_TRUE(wall->enabled());
}

}  // namespace
}  // namespace Velmara3D::Optimization
