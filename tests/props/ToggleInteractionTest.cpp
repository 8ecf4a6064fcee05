// SPDX-License-Identifier: MIT
// The switch as the person view's target, on a host, with the real input
// layer ("Action" is the F key).
#include <gtest/gtest.h>

#include "engine/net/InMemoryTransport.h"
#include "engine/replication/NetworkIdentity.h"
#include "engine/replication/NetworkManager.h"
#include "engine/ui/RectTransform.h"
#include "src/modes/PersonViewMode/PersonViewModeCentralInteraction.h"
#include "src/modes/Props/ToggleInteraction.h"
#include "tests/inputlayer/InputLayerFixture.h"

namespace {

using Velmara3D::InputManagement::InputSystem::InputProxy;
using Velmara3D::InputManagement::InputSystem::InteractionType;
using Velmara3D::InputManagement::InputSystem::testing::InputLayerFixture;
using Velmara3D::InputManagement::InputSystem::testing::kFrame;
using Velmara3D::Modes::PersonViewMode::PersonViewModeCentralInteraction;

// Runs a switch on a host and presses its key through the input layer, checking both the
// replicated state and the button shown for it. The constructor builds the network manager, the
// switch and the probe with its button, joins them up, and then starts the host. A test activates
// the target, calls PressAction, and reads isOn and the label. The target must be activated before
// a press counts, and deactivating it ends that.
class ToggleInteractionTest : public InputLayerFixture {
  protected:
    ToggleInteractionTest() {
        auto net = engine::net::InMemoryNetwork::Create();
        rt.RegisterTemplate("player", [](engine::Object& o) { o.AddComponent<engine::net::NetworkIdentity>(); });
        manager = rt.CreateObject("NetworkManager")->AddComponent<engine::net::NetworkManager>();
        // The lambda holds its own shared pointer to the network, which keeps it alive after the
        // constructor's local variable is gone.
        manager->transportFactory = [net] { return std::make_unique<engine::net::InMemoryTransport>(net); };
        manager->playerTemplate = "player";
        manager->RegisterSpawnable("player");
        manager->networkAddress = "server";
        manager->networkPort = 7777;
        engine::Object* lights = rt.CreateObject("Switch plaza-lights");
        lights->AddComponent<engine::net::NetworkIdentity>()->sceneId = 0x11;
        state = lights->AddComponent<ToggleStateController>();
        target = lights->AddComponent<ToggleInteraction>();
        target->stateController = state;
        target->closeStateText = "site-lights-on";
        target->openStateText = "site-lights-off";
        probe = rt.CreateObject("Probe")->AddComponent<PersonViewModeCentralInteraction>();
        button = engine::ui::CreateUIObject("MobileInteractionButton", nullptr);
        probe->mobileInteractionButton = button;
        probe->mobileInteractionText =
            engine::Object::Create("Text", button)->AddComponent<Velmara3D::UI::Basic::Localization::LocalizedText>();
        // The button starts hidden, so a test that finds it active knows that ActivateInterface
        // showed it.
        button->SetActive(false);
        target->controller = probe;
        proxy = MakeProxy(InteractionType::Game);
        // An EXPECT is used because a fatal ASSERT returns from the function, which GoogleTest
        // does not allow in a constructor. The frames after it let the host come up before a test
        // body runs.
        EXPECT_TRUE(manager->StartHost().ok());
        rt.StepFrames(6, kFrame);
    }

    void PressAction() {
        PressKey("f");
        // The target is handed the proxy once, after the key goes down and before the frame is
        // run. Releasing the key and running another frame makes the next call a fresh press.
        target->GetInputFromPersonController(*proxy);
        Frame();
        ReleaseKey("f");
        Frame();
    }
    // Reads the localization id and not the displayed words, so the checks do not depend on a
    // language.
    std::optional<std::string> Label() const { return probe->mobileInteractionText->text.id; }

    engine::net::NetworkManager* manager = nullptr;
    ToggleStateController* state = nullptr;
    ToggleInteraction* target = nullptr;
    PersonViewModeCentralInteraction* probe = nullptr;
    engine::Object* button = nullptr;
    InputProxy* proxy = nullptr;
};

TEST_F(ToggleInteractionTest, ActionFlipsTheStateAndTheButtonNamesWhatTheNextPressDoes) {
    EXPECT_FALSE(target->UseDefaultInteractionText());
    target->ActivateInterface();
    EXPECT_TRUE(button->activeSelf());
    // While the state is off the label is closeStateText, and while it is on it is openStateText:
    // the text offers the change, it does not report the state.
    EXPECT_EQ(Label(), std::optional<std::string>("site-lights-on"));
    PressAction();
    EXPECT_TRUE(*state->isOn);
    EXPECT_EQ(Label(), std::optional<std::string>("site-lights-off"));
    PressAction();
    EXPECT_FALSE(*state->isOn);
    target->DeactivateInterface();
    EXPECT_FALSE(button->activeSelf());
    // The key and the proxy still reach the target as before, so only the deactivation can account
    // for the unchanged state.
    PressAction();
    EXPECT_FALSE(*state->isOn) << "a switch the probe left ignores Action";
}

TEST_F(ToggleInteractionTest, AnUnauthorizedSwitchShowsNoButtonAndIgnoresAction) {
    // Cleared before activation, because ActivateInterface itself must refuse: isActivated stays
    // false and the button stays hidden.
    state->authorized = false;
    target->ActivateInterface();
    EXPECT_FALSE(target->isActivated);
    EXPECT_FALSE(button->activeSelf());
    PressAction();
    EXPECT_FALSE(*state->isOn);
}

}  // namespace
