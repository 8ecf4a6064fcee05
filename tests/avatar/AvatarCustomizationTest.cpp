// SPDX-License-Identifier: MIT
// Showing an avatar state on a body: clamping, the model switch, and which
// item categories are re-created; the people's body models of the program.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/character/ModelManager.h"
#include "engine/core/Runtime.h"
#include "scenes/Avatars.h"
#include "src/modes/Avatar/AvatarController.h"
#include "src/modes/Avatar/AvatarCustomization.h"
#include "src/modes/Avatar/AvatarSync.h"

namespace {

using namespace Velmara3D::Modes::PersonViewMode::AvatarCustomization;

// Shows avatar states on a body and checks which model is visible and which items hang on it. The
// fixture builds two small models by hand and gives the controller a state object; a test changes
// that object in place, steps a frame and reads the state and the models back. The ProgramBodies
// tests take the body from the scene code instead, with a ModelManager already on it when
// AttachAvatar runs, and look up the pieces by their place in the skeleton.
struct BodyFixture : ::testing::Test {
    engine::Runtime rt;
    engine::Object* body = nullptr;
    AvatarController* controller = nullptr;
    std::vector<AvatarCustomization*> models;

    BodyFixture() {
        // The templates build nothing, because the tests only need an item to exist and to bear
        // its template's name.
        for (const char* t : {"hair0", "hair1", "top0", "top1", "bot0", "shoes0", "hat0", "hat1"})
            rt.RegisterTemplate(t, [](engine::Object&) {});
        body = rt.CreateObject("Body");
        controller = body->AddComponent<AvatarController>();
        for (const char* name : {"Model 0", "Model 1"}) {
            engine::Object* m = engine::Object::Create(name, body);
            auto* c = m->AddComponent<AvatarCustomization>();
            c->headTransformRoot = engine::Object::Create("Head", m);
            c->mainTransformRoot = m;
            // The meshes may be null here: the tests rely only on there being two, which limits
            // the face index to 0 or 1.
            c->headMeshes = {nullptr, nullptr};
            c->hairObjects = {{{}, {"hair0"}}, {{}, {"hair1"}}};
            c->topObjects = {{{}, {"top0"}}, {{}, {"top1"}}};
            c->botObjects = {{{}, {"bot0"}}};
            c->shoesObjects = {};  // an empty list selects nothing
            c->headAccessoryObjects = {{{}, {"hat0"}}, {{}, {"hat1"}}};
            // avatars and models are filled in the same order, so avatarIndex picks the same model
            // in both.
            controller->avatars.emplace_back(m);
            models.push_back(c);
        }
        controller->stateInfo = std::make_shared<AvatarStateInfo>();
    }
    void Frame() { rt.Step(1.0 / 60); }
    AvatarStateInfo& State() { return *controller->stateInfo; }
};

TEST_F(BodyFixture, OutOfRangeIndicesAreClampedAndWrittenBack) {
    State().avatarIndex = 7;
    State().customStates[1] = {-2, 9, -1, 3, 4, 5};
    Frame();
    EXPECT_EQ(State().avatarIndex, 1);
    // The fields run face, hair, top, bottom, shoes, head accessory. Hair 9 falls to 1, the last
    // of two; bottom 3 falls to 0, the only one; shoes 4 gives 0 though the list is empty;
    // accessory 5 gives 2, because 0 stands for none.
    EXPECT_EQ(State().customStates[1], (CustomState{0, 1, 0, 0, 0, 2}));
    EXPECT_FALSE(models[0]->object().activeSelf());
    EXPECT_TRUE(models[1]->object().activeSelf());
    // Index 0 into an empty list must create nothing rather than read a first item that is not
    // there.
    EXPECT_EQ(models[1]->InstancesOf(kShoesCategory).size(), 0u);
    State().avatarIndex = -3;
    Frame();
    EXPECT_EQ(State().avatarIndex, 0);
    EXPECT_TRUE(models[0]->object().activeSelf());
}

// Model 0 has 2 faces, 2 hair, 2 tops, 1 bottom, no shoes and 2 hats (hat
// index 0 is none, so its top is 2, not 1).
TEST_F(BodyFixture, RestrictStateKeepsEachFieldWithinItsRange) {
    struct Case {
        const char* name;
        CustomState in, out;
    };
    // The last row guards against sums done before the limit is applied: adding 1 to INT32_MAX,
    // for instance, would overflow.
    const Case cases[] = {
        {"the top of every range stays", {1, 1, 1, 0, 0, 2}, {1, 1, 1, 0, 0, 2}},
        {"one past the top gives the top", {2, 2, 2, 1, 1, 3}, {1, 1, 1, 0, 0, 2}},
        {"minus one gives zero", {-1, -1, -1, -1, -1, -1}, {0, 0, 0, 0, 0, 0}},
        {"the int limits", {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX}, {1, 0, 1, 0, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // RestrictState hands back the corrected state itself, so no frame is needed here; in the
        // running program the controller writes such a result back into the shared state.
        EXPECT_EQ(models[0]->RestrictState(c.in), c.out);
    }
}

TEST_F(BodyFixture, AShortStateListIsPaddedForTheChosenModel) {
    State().customStates.resize(1);
    State().avatarIndex = 1;
    Frame();
    // Model 1 reads the entry at index 1, which a list of one does not have, so the list has to
    // grow before the model is dressed.
    ASSERT_EQ(State().customStates.size(), 2u);
    EXPECT_EQ(models[1]->InstancesOf(kHairCategory).size(), 1u);
}

TEST_F(BodyFixture, ChangingOnlyTheHairRecreatesTheHairAlone) {
    Frame();
    AvatarCustomization& m = *models[0];
    std::vector<engine::Object*> hair = m.InstancesOf(kHairCategory);
    std::vector<engine::Object*> top = m.InstancesOf(kTopCategory);
    ASSERT_EQ(hair.size(), 1u);
    ASSERT_EQ(top.size(), 1u);
    // Hair hangs on the head's root so that it follows the head, while a top hangs on the model
    // itself.
    EXPECT_EQ(hair[0]->parent(), m.headTransformRoot.get());
    EXPECT_EQ(top[0]->parent(), &m.object());
    // A Ref turns false once its object is destroyed. The plain pointer in hair[0] could not tell
    // that and must not be followed after the change.
    engine::Ref<engine::Object> oldHair(hair[0]);
    State().customStates[0].hair = 1;
    Frame();
    // One frame takes up the change; the second makes sure the old object's removal is complete
    // before it is checked.
    Frame();
    EXPECT_FALSE(oldHair) << "the old hair is gone";
    ASSERT_EQ(m.InstancesOf(kHairCategory).size(), 1u);
    EXPECT_EQ(m.InstancesOf(kHairCategory)[0]->name(), "hair1");
    // This compares pointers, so a top that was destroyed and made again from the same template
    // would fail.
    EXPECT_EQ(m.InstancesOf(kTopCategory), top) << "the top was left alone";
}

TEST_F(BodyFixture, HeadAccessoryZeroShowsNoneAndOneShowsTheFirstItem) {
    Frame();
    EXPECT_TRUE(models[0]->InstancesOf(kHeadAccessoryCategory).empty());
    State().customStates[0].headAccessory = 1;
    Frame();
    ASSERT_EQ(models[0]->InstancesOf(kHeadAccessoryCategory).size(), 1u);
    // The list index is the state's value less one: 1 shows the item at 0, which is hat0.
    EXPECT_EQ(models[0]->InstancesOf(kHeadAccessoryCategory)[0]->name(), "hat0");
    State().customStates[0].headAccessory = 0;
    Frame();
    EXPECT_TRUE(models[0]->InstancesOf(kHeadAccessoryCategory).empty());
}

TEST(ProgramBodies, TwoModelsWithTwoItemsPerCategoryAndTheirRigPoints) {
    engine::Runtime rt;
    engine::Object* view = rt.CreateObject("PersonView");
    engine::Object* body = engine::Object::Create("Body", view);
    body->AddComponent<engine::character::ModelManager>();
    Velmara3D::Scenes::AttachAvatar(*view, *body);
    // Passing true asks for components on inactive objects too; only one model is shown at a time,
    // and both must be counted.
    auto customs = body->GetComponentsInChildren<AvatarCustomization>(true);
    ASSERT_EQ(customs.size(), 2u);
    for (auto* c : customs) {
        EXPECT_EQ(c->headMeshes.size(), 2u);
        // Each template name is looked up, including those of items that the rest of the test does
        // not put on, so a misspelt name shows up here.
        for (auto* list : {&c->hairObjects, &c->topObjects, &c->botObjects, &c->shoesObjects, &c->headAccessoryObjects}) {
            ASSERT_EQ(list->size(), 2u);
            for (const auto& item : *list)
                for (const auto& t : item.templates) EXPECT_TRUE(rt.HasTemplate(t)) << t;
        }
    }
    auto* controller = body->GetComponent<AvatarController>();
    ASSERT_NE(controller, nullptr);
    auto state = std::make_shared<AvatarStateInfo>();
    state->avatarIndex = 1;
    // The highest valid value of each field: two items give 1, and the accessory goes to 2 because
    // of its extra none.
    state->customStates[1] = {1, 1, 1, 1, 1, 2};
    controller->stateInfo = state;
    rt.StepFrames(2, 1.0 / 60);
    auto* switcher = body->GetComponent<engine::character::ModelManager>();
    EXPECT_EQ(switcher->activeModelIndex(), 1);
    AvatarCustomization* shown = switcher->activeModel()->GetComponent<AvatarCustomization>();
    for (int category : {kHeadAccessoryCategory, kHairCategory, kTopCategory, kBottomCategory, kShoesCategory})
        EXPECT_FALSE(shown->InstancesOf(category).empty()) << "category " << category;
}

TEST(ProgramBodies, LegWearMovesWithTheLegsAndGoesWithItsItem) {
    engine::Runtime rt;
    engine::Object* view = rt.CreateObject("PersonView");
    engine::Object* body = engine::Object::Create("Body", view);
    body->AddComponent<engine::character::ModelManager>();
    Velmara3D::Scenes::AttachAvatar(*view, *body);
    auto state = std::make_shared<AvatarStateInfo>();  // trousers and shoes
    // The state goes in through the sync component on the view, not straight into the controller,
    // so the way from one to the other is tested too.
    view->GetComponent<Velmara3D::Modes::PersonViewMode::AvatarSync>()->SetAvatarStateInfo(state);
    rt.StepFrames(2, 1.0 / 60);
    engine::Object* model = body->GetComponent<engine::character::ModelManager>()->activeModel();
    // The item's pieces are found below the bones, not below the item, which is what makes them
    // move with the limbs. It also means that removing the item alone would leave them behind, so
    // they need removing along with it.
    engine::Object* trouser = model->Find("Hips/LeftUpLeg/LeftTrouser");
    ASSERT_NE(trouser, nullptr) << "bound to the thigh";
    EXPECT_NE(model->Find("Hips/RightUpLeg/RightShoe"), nullptr);
    EXPECT_NE(model->Find("Hips/Spine/LeftShoulder/LeftSleeve"), nullptr);
    // Standing, the trouser leg hangs where the item puts it (model space).
    EXPECT_NEAR(trouser->transform().position().y, 0.82f / 2 + 0.06f, 0.02f);
    engine::Ref<engine::Object> old(trouser);
    // The shared state is changed in place with no second call to SetAvatarStateInfo; the change
    // has to be noticed during the next frames.
    state->customStates[0].bot = 1;  // the skirt
    rt.StepFrames(2, 1.0 / 60);
    EXPECT_FALSE(old) << "the bound piece went with its item";
    EXPECT_NE(model->Find("Hips/Skirt"), nullptr);
    EXPECT_NE(model->Find("Hips/RightUpLeg/RightShoe"), nullptr) << "the shoes stayed";
}

}  // namespace
