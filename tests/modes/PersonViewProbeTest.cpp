// SPDX-License-Identifier: MIT
// The person view's interaction probe against a real physics world: a person
// standing at the origin and things around it (a target with the default
// prompt, a target with its own panel, a plain collider, nothing), one probe
// per row of a table of transitions; how far the probe reaches in each
// perspective; stale and destroyed targets.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/character/CameraController.h"
#include "engine/character/CreateCharacter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/modes/PersonViewMode/PersonViewModeCentralInteraction.h"
#include "src/modes/PersonViewMode/PersonViewModeController.h"
#include "tests/inputlayer/InputLayerFixture.h"

namespace {

using namespace Velmara3D::Modes::PersonViewMode;
using engine::Object;
using engine::Vector3;
using Velmara3D::InputManagement::InputSystem::InputProxy;
using Velmara3D::InputManagement::InputSystem::testing::InputLayerFixture;
using Velmara3D::InputManagement::InputSystem::testing::kFrame;
using Velmara3D::UI::Basic::Localization::LocalizedString;

// A target that records what the probe does to it.
class RecordingTarget : public InteractableTarget {
  public:
    bool ownPanel = false;
    std::string text;
    std::vector<std::string>* log = nullptr;
    engine::Ref<Object> panel;
    int inputs = 0;

    void GetInputFromPersonController(InputProxy&) override { ++inputs; }
    void ActivateInterface() override {
        Add("activate");
        panel = engine::ui::CreateUIObject(object().name() + " panel", controller->customPanelRoot.get());
    }
    Object* GetCustomInterface() override { return panel.get(); }
    void DeactivateInterface() override {
        Add("deactivate");
        if (Object* p = panel.get()) runtime().Destroy(p);
    }
    bool UseDefaultInteractionText() const override { return !ownPanel; }
    LocalizedString InteractionText() const override { return text; }
    void Add(const char* what) {
        if (log) log->push_back(object().name() + "." + what);
    }
};

class PersonViewProbeTest : public InputLayerFixture {
  protected:
    PersonViewProbeTest() {
        engine::physics::CreatePhysicsWorld(rt, *rt.activeScene());
        Object* root = rt.CreateObject("PersonView");
        person = root->AddComponent<PersonViewModeController>();
        // Not networked, it belongs to nobody: its start would strip the
        // body as on another player's peer. The probe alone is under test.
        person->SetEnabled(false);
        probe = root->AddComponent<PersonViewModeCentralInteraction>();
        probe->controller = person;
        person->interactionProxy = MakeProxy(Velmara3D::InputManagement::InputSystem::InteractionType::Game);
        Object* body = engine::character::CreateCharacter(root, {.name = "Body", .withCamera = false});
        person->characterLocomotion = body->GetComponent<engine::character::CharacterLocomotion>();
        Object* rigObject = Object::Create("Camera", root);
        rigObject->AddComponent<engine::render::Camera>();
        rig = rigObject->AddComponent<engine::character::CameraController>();
        rig->thirdPersonDistance = 0.5f;  // the third-person ray starts just behind the head
        rig->thirdPersonPivot = {0, 1.6f, 0};
        rig->SetCharacter(person->characterLocomotion.get());
        person->cameraController = rig;

        Object* canvas = engine::ui::CreateUIObject("Canvas", root);
        probe->defaultInteractionPanel = engine::ui::CreateUIObject("Prompt", canvas);
        probe->defaultInteractionPanel->SetActive(false);
        probe->defaultInteractionText =
            probe->defaultInteractionPanel->AddComponent<Velmara3D::UI::Basic::Localization::LocalizedText>();
        probe->customPanelRoot = engine::ui::CreateUIObject("Panels", canvas);
        probe->interactionDot = engine::ui::CreateUIObject("Dot", canvas)->AddComponent<engine::ui::CanvasGroup>();
        probe->interactionDot->alpha = 0;

        // Around the person, 1.2 m away at eye height: north a target with
        // the default prompt, east one with its own panel, south a plain
        // collider; west stays empty.
        Place("default", 0, false);
        Place("custom", 90, true);
        Wall("plain", 180, 1.2f);
        SetView(true);
        Face(270);
    }

    RecordingTarget* Place(const char* name, float yaw, bool ownPanel, float distance = 1.2f) {
        Object* o = Wall(name, yaw, distance);
        auto* t = o->AddComponent<RecordingTarget>();
        t->ownPanel = ownPanel;
        t->text = std::string("text-") + name;
        t->log = &log;
        targets[name] = t;
        return t;
    }
    Object* Wall(const char* name, float yaw, float distance) {
        Object* o = rt.CreateObject(name);
        o->transform().SetPosition(engine::Quaternion::Euler(0, yaw, 0) * Vector3{0, 0, distance} + Vector3{0, 1.6f, 0});
        o->transform().SetEulerAngles({0, yaw, 0});
        o->AddComponent<engine::physics::BoxCollider>()->SetSize({0.8f, 0.8f, 0.2f});
        return o;
    }
    // Turns the body and the view to `yaw`, level.
    void Face(float yaw) {
        person->characterLocomotion->SetPositionAndYaw({0, 0, 0}, yaw);
        rig->SetYawPitch(yaw, 0);
        rig->UpdateCamera(1.0f);
    }
    void SetView(bool third) {
        rig->SetPerspective(!third, true);
        rig->UpdateCamera(1.0f);
    }
    bool PromptShown() const { return probe->defaultInteractionPanel->activeSelf(); }
    std::string PromptText() const { return probe->defaultInteractionText->text.id.value_or(""); }

