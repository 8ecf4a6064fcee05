// SPDX-License-Identifier: MIT
// The person's prop list: instance ids, the per-frame reconciliation on a
// peer, the remote control of the drone ability, and the wire form.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "src/modes/Props/AnimationPropSyncer.h"
#include "src/modes/Props/DroneControlAbility.h"

namespace {

using namespace Velmara3D::Modes::PersonViewMode;

// Checks how a list of prop records turns into objects on a person's rig, and back into nothing.
// CreateObject and DestroyObject change only which records exist as far as these tests rely on
// them; the objects are looked at after a frame has compared ActiveAnimationProps with _instances.
// PropFixture supplies a body with two hands for this, and the drone tests put the ability on the
// same body so that its delayed cleanup acts on the same list. The id rule and the wire form are
// tested without a runtime.
struct IdCase {
    const char* name;
    std::vector<int> ids;
    int next;
};

class NextInstanceIdTest : public ::testing::TestWithParam<IdCase> {};

// The result has a floor of 1: for {-5, -1} the largest plus one would be 0, yet 1 is expected.
// Gaps are not filled either, as {1, 3} gives 4 and not 2.
TEST_P(NextInstanceIdTest, GivesOneMoreThanTheLargestOrOne) {
    std::vector<AnimationProp> props;
    for (int id : GetParam().ids) props.push_back({id, "p", "r", {}, {}});
    EXPECT_EQ(AnimationPropSyncer::NextInstanceId(props), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Ids, NextInstanceIdTest,
                         ::testing::Values(IdCase{"EmptyGivesOne", {}, 1}, IdCase{"OneAndThreeGiveFour", {1, 3}, 4},
                                           IdCase{"AllNegativeGiveOne", {-5, -1}, 1},
                                           IdCase{"ZeroGivesOne", {0}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The using-declarations make the inherited start and stop hooks public here, so a test can call
// them directly without any input.
class DroneUnderTest : public DroneControlAbility {
  public:
    using DroneControlAbility::AbilityStarted;
    using DroneControlAbility::AbilityStopped;
};

struct PropFixture : ::testing::Test {
    engine::Runtime rt;
    engine::Object* body = nullptr;
    AnimationPropSyncer* syncer = nullptr;
    engine::Object* leftHand = nullptr;
    engine::Object* rightHand = nullptr;

    PropFixture() {
        rt.RegisterTemplate("RemoteControl", [](engine::Object&) {});
        body = rt.CreateObject("Body");
        syncer = body->AddComponent<AnimationPropSyncer>();
        // Both "drone-rc" entries share an id, and the first names a template that is not
        // registered, so a prop that appears proves the later entry was taken. "hat" asks for a
        // "Head" point, which neither model has.
        syncer->animationPropTemplates = {{"drone-rc", "Missing", "Hand", {}, {}},
                                          {"drone-rc", "RemoteControl", "Hand", {0, 0.1f, 0}, {0, 90, 0}},
                                          {"hat", "RemoteControl", "Head", {}, {}}};
        // Two models' hands, one of them inactive: both get the prop.
        for (const char* model : {"ModelA", "ModelB"}) {
            engine::Object* m = engine::Object::Create(model, body);
            engine::Object* hand = engine::Object::Create("Hand", m);
            hand->AddComponent<PersonRigIdentifier>()->rigName = "Hand";
            (leftHand ? rightHand : leftHand) = hand;
        }
        leftHand->parent()->SetActive(false);
        rt.Step(1.0 / 60);
    }
    // Gives 0 both for an id that is not in _instances and for one kept with no objects. A test
    // that must tell these apart also looks at _instances.count.
    size_t Shown(int id) const {
        auto it = syncer->_instances.find(id);
        return it == syncer->_instances.end() ? 0 : it->second.size();
    }
};

TEST_F(PropFixture, APropAppearsOnEveryMatchingRigPointAndGoesWithItsRecord) {
    const int id = syncer->CreateObject("drone-rc");
    EXPECT_EQ(id, 1);
    rt.Step(1.0 / 60);
    ASSERT_EQ(Shown(id), 2u) << "the later template with the same prop id is used";
    EXPECT_EQ(leftHand->childCount(), 1u);
    EXPECT_EQ(rightHand->childCount(), 1u);
    engine::Object* prop = rightHand->GetChild(0);
    EXPECT_NEAR(prop->transform().localPosition().y, 0.1f, 1e-5f);
    EXPECT_NEAR(prop->transform().localEulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(syncer->CreateObject("hat"), 2);
    rt.Step(1.0 / 60);
    EXPECT_TRUE(syncer->_instances.count(2)) << "a root without rig points is kept with no objects";
    EXPECT_EQ(Shown(2), 0u);
    syncer->DestroyObject(1);
    syncer->DestroyObject(99);  // nothing
    rt.Step(1.0 / 60);
    rt.Step(1.0 / 60);
    EXPECT_EQ(Shown(1), 0u);
    EXPECT_FALSE(syncer->_instances.count(1));
    EXPECT_EQ(rightHand->childCount(), 0u);
    EXPECT_EQ(syncer->ActiveAnimationProps.size(), 1u);
}

TEST_F(PropFixture, AnUnknownPropIdAddsNothingAndARecordOfOneIsRetriedEachFrame) {
    EXPECT_EQ(syncer->CreateObject("kite"), -1);
    EXPECT_TRUE(syncer->ActiveAnimationProps.empty());
    // A record from the network whose kind this peer does not know (yet).
    syncer->ActiveAnimationProps.Add({5, "kite", "Hand", {}, {}});
    rt.Step(1.0 / 60);
    rt.Step(1.0 / 60);
    EXPECT_FALSE(syncer->_instances.count(5));
    // Makes the kind known while record 5 stays untouched, so the two objects can appear only
    // because the frame tries the record again.
    syncer->_templateCache["kite"] = {"kite", "RemoteControl", "Hand", {}, {}};
    rt.Step(1.0 / 60);
    EXPECT_EQ(Shown(5), 2u);
}

TEST_F(PropFixture, TheRemoteControlGoesOneSecondAfterTheAbilityStops) {
    auto* drone = body->AddComponent<DroneUnderTest>();
    drone->AbilityStarted();
    const int first = drone->_droneRcInstanceId;
    ASSERT_GT(first, 0);
    drone->AbilityStopped();
    rt.StepFrames(30, 1.0 / 60);  // half a second: still held
    rt.Step(1.0 / 60);
    EXPECT_EQ(Shown(first), 2u);
    // Restarted within the delay: the old one goes on time, the new one stays.
    drone->AbilityStarted();
    // The first record is still listed during its delay, so the new one has to get another id; a
    // shared id would let the old cleanup remove the new prop.
    const int second = drone->_droneRcInstanceId;
    EXPECT_NE(second, first);
    // With the 31 frames already run this makes 71 since the stop, about 1.18 s, which is past the
    // first prop's delay of one second.
    rt.StepFrames(40, 1.0 / 60);
    EXPECT_EQ(Shown(first), 0u);
    EXPECT_EQ(Shown(second), 2u);
    ASSERT_EQ(syncer->ActiveAnimationProps.size(), 1u);
    EXPECT_EQ(syncer->ActiveAnimationProps[0].instanceId, second);
}

TEST_F(PropFixture, TheRemoteControlStaysTheWholeDelayAndGoesJustAfterIt) {
    auto* drone = body->AddComponent<DroneUnderTest>();
    ASSERT_FLOAT_EQ(drone->droneRcDestroyDelay, 1);
    drone->AbilityStarted();
    const int id = drone->_droneRcInstanceId;
    rt.Step(1.0 / 60);
    drone->AbilityStopped();
    // The delay is 60 frames long, and the checks sit at 57 and 63. The margin of three frames on
    // each side keeps rounding in the summed frame times from deciding the result.
    rt.StepFrames(57, 1.0 / 60);  // 0.95 s
    EXPECT_EQ(Shown(id), 2u);
    EXPECT_EQ(syncer->ActiveAnimationProps.size(), 1u);
    rt.StepFrames(6, 1.0 / 60);  // 1.05 s
    EXPECT_EQ(Shown(id), 0u);
    EXPECT_TRUE(syncer->ActiveAnimationProps.empty());
}

TEST(AnimationPropWire, FieldsInOrderWithoutAPresenceByte) {
    engine::net::RecordWriter w;
    // 300 does not fit the seven value bits of a single varint byte, so the id takes two bytes.
    // The expected total is 2 + 10 + 6 + 24 = 42, and a presence byte would make it 43.
    AnimationProp p{300, "drone-rc", "Hand", {1, 2, 3}, {0, 90, 0}};
    engine::net::WriteFields(w, p);
    std::vector<uint8_t> bytes = w.Take();
    engine::net::RecordReader r(bytes);
    AnimationProp back;
    ASSERT_TRUE(engine::net::ReadFields(r, back));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(back, p);
    // id (varint of 300: 2 bytes), two strings with their length, six floats.
    EXPECT_EQ(bytes.size(), 2 + (2 + 8) + (2 + 4) + 24);
}

}  // namespace
