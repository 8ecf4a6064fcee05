// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/character/Ability.h"
#include "tests/character/CharacterTestScene.h"

namespace engine::character {
namespace {

using test::CharacterTestScene;

// Records its hooks; may refuse to start or stop.
class RecordingAbility : public Ability {
  public:
    // Not owned, and used by the hooks without a check, so it must be set before the ability is
    // first started; AbilityScene does this in its constructor.
    std::vector<std::string>* log = nullptr;
    // Both answers default to yes, so a test changes only the refusal it is about.
    bool allowStart = true;
    bool allowStop = true;
    bool CanStartAbility() override { return allowStart; }
    bool CanStopAbility() override { return allowStop; }

  protected:
    void AbilityStarted() override { log->push_back("started hook"); }
    void AbilityStopped() override { log->push_back("stopped hook"); }
};
// Never added to the character, so that a start by type has nothing to find.
class OtherAbility : public Ability {};

struct AbilityScene : CharacterTestScene {
    std::vector<std::string> log;
    CharacterLocomotion* c = Character({0, 0, 0});
    RecordingAbility* ability = c->object().AddComponent<RecordingAbility>();
    // The handlers capture this and write to log. Declared after log, the bag is destroyed before
    // it and the subscriptions end first.
    SubscriptionBag subs;
    AbilityScene() {
        ability->log = &log;
        // Events and hooks write to the same log, which makes their relative order visible.
        subs += c->onAbilityStarted.Subscribe([this](Ability&) { log.push_back("started event"); });
        subs += c->onAbilityStopped.Subscribe([this](Ability&) { log.push_back("stopped event"); });
    }
};

TEST(AbilityTest, StartsAndStopsByTypeWithTheControllersHandlingFirst) {
    AbilityScene s;
    EXPECT_TRUE(s.c->TryStartAbility<RecordingAbility>());
    EXPECT_TRUE(s.c->IsAbilityActive<RecordingAbility>());
    EXPECT_FALSE(s.c->TryStartAbility<RecordingAbility>());  // already active
    EXPECT_TRUE(s.c->TryStopAbility<RecordingAbility>());
    EXPECT_FALSE(s.c->TryStopAbility<RecordingAbility>());   // already stopped
    // Exactly four entries: the second start and the second stop returned false and raised neither
    // an event nor a hook.
    EXPECT_EQ(s.log, (std::vector<std::string>{"started event", "started hook", "stopped event",
                                               "stopped hook"}));
    EXPECT_FALSE(s.c->TryStartAbility<OtherAbility>());  // none on the character
    EXPECT_EQ(s.ability->locomotion(), s.c);
}

TEST(AbilityTest, RefusalsAndDisablingAreHonoured) {
    AbilityScene s;
    s.ability->allowStart = false;
    EXPECT_FALSE(s.c->TryStartAbility<RecordingAbility>());
    // Allowed again and left so, which means the refused start at the end can only come from the
    // ability being disabled.
    s.ability->allowStart = true;
    ASSERT_TRUE(s.c->TryStartAbility<RecordingAbility>());
    s.ability->allowStop = false;
    EXPECT_FALSE(s.c->TryStopAbility<RecordingAbility>());
    EXPECT_TRUE(s.ability->isActive());
    // Disabling stops it whatever it says; a disabled ability never starts.
    s.ability->SetEnabled(false);
    // allowStop is still false here, so disabling overrides the refusal that held back
    // TryStopAbility, and the stop hook still runs.
    EXPECT_FALSE(s.ability->isActive());
    EXPECT_EQ(s.log.back(), "stopped hook");
    EXPECT_FALSE(s.c->TryStartAbility<RecordingAbility>());
}

}  // namespace
}  // namespace engine::character
