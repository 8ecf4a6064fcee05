// SPDX-License-Identifier: MIT
// The main menu's pieces: the port box, the multiplayer page's buttons and
// state line, opening and closing the menu, the mode buttons' question, the
// tab pages' slides, the background pictures, and the music volume setting
// reaching the music.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "scenes/Music.h"
#include "src/input/InputManager.h"
#include "src/menu/BackgroundImagePlayer.h"
#include "src/menu/MenuMainTabPages.h"
#include "src/menu/MenuUI.h"
#include "src/menu/ModeButton.h"
#include "src/menu/MultiplayerMenuManager.h"
#include "src/menu/ParsePort.h"
#include "src/modes/ModesManager.h"
#include "src/multiplayer/NetworkModeName.h"
#include "src/settings/SettingsManager.h"
#include "src/menu/StickerButtonText.h"
#include "src/ui/InterfaceTemplates.h"
#include "src/ui/MessageBox.h"
#include "src/ui/function_bar/FunctionBarTemplates.h"
#include "src/ui/widgets/TabButtonsGroup.h"
#include "tests/interface/InterfaceFixture.h"

namespace Velmara3D::UI::Menu {
namespace {

// Builds small menu scenes by hand, steps a runtime frame by frame and reads the resulting objects
// back. MenuFixture adds a multiplayer manager in single-player state, and two fixtures derived
// from it add the multiplayer page and a menu that opens and closes. Tests act through component
// calls, pointer clicks, fields and callbacks, then step frames until an animation has ended or is
// caught midway, so frame counts and configured durations belong together. The port table needs no
// scene, and the music volume test builds its own runtime with an audio system.
struct PortCase {
    const char* name;
    const char* text;
    std::optional<uint16_t> port;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the struct's raw bytes.
void PrintTo(const PortCase& c, std::ostream* os) { *os << c.name; }

class PortBox : public ::testing::TestWithParam<PortCase> {};

// Comparing optionals covers both outcomes: an accepted text must give the exact number, a refused
// one must give no value, which keeps a refusal distinct from the valid port 0.
TEST_P(PortBox, ReadsOnlyAPortFrom0To65535) { EXPECT_EQ(ParsePort(GetParam().text), GetParam().port); }

// The lambda puts each case's name into the test name, so names must be unique and hold only
// characters GoogleTest accepts there. Spaces around the number and a plus sign are allowed, but
// any other trailing text refuses the whole input rather than keeping the leading digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, PortBox,
    ::testing::Values(PortCase{"Default", "7777", 7777}, PortCase{"Zero", "0", 0}, PortCase{"Largest", "65535", 65535},
                      PortCase{"OneTooLarge", "65536", std::nullopt}, PortCase{"FarTooLarge", "99999999999", std::nullopt},
                      PortCase{"Empty", "", std::nullopt}, PortCase{"OnlySpaces", "   ", std::nullopt},
                      PortCase{"Words", "port", std::nullopt}, PortCase{"Negative", "-1", std::nullopt},
                      PortCase{"Fraction", "80.5", std::nullopt}, PortCase{"SpacesAround", " 80 ", 80},
                      PortCase{"PlusSign", "+81", 81}, PortCase{"DigitsThenWords", "80abc", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A runtime with the hub and a road that starts nothing by itself.
class MenuFixture : public InterfaceFixture {
protected:
    MenuFixture() {
        engine::Object* roadObject = rt.CreateObject("Road");
        road = roadObject->AddComponent<Multiplayer::MultiplayerManager>();
        // The server role is answered by a callback, so no connection has to be running.
        road->isServer = [] { return true; };
        road->currentNetworkMode = Multiplayer::NetworkMode::SinglePlayerHost;
        rt.StepFrames(2);
    }
    // Returns the last box in the list the runtime gives, or null when there is none, so callers
    // assert on it before reading its properties.
    MessageBox* LiveBox() {
        auto boxes = rt.FindObjectsOfType<MessageBox>();
        return boxes.empty() ? nullptr : boxes.back();
    }
    Multiplayer::MultiplayerManager* road = nullptr;
};

class MultiplayerPageTest : public MenuFixture {
protected:
    MultiplayerPageTest() {
        engine::Object* page = engine::ui::CreateUIObject("Page", nullptr);
        manager = page->AddComponent<MultiplayerMenuManager>();
        // Looping over the addresses of the members gives each one its own new object under the
        // page.
        for (auto* field : {&ip, &port}) {
            *field = engine::ui::CreateUIObject("Field", page)->AddComponent<engine::ui::InputField>();
        }
        manager->ipInputField = ip;
        manager->portInputField = port;
        for (auto* o : {&lobby, &server, &login, &content}) *o = engine::ui::CreateUIObject("Part", page);
        manager->lobbyPage = lobby;
        manager->serverPage = server;
        manager->needLoginText = login;
        manager->mainContent = content;
        // The callback reads signedIn through this each time it is called, so a test can change
        // the login state after setup by assigning the field.
        manager->isLogin = [this] { return signedIn; };
        rt.StepFrames(1);
    }
    MultiplayerMenuManager* manager = nullptr;
    engine::ui::InputField *ip = nullptr, *port = nullptr;
    engine::Object *lobby = nullptr, *server = nullptr, *login = nullptr, *content = nullptr;
    bool signedIn = true;
};

TEST_F(MultiplayerPageTest, APortThatCannotBeUsedShowsThePortBoxAndStartsNothing) {
    for (const char* text : {"", "abc", "65536"}) {
        SCOPED_TRACE(text);
        port->SetTextWithoutNotify(text);
        // Both buttons are tried with the same bad text before a frame runs, so each has to refuse
        // it for the checks below to hold.
        manager->Join();
        manager->PublicHost();
        rt.StepFrames(30);
        MessageBox* box = LiveBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->properties.content.id.value_or(""), kBadPortContent);
        EXPECT_EQ(box->properties.title.id.value_or(""), kBadPortTitle);
        // An unchanged connection flag and network mode show that neither call got as far as
        // starting a session.
        EXPECT_FALSE(road->inConnection);
        EXPECT_EQ(road->currentNetworkMode, Multiplayer::NetworkMode::SinglePlayerHost);
        // Boxes from this text must be gone before the next one is tried. Otherwise LiveBox could
        // return an old box and the next pass would succeed without a new one. The frames after
        // Destroy let the removal finish.
        for (auto* b : rt.FindObjectsOfType<MessageBox>()) rt.Destroy(&b->object());
        rt.StepFrames(2);
    }
}

TEST_F(MultiplayerPageTest, ShowsTheLobbyInSinglePlayerAndTheRoomInAMultiplayerMode) {
    struct Case {
        Multiplayer::NetworkMode mode;
        bool signedIn, lobbyShown, serverShown;
        const char* stateStart;
    };
    using Multiplayer::NetworkMode;
    // The last row is signed out in single-player: the lobby page keeps its own active flag while
    // the main content around it is hidden and the login note shown. That works because activeSelf
    // reads an object's own flag, not its parent's.
    for (const Case& c : {Case{NetworkMode::SinglePlayerHost, true, true, false, "单机模式\n(Host) Running via ENet"},
                          Case{NetworkMode::MultiplayerHost, true, false, true, "联机模式\n("},
                          Case{NetworkMode::MultiplayerClient, true, false, true, "联机模式\n("},
                          Case{NetworkMode::SinglePlayerHost, false, true, false, "单机模式\n"}}) {
        SCOPED_TRACE(Multiplayer::NetworkModeName(c.mode));
        road->currentNetworkMode = c.mode;
        signedIn = c.signedIn;
        rt.StepFrames(1);
        EXPECT_EQ(lobby->activeSelf(), c.lobbyShown);
        EXPECT_EQ(server->activeSelf(), c.serverShown);
        EXPECT_EQ(content->activeSelf(), c.signedIn);
        EXPECT_EQ(login->activeSelf(), !c.signedIn);
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // starts-with test. The rest of the state line is left open.
        EXPECT_EQ(manager->StateText().rfind(c.stateStart, 0), 0u) << manager->StateText();
    }
}

class MenuOpenClose : public MenuFixture {
protected:
    MenuOpenClose() {
        engine::Object* inputObject = rt.CreateObject("Input");
        // Neither the input manager nor the road is handed to the menu, so it has to find both for
        // itself.
        input = inputObject->AddComponent<InputManagement::InputSystem::InputManager>();
        engine::Object* canvas = engine::ui::CreateUIObject("MenuCanvas", nullptr);
        menu = canvas->AddComponent<MenuUI>();
        engine::Object* page = engine::ui::CreateUIObject("Menu", canvas);
        page->AddComponent<engine::ui::CanvasGroup>();
        auto* animation = page->AddComponent<Basic::PageAnimationManager>();
        animation->controlActivationStateOfObject = true;
        // At 60 frames a second, 0.2 s is 12 frames, so the 30-frame waits in the tests outlast
        // either animation. Longer durations here would need longer waits there.
        animation->openingAnimationDuration = animation->closingAnimationDuration = 0.2f;
        page->SetActive(false);
        menu->page = animation;
        avatar = rt.CreateObject("AvatarEditor");
        avatar->SetActive(false);
        menu->AvatarEditor = avatar;
        sticker = rt.CreateObject("Sticker");
        menu->stickerPaste = sticker;
        rt.StepFrames(2);
    }
    InputManagement::InputSystem::InputManager* input = nullptr;
    MenuUI* menu = nullptr;
    engine::Object* avatar = nullptr;
    engine::Object* sticker = nullptr;
};

TEST_F(MenuOpenClose, TakesTheFocusAndShowsTheAvatarEditorAndDropsRequestsWhileAnimating) {
    using InputManagement::InputSystem::InteractionType;
    // Creating the MenuUI must have made it the registered hook, since the test registers nothing
    // itself.
    EXPECT_EQ(&Hooks::MainMenu(), static_cast<IMainMenuHook*>(menu));
    menu->OpenMenu();
    menu->CloseMenu();  // a fast second press while the page opens
    // No frame has run since OpenMenu, so the open flag, the input focus and the avatar editor
    // must change at once, not when the animation ends. They also show that the early CloseMenu
    // was dropped, not queued.
    EXPECT_TRUE(menu->isMenuOpen);
    EXPECT_EQ(input->currentInteractionType, InteractionType::Menu);
    EXPECT_TRUE(avatar->activeSelf());
    rt.StepFrames(30);
    EXPECT_EQ(menu->page->pageState, Basic::PageState::Open);

    // The page has reached Open, so this request is accepted, unlike the one made during the
    // animation.
    menu->CloseMenu();
    rt.StepFrames(30);
    EXPECT_FALSE(menu->isMenuOpen);
    EXPECT_EQ(input->currentInteractionType, InteractionType::Game);
    EXPECT_FALSE(avatar->activeSelf());
    EXPECT_FALSE(menu->page->object().activeSelf());
}

TEST_F(MenuOpenClose, TheStickerButtonShowsOnlyInAMultiplayerMode) {
    rt.StepFrames(1);
    // The sticker object was created active, so finding it inactive shows that the menu itself
    // switched it off.
    EXPECT_FALSE(sticker->activeSelf());
    // The mode is written straight to the field with no event, so the menu has to notice it within
    // the next frame.
    road->currentNetworkMode = Multiplayer::NetworkMode::MultiplayerClient;
    rt.StepFrames(1);
    EXPECT_TRUE(sticker->activeSelf());
}

TEST_F(MenuOpenClose, TheFunctionBarsMenuButtonOpensAndClosesTheMenuAndOutlivesARebuild) {
    engine::Object* mainCanvas = engine::ui::CreateUIObject("MainCanvas", nullptr);
    mainCanvas->AddComponent<engine::ui::Canvas>();
    ScaleWithScreen(*mainCanvas);
    FunctionBar* bar = CreateFunctionBar(*mainCanvas);
    rt.StepFrames(2);
    auto group = std::make_shared<FunctionGroup>();
    group->functions.push_back(std::make_shared<FunctionUnit>());
    bar->RegisterFunctionGroup(group);  // a mode's tool buttons come and go
    rt.StepFrames(2);
    // The button is looked up after the group is registered, so the pointer refers to what the bar
    // holds once it has been rebuilt.
    engine::Object* button = mainCanvas->Find("FunctionBar/MenuButton");
    ASSERT_NE(button, nullptr);
    pointer.Click(*button);
    // The wait must outlast the opening animation, or the second click would be dropped as a
    // request made while animating.
    rt.StepFrames(30);
    EXPECT_TRUE(menu->isMenuOpen);
    EXPECT_EQ(menu->page->pageState, Basic::PageState::Open);
    pointer.Click(*button);
    rt.StepFrames(30);
    EXPECT_FALSE(menu->isMenuOpen) << "the same button closes it";
}

TEST_F(MenuFixture, TheStickerButtonShowsTheRoomsStickerCountWhileThereIsOne) {
    engine::Object* o = engine::ui::CreateUIObject("StickerButton", nullptr);
    auto* label = o->AddComponent<engine::ui::Text>();
    auto* localized = o->AddComponent<Basic::Localization::LocalizedText>();
    auto* text = o->AddComponent<StickerButtonText>();
    text->label = localized;
    std::optional<int> count;
    // The callback holds a reference to the local count, so each assignment in the loop is seen on
    // the next read.
    text->stickerCount = [&count] { return count; };
    // No value and zero are different: no value gives the plain label, while 0 still shows "(0)".
    // Ending on no value checks that an earlier count is removed again.
    for (auto [shown, want] : {std::pair{std::optional<int>{}, "Stickers"}, std::pair{std::optional<int>{3}, "Stickers (3)"},
                               std::pair{std::optional<int>{0}, "Stickers (0)"}, std::pair{std::optional<int>{}, "Stickers"}}) {
        count = shown;
        rt.StepFrames(2);
        EXPECT_EQ(label->text(), want);
    }
}

TEST_F(MenuFixture, AModeButtonAsksBeforeLeavingASecondLevelModeAndNoKeepsEverything) {
    engine::Object* player = rt.CreateObject("Player");
    auto* modes = player->AddComponent<Modes::ModesManager>();
    // Two entries put the player one level below the root, the depth at which leaving has to be
    // confirmed.
    modes->localModePath = {rt.CreateObject("Root"), rt.CreateObject("Second")};
    engine::Object* o = engine::ui::CreateUIObject("ModeButton", nullptr);
    auto* button = o->AddComponent<ModeButton>();
    button->modesManager = [modes] { return modes; };
    button->targetModeId = "orienteering-mode";
    rt.StepFrames(1);
    button->GotoMode();
    rt.StepFrames(30);
    MessageBox* box = LiveBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->properties.content.id.value_or(""), "menu-home-modes-quit-and-go-content");
    pointer.Click(*box->optionButtonTransformParent->GetChild(0));  // No
    rt.StepFrames(60);
    // Both entries remain, so answering No left the mode path alone, and the box has gone within
    // the 60 frames.
    EXPECT_EQ(modes->localModePath.size(), 2u);
    EXPECT_EQ(LiveBox(), nullptr);
}

TEST_F(MenuFixture, SwitchingFromTheThirdTabToTheFirstSlidesTheOldPageRightAndTheNewInFromTheLeft) {
    engine::Object* root = engine::ui::CreateUIObject("Pages", nullptr);
    auto* tabs = root->AddComponent<Basic::TabButtonsGroup>();
    auto* group = root->AddComponent<MenuMainTabPages>();
    group->tabButtons = tabs;
    group->size = 100;
    // The new page starts 0.2 s late and then takes 0.5 s, so the whole switch lasts 0.7 s, or 42
    // frames. The test looks after 6 frames, inside the delay, and again after 66, when both
    // slides are over.
    group->durationA = group->durationB = 0.5f;
    group->bDelay = 0.2f;
    for (int i = 0; i < 3; ++i) {
        engine::Object* page = engine::ui::CreateUIObject("Page", root);
        page->AddComponent<engine::ui::CanvasGroup>();
        // Only the third page is active, which has to agree with the currentActiveIndex of 2 set
        // below.
        page->SetActive(i == 2);
        group->pages.emplace_back(page);
    }
    group->currentActiveIndex = 2;
    rt.StepFrames(2);
    // The switch goes through the tab group, so this also checks that the pages follow its
    // changes.
    tabs->SetActiveTab(0);
    rt.StepFrames(6);  // 0.1 s: the new page waits for its delay
    // Reads the position afresh on each call, so the same helper serves both the midway and the
    // final checks.
    auto x = [&](int i) { return engine::ui::GetRectTransform(group->pages[static_cast<size_t>(i)].get())->anchoredPosition().x; };
    EXPECT_GT(x(2), 0) << "the old page moves right";
    EXPECT_FLOAT_EQ(x(0), -100) << "the new page waits on the left";
    EXPECT_TRUE(group->pages[0]->activeSelf());
    rt.StepFrames(60);
    EXPECT_FLOAT_EQ(x(0), 0);
    EXPECT_FALSE(group->pages[2]->activeSelf());
    EXPECT_FLOAT_EQ(x(2), 0) << "put back for its next showing";
    EXPECT_EQ(group->currentActiveIndex, 0);
}

TEST_F(MenuFixture, BackgroundPicturesCrossFadeAndNoPicturesShowNothing) {
    engine::Object* root = engine::ui::CreateUIObject("Background", nullptr);
    // The object stays inactive until the player's images, groups and times are set, so it does
    // not run half configured.
    root->SetActive(false);
    auto* player = root->AddComponent<BackgroundImagePlayer>();
    auto* main = engine::ui::CreateUIObject("Main", root)->AddComponent<engine::ui::Image>();
    engine::Object* temporary = engine::ui::CreateUIObject("Temporary", root);
    player->mainImageDisplay = main;
    player->temporaryImageDisplay = temporary->AddComponent<engine::ui::Image>();
    player->temporaryImageCanvasGroup = temporary->AddComponent<engine::ui::CanvasGroup>();
    player->tipBox = root->AddComponent<engine::ui::CanvasGroup>();
    // With a single picture the next one is the same again, so a swap has to work without a second
    // entry.
    player->backgroundImages = {{"", "only.png"}};
    player->swapInterval = 1;
    player->swapDuration = 0.5f;
    root->SetActive(true);
    rt.StepFrames(2);
    EXPECT_EQ(main->sprite, "only.png");
    EXPECT_FLOAT_EQ(player->tipBox->alpha, 0) << "a blank caption hides the tip box";
    // 72 frames are 1.2 s, past the 1 s interval but inside the 0.5 s fade, so the temporary image
    // is partly visible.
    rt.StepFrames(70);  // past the interval: the swap starts with the same picture
    EXPECT_EQ(player->temporaryImageDisplay->sprite, "only.png");
    EXPECT_GT(player->temporaryImageCanvasGroup->alpha, 0);
    // 112 frames are about 1.87 s: the fade that began near 1 s is over, and another full interval
    // has not yet passed.
    rt.StepFrames(40);
    EXPECT_FLOAT_EQ(player->temporaryImageCanvasGroup->alpha, 0) << "the swap ended";

    engine::Object* empty = engine::ui::CreateUIObject("Empty", nullptr);
    auto* none = empty->AddComponent<BackgroundImagePlayer>();
    auto* image = engine::ui::CreateUIObject("Main", empty)->AddComponent<engine::ui::Image>();
    // Only the main image is assigned and the picture list stays empty, so the player must hide
    // the image without relying on the other displays.
    none->mainImageDisplay = image;
    rt.StepFrames(200);
    EXPECT_FALSE(image->object().activeSelf());
}

// The music volume setting drives the music's parent group; the music's own
// fade keeps its parameter.
TEST(MenuMusicVolume, TheMusicSettingReachesTheMusicGroupsParent) {
    engine::Application::SetAssetsPath(std::string(VELMARA_SOURCE_DIR) + "/assets");
    engine::Runtime rt;
    auto audio = std::make_shared<engine::audio::AudioSystem>(std::make_unique<engine::audio::NullAudioDevice>());
    // The audio system joins the runtime before BuildMusic, because the mixer is looked up in it
    // right afterwards.
    rt.AddSystem(audio);
    Scenes::BuildMusic(rt);
    rt.StepFrames(1);
    auto mixer = audio->FindMixer(Scenes::kMusicMixer);
    ASSERT_TRUE(mixer);
    const int music = mixer->FindGroup(Scenes::kMusicGroup);
    const int setting = mixer->FindGroup(Scenes::kMusicSettingGroup);
    // These assertions stop the test on a negative index before it is cast to size_t, where it
    // would become a huge offset into the groups.
    ASSERT_GE(music, 0);
    ASSERT_GE(setting, 0);
    // The gains below are read from the setting group, so this parent link is what shows that the
    // music is affected too.
    EXPECT_EQ(mixer->groups()[static_cast<size_t>(music)].parent, Scenes::kMusicSettingGroup);
    engine::Object* o = rt.CreateObject("Settings");
    auto* settings = o->AddComponent<Settings::SettingsManager>();
    settings->bgmMixer = mixer;
    ASSERT_TRUE(settings->ApplySetting("audio-bgm", std::string("0")));
    // Silence is checked against a small bound, so the gain need not be exactly zero, while the
    // setting "1" must leave the level unchanged at a gain of 1.
    EXPECT_LT(mixer->GroupGain(setting), 0.001f) << "volume 0 silences the music";
    ASSERT_TRUE(settings->ApplySetting("audio-bgm", std::string("1")));
    EXPECT_FLOAT_EQ(mixer->GroupGain(setting), 1.0f);
}

}  // namespace
}  // namespace Velmara3D::UI::Menu