    PersonViewModeController* person = nullptr;
    PersonViewModeCentralInteraction* probe = nullptr;
    engine::character::CameraController* rig = nullptr;
    std::map<std::string, RecordingTarget*> targets;
    std::vector<std::string> log;
};

struct Step {
    float yaw;  // where the person looks: 0 default, 90 custom, 180 plain, 270 nothing
    const char* target;  // the target found, "" for none
    bool prompt;
    const char* promptText;
    int panels;  // own panels under the root once the frame ends
    float dotTarget;
    std::vector<std::string> calls;  // what the probe called on the targets in this step
};

TEST_F(PersonViewProbeTest, TransitionsBetweenNoTargetDefaultCustomAndAHitWithoutTarget) {
    const std::vector<Step> steps = {
        {0, "default", true, "text-default", 0, 1, {}},
        {90, "custom", false, "", 1, 1, {"custom.activate"}},
        {0, "default", true, "text-default", 0, 1, {"custom.deactivate"}},
        {180, "", false, "", 0, 1, {}},
        {90, "custom", false, "", 1, 1, {"custom.activate"}},
        {180, "", false, "", 0, 1, {"custom.deactivate"}},
        {270, "", false, "", 0, 0, {}},
        {90, "custom", false, "", 1, 1, {"custom.activate"}},
        {270, "", false, "", 0, 0, {"custom.deactivate"}},
        {270, "", false, "", 0, 0, {}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(::testing::Message() << "step " << i << ", looking at yaw " << s.yaw);
        log.clear();
        Face(s.yaw);
        probe->Probe();
        Frame();  // deferred destroys
        RecordingTarget* expected = *s.target ? targets.at(s.target) : nullptr;
        EXPECT_EQ(probe->currentTarget.get(), expected);
        EXPECT_EQ(probe->_currentTarget.get(), expected);
        EXPECT_EQ(PromptShown(), s.prompt);
        if (s.prompt) EXPECT_EQ(PromptText(), s.promptText);
        EXPECT_EQ(probe->customPanelRoot->childCount(), static_cast<size_t>(s.panels));
        EXPECT_EQ(probe->_interactionDotTargetAlpha, s.dotTarget);
        EXPECT_EQ(log, s.calls);
        if (expected) EXPECT_EQ(expected->controller.get(), probe);
    }
}

TEST_F(PersonViewProbeTest, ReachesTwoMetresInFirstPersonAndFourInThirdAtTheNextProbe) {
    // 3 m ahead of the eyes: beyond the first-person reach, within the
    // third-person one (whose ray starts 0.5 m behind the head).
    RecordingTarget* far = Place("far", 315, false, 3.0f);
    Face(315);
    SetView(false);
    probe->Probe();
    EXPECT_EQ(probe->currentTarget.get(), nullptr) << "first person reaches 2 m";
    SetView(true);
    probe->Probe();
    EXPECT_EQ(probe->currentTarget.get(), far) << "third person reaches 4 m";
    EXPECT_TRUE(person->IsThirdPersonView());
}

TEST_F(PersonViewProbeTest, ATargetDestroyedWhileTargetedTakesItsPanelAlongAndIsNotCalledAgain) {
    Face(90);
    probe->Probe();
    ASSERT_EQ(probe->customPanelRoot->childCount(), 1u);
    Object* custom = &targets.at("custom")->object();
    rt.Destroy(custom);
    Frame();
    probe->Probe();  // the ray now finds nothing where the target was
    Frame();
    EXPECT_EQ(probe->currentTarget.get(), nullptr);
    EXPECT_EQ(probe->customPanelRoot->childCount(), 0u) << "the panel of a destroyed target is removed";
    EXPECT_FALSE(PromptShown());
}

TEST_F(PersonViewProbeTest, APanelTheProbeAndItsTargetBothRemoveIsRemovedOnce) {
    Face(90);
    probe->Probe();
    // The own panel is gone already (its target removed it), then another
    // target is found: the probe destroys what is left, the target again.
    Object* panel = targets.at("custom")->panel.get();
    ASSERT_NE(panel, nullptr);
    rt.Destroy(panel);
    Face(0);
    probe->Probe();
    Frame();
    EXPECT_EQ(probe->customPanelRoot->childCount(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"custom.activate", "custom.deactivate"}));
    EXPECT_TRUE(PromptShown());
}

TEST_F(PersonViewProbeTest, TheProbeOfACopyThatIsNotTheOwnersDoesNothing) {
    // Built without a network, this person view belongs to nobody here.
    Face(0);
    Frame();
    Frame();
    EXPECT_EQ(probe->currentTarget.get(), nullptr);
    EXPECT_EQ(targets.at("default")->inputs, 0);
    EXPECT_FALSE(PromptShown());
}

}  // namespace
