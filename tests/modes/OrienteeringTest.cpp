// SPDX-License-Identifier: MIT
// Check-ins of the orienteering mode and a checkpoint's own panel, with the
// real input layer ("Action" is the F key) and the null audio device.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/ui/RectTransform.h"
#include "src/modes/OrienteeringMode/OrienteeringCheckpoint.h"
#include "src/modes/PersonViewMode/PersonViewModeCentralInteraction.h"
#include "src/modes/PersonViewMode/SimpleInteractionPanel.h"
#include "tests/inputlayer/InputLayerFixture.h"

namespace {

using namespace Velmara3D::Modes;
using Velmara3D::InputManagement::InputSystem::InteractionType;
using Velmara3D::InputManagement::InputSystem::testing::InputLayerFixture;
using Velmara3D::InputManagement::InputSystem::testing::kFrame;

// Checks that a checkpoint turns a press of Action into a numbered check-in on its mode
// controller, and that its panel comes and goes with its interface. The constructor wires the
// parts by hand: the checkpoint reports to the mode, which records the number and plays the prompt
// sound, and its panel hangs under the probe's panel root.
class OrienteeringTest : public InputLayerFixture {
  protected:
    OrienteeringTest() {
        auto system = std::make_shared<engine::audio::AudioSystem>(std::make_unique<engine::audio::NullAudioDevice>());
        rt.AddSystem(system);
        rt.CreateObject("Listener")->AddComponent<engine::audio::AudioListener>();
        engine::Object* modeObject = rt.CreateObject("Orienteering");
        mode = modeObject->AddComponent<OrienteeringMode::OrienteeringModeController>();
        auto* audio = modeObject->AddComponent<engine::audio::AudioSource>();
        // The samples are all zero: the tests look only at whether the source plays and at its
        // time.
        audio->clip = engine::audio::AudioClip::Create("checkin", 1024, 1, std::vector<float>(1024, 0));
        mode->promptAudio = audio;
        // Registered before any test activates the checkpoint's interface, which shows this panel.
        PersonViewMode::RegisterSimpleInteractionPanelTemplate(rt);
        probe = rt.CreateObject("Probe")->AddComponent<PersonViewMode::PersonViewModeCentralInteraction>();
        probe->customPanelRoot = engine::ui::CreateUIObject("Panels", nullptr);
        checkpoint = engine::Object::Create("Checkpoint 3", modeObject)->AddComponent<OrienteeringMode::OrienteeringCheckpoint>();
        checkpoint->modeController = mode;
        checkpoint->checkpointNumber = 3;
        checkpoint->controller = probe;
        proxy = MakeProxy(InteractionType::Game);
        rt.Step(kFrame);
    }

    OrienteeringMode::OrienteeringModeController* mode = nullptr;
    PersonViewMode::PersonViewModeCentralInteraction* probe = nullptr;
    OrienteeringMode::OrienteeringCheckpoint* checkpoint = nullptr;
    Velmara3D::InputManagement::InputSystem::InputProxy* proxy = nullptr;
};

TEST_F(OrienteeringTest, CheckInsAreRecordedInOrderAndEachPlaysTheSoundFromItsStart) {
    // The repeated 3 shows that a second visit is recorded too, and 3 before 1 that the list is
    // not sorted.
    for (int n : {3, 1, 3}) {
        mode->CheckIn(n);
        EXPECT_TRUE(mode->promptAudio->isPlaying());
        EXPECT_DOUBLE_EQ(mode->promptAudio->time(), 0) << "check-in " << n << " restarts the sound";
        // Eight steps of 1/64 s move the sound on by 0.125 s, so a time of zero in the next round
        // proves a restart.
        rt.StepFrames(8, 1.0 / 64);
        EXPECT_GT(mode->promptAudio->time(), 0);
    }
    EXPECT_EQ(mode->checkInRecording, (std::vector<int>{3, 1, 3}));
}

TEST_F(OrienteeringTest, ActionChecksInOnlyInTheFrameItGoesDown) {
    PressKey("f");
    checkpoint->GetInputFromPersonController(*proxy);
    // After this frame the key is still held but no longer newly pressed.
    Frame();
    checkpoint->GetInputFromPersonController(*proxy);  // still held: no second check-in
    EXPECT_EQ(mode->checkInRecording, (std::vector<int>{3}));
    ReleaseKey("f");
    // Letting the key go must not count as a check-in either.
    checkpoint->GetInputFromPersonController(*proxy);
    EXPECT_EQ(mode->checkInRecording, (std::vector<int>{3}));
}

TEST_F(OrienteeringTest, ThePanelShowsThePromptAndGoesOnceHoweverOftenItIsRemoved) {
    EXPECT_FALSE(checkpoint->UseDefaultInteractionText());
    checkpoint->ActivateInterface();
    engine::Object* panel = checkpoint->GetCustomInterface();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), probe->customPanelRoot.get());
    auto* simple = panel->GetComponent<PersonViewMode::SimpleInteractionPanel>();
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->label->text.id, std::optional<std::string>(OrienteeringMode::kCheckpointPromptText));
    // The Ref turns false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::Object> held(panel);
    // The probe may remove the panel before the target does.
    rt.Destroy(panel);
    // Both calls come after the panel was destroyed from outside, so neither may fail or remove
    // anything else.
    checkpoint->DeactivateInterface();
    checkpoint->DeactivateInterface();
    Frame();
    EXPECT_FALSE(held);
    EXPECT_EQ(checkpoint->GetCustomInterface(), nullptr);
    EXPECT_EQ(probe->customPanelRoot->childCount(), 0u);
}

}  // namespace
