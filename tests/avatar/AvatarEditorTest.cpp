// SPDX-License-Identifier: MIT
// The avatar editor of the program (its studio and window as the client
// builds them) with the local choice and its file in a data folder of the
// test's own: lists, saving, discarding, the camera, the tool window's
// selector, and the texts it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Runtime.h"
#include "engine/ui/PointerEventData.h"
#include "scenes/AvatarStudio.h"
#include "scenes/Avatars.h"
#include "src/modes/Avatar/AvatarManager.h"
#include "src/input/InputManager.h"
#include "src/modes/Avatar/AvatarSelector.h"
#include "src/ui/localization/LocalizationManager.h"
#include "src/ui/localization/LocalizationProfile.h"
#include "tests/support/FreshDataFolder.h"

namespace {

using namespace Velmara3D::Modes::PersonViewMode;
using namespace Velmara3D::Modes::PersonViewMode::AvatarCustomization;
using Velmara3D::UI::Basic::HorizontalSelector;
using Velmara3D::UI::Basic::Localization::LocalizationManager;

// Runs the avatar editor as a player would and checks three things against each other: the copy
// being edited, the manager's current choice and the file on disk. Each test gets a fresh data
// folder, set up before the runtime because data is declared first. A test that needs a saved
// choice writes the file before calling Build, which creates the manager and editor and steps two
// frames. After that the test opens the editor, clicks selectors or sends pointer events, and
// closes it by saving or discarding.
struct EditorFixture : ::testing::Test {
    std::filesystem::path data = velmara_test::UseFreshDataFolder("avatar-editor");
    engine::Runtime rt;
    AvatarManager* manager = nullptr;
    AvatarEditor* editor = nullptr;

    // Called by each test rather than by the constructor, so that a file or an InputManager can be
    // put in place first. It returns void because the ASSERT macros need that.
    void Build() {
        Velmara3D::Scenes::BuildAvatarManager(rt);
        manager = AvatarManager::Instance;
        ASSERT_NE(manager, nullptr);
        editor = manager->editor.get();
        ASSERT_NE(editor, nullptr);
        Frames(2);
    }
    void Frames(int n) { rt.StepFrames(n, 1.0 / 60); }
    std::filesystem::path File() const { return data / "Profiles" / "Avatar.json"; }
    // Goes through the localization manager, so it gives the text as shown, not the id. The at()
    // call throws on a missing item, which fails the test instead of reading past the list.
    static std::string Title(const engine::Ref<HorizontalSelector>& s, size_t i) {
        return LocalizationManager::Format(s->itemList.at(i).itemTitle);
    }
};

TEST_F(EditorFixture, TheFileLiesInTheDataFoldersProfilesAndIsReadFromThere) {
    // Fields left out of the file take their defaults, so the empty entry for the first model is
    // valid.
    engine::WriteFileAtomic(File(), R"({"avatarIndex":1,"customStates":[{},{"hair":1,"top":1}]})");
    Build();
    EXPECT_EQ(std::filesystem::path(AvatarManager::FilePath()), File());
    EXPECT_EQ(manager->CurrentAvatarInfo()->avatarIndex, 1);
    EXPECT_EQ(manager->CurrentAvatarInfo()->customStates[1].hair, 1);
}

TEST_F(EditorFixture, ListsHoldOneNumberedItemPerChoiceAndTheAccessoriesStartWithNone) {
    Build();
    manager->OpenEditor();
    Frames(1);
    ASSERT_EQ(editor->modelSelector->itemList.size(), 2u);
    EXPECT_EQ(editor->modelSelector->itemList[1].itemTitle.id, "avatar-model-b");
    ASSERT_EQ(editor->hairSelector->itemList.size(), 2u);
    EXPECT_EQ(Title(editor->hairSelector, 0), "1 / 2");
    EXPECT_EQ(Title(editor->hairSelector, 1), "2 / 2");
    // Two accessories and the leading none make three entries. The none is not numbered, so the
    // entry at index 2 reads "2 / 2" and not "3 / 3".
    ASSERT_EQ(editor->headAccessorySelector->itemList.size(), 3u);
    EXPECT_EQ(editor->headAccessorySelector->itemList[0].itemTitle.id, kNoHeadAccessoryText);
    EXPECT_EQ(Title(editor->headAccessorySelector, 2), "2 / 2");
}

TEST_F(EditorFixture, DiscardingLeavesTheChoiceAndTheFileAsTheyWere) {
    // Written before Build so that there is a known text to compare with at the end.
    engine::WriteFileAtomic(File(), AvatarController::SerializeStates(AvatarStateInfo{}));
    Build();
    const AvatarStatePtr before = manager->CurrentAvatarInfo();
    manager->OpenEditor();
    Frames(1);
    // The order of the two clicks matters. Selectors change the model chosen at that moment, so
    // the hair goes into customStates[0]; after the model click it would go into customStates[1].
    editor->hairSelector->ForwardClick();
    editor->modelSelector->ForwardClick();
    Frames(1);
    EXPECT_EQ(editor->currentStateInfo->avatarIndex, 1);
    EXPECT_EQ(editor->currentStateInfo->customStates[0].hair, 1);
    EXPECT_EQ(*before, AvatarStateInfo{}) << "the editor works on a copy";
    editor->DiscardAndClose();
    // Half a second, enough for the window to finish closing before the preview camera is checked.
    Frames(30);
    // Compares the pointers: discarding must keep the very same state object, not put an equal one
    // in its place.
    EXPECT_EQ(manager->CurrentAvatarInfo(), before);
    EXPECT_EQ(engine::ReadFile(File()), AvatarController::SerializeStates(AvatarStateInfo{}));
    EXPECT_FALSE(editor->avatarPreviewCamera->activeSelf()) << "the preview is no longer drawn";
}

TEST_F(EditorFixture, SavingWritesTheFileAtOnceAsANewChoice) {
    Build();
    const AvatarStatePtr before = manager->CurrentAvatarInfo();
    manager->OpenEditor();
    Frames(1);
    EXPECT_TRUE(editor->avatarPreviewCamera->activeSelf());
    editor->topSelector->ForwardClick();
    // Stepping back from 0, the none entry, goes to index 2, the last of three.
    editor->headAccessorySelector->PreviousClick();  // wraps to the last hat
    Frames(1);
    editor->SaveAndClose();
    // No frame is stepped after SaveAndClose, so the new choice and the file must both be complete
    // when it returns.
    const AvatarStatePtr after = manager->CurrentAvatarInfo();
    EXPECT_NE(after, before) << "a new object, so that the sync sends it";
    EXPECT_EQ(after->customStates[0], (CustomState{0, 0, 1, 0, 0, 2}));
    const auto text = engine::ReadFile(File());
    ASSERT_TRUE(text);
    // Reading the file back and comparing whole states shows that each field survives being
    // written, without fixing the layout of the text.
    EXPECT_EQ(AvatarController::DeserializeStates(*text), *after);
    EXPECT_FALSE(editor->isOpen());
}

using Velmara3D::InputManagement::InputSystem::InputManager;
using Velmara3D::InputManagement::InputSystem::InteractionType;

// Where the input focus stands while the editor is open and after it closed,
// by the focus it was opened in and the way it was left.
struct FocusCase {
    // Becomes part of the test's name, so it must be unique and hold no spaces or punctuation.
    const char* name;
    InteractionType openedIn;
    bool saved;  // SaveAndClose, else DiscardAndClose
    InteractionType whileOpen, afterwards;
};

// Adds the parameter to the editor fixture, so TEST_P has Build and the data folder as well as
// GetParam.
class EditorFocus : public EditorFixture, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(EditorFocus, HoldsTheGamesInputWhileOpenAndGivesItBack) {
    const FocusCase& c = GetParam();
    auto* input = engine::Object::Create("InputManager")->AddComponent<InputManager>();
    Build();
    input->currentInteractionType = c.openedIn;
    manager->OpenEditor();
    // Checked before any frame has run: if the focus moved only in the next update, the game would
    // still get input for a frame with the editor open.
    EXPECT_EQ(input->currentInteractionType, c.whileOpen) << "at once";
    Frames(3);
    EXPECT_EQ(input->currentInteractionType, c.whileOpen);
    if (c.saved) editor->SaveAndClose();
    else editor->DiscardAndClose();
    EXPECT_EQ(input->currentInteractionType, c.afterwards);
    Frames(2);
    EXPECT_EQ(input->currentInteractionType, c.afterwards) << "a closed editor leaves the focus alone";
}

// Only an opening from the game moves the focus, and only then does closing move it back. Where a
// menu or dialog already held it, the value stays the same throughout; an editor that always
// returned the focus to the game would fail the last two cases.
INSTANTIATE_TEST_SUITE_P(
    Openings, EditorFocus,
    ::testing::Values(
        FocusCase{"FromTheGameThenSaved", InteractionType::Game, true, InteractionType::InGameUI, InteractionType::Game},
        FocusCase{"FromTheGameThenDiscarded", InteractionType::Game, false, InteractionType::InGameUI,
                  InteractionType::Game},
        FocusCase{"FromTheMenu", InteractionType::Menu, true, InteractionType::Menu, InteractionType::Menu},
        FocusCase{"OverADialog", InteractionType::InGameUI, false, InteractionType::InGameUI,
                  InteractionType::InGameUI}),
    [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

TEST_F(EditorFixture, TakesTheFocusBackWhenTheGameGetsItWhileOpenAndLeavesAMenuOpenedOverIt) {
    auto* input = engine::Object::Create("InputManager")->AddComponent<InputManager>();
    Build();
    manager->OpenEditor();
    // The editor looks at the focus each frame while it is open. Finding Game there, it takes the
    // focus again, since the game would otherwise react to clicks meant for the editor.
    input->currentInteractionType = InteractionType::Game;  // a menu closed over the editor
    Frames(1);
    EXPECT_EQ(input->currentInteractionType, InteractionType::InGameUI);
    input->currentInteractionType = InteractionType::Menu;  // a menu opened over it
    Frames(1);
    editor->DiscardAndClose();
    // Closing gives the focus back only if the editor still has it. Setting Game here would let
    // the player move about behind an open menu.
    EXPECT_EQ(input->currentInteractionType, InteractionType::Menu) << "the menu keeps its focus";
    EXPECT_FALSE(editor->holdsInput());
}

TEST_F(EditorFixture, AnEditorSwitchedOffWhileOpenGivesTheInputBack) {
    auto* input = engine::Object::Create("InputManager")->AddComponent<InputManager>();
    Build();
    manager->OpenEditor();
    ASSERT_EQ(input->currentInteractionType, InteractionType::InGameUI);
    // No frame follows, so the focus must be released by the switching off itself. An inactive
    // object gets no further updates in which it could do so later.
    editor->object().SetActive(false);
    EXPECT_EQ(input->currentInteractionType, InteractionType::Game);
}

TEST_F(EditorFixture, DragTurnsAndScrollZoomsTheCameraWithinItsTwoPositions) {
    Build();
    manager->OpenEditor();
    engine::ui::PointerEventData drag;
    drag.delta = {90, 0};
    editor->OnViewportDrag(drag);
    engine::ui::PointerEventData scroll;
    scroll.scrollDelta = {0, 5};  // far past full zoom
    editor->OnViewportScroll(scroll);
    // The camera glides towards its target instead of jumping, so the test waits 1.5 seconds and
    // allows a small remainder. A drag of 90 ends in a turn of 90 degrees.
    rt.StepSeconds(1.5, 1.0 / 60);
    EXPECT_NEAR(editor->_appliedCamRot, 90, 0.5f);
    // Zoom runs up to 1, where the camera stands at camPosition2. However far the wheel turns, it
    // goes no further.
    EXPECT_FLOAT_EQ(editor->camPos, 1);
    const engine::Vector3 at = editor->cameraTransform->transform().localPosition();
    EXPECT_LT(engine::Vector3::Distance(at, editor->camPosition2), 0.01f);
    editor->DiscardAndClose();
    manager->OpenEditor();
    // Compared exactly, with no frame in between, because opening must set the defaults at once
    // and not glide back to them.
    EXPECT_EQ(editor->camPos, editor->defaultCamPos) << "each opening starts from the default view";
    EXPECT_EQ(editor->camRot, editor->defaultCamRot);
}

TEST_F(EditorFixture, TheSelectorShowsTheCurrentModelAndStepsBackToIt) {
    // The file names a model but has no customStates at all; loading it must still give a usable
    // choice.
    engine::WriteFileAtomic(File(), R"({"avatarIndex":1})");
    Build();
    // The template has to be registered before Instantiate can find it by name.
    Velmara3D::Scenes::RegisterAvatarWindowTemplate(rt);
    engine::Object* window = rt.Instantiate(Velmara3D::Scenes::kAvatarWindowTemplate);
    Frames(2);
    auto* selector = window->GetComponent<AvatarSelector>();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->horizontalSelector->index, 1);
    EXPECT_EQ(selector->avatarImage->sprite, manager->avatars[1].avatarSprite);
    selector->horizontalSelector->ForwardClick();
    Frames(1);
    // With two models, a forward click from index 1 wraps to 0. The selector only displays the
    // manager's choice, so by the next frame it has gone back to 1.
    EXPECT_EQ(selector->horizontalSelector->index, 1) << "the model is chosen in the editor";
}

TEST(AvatarTexts, EveryTextTheAvatarInterfaceShowsIsInTheTable) {
    // Opened as binary so that the line ends and the UTF-8 bytes reach the parser unchanged. If
    // the file cannot be opened, csv is simply empty.
    std::ifstream in(std::string(VELMARA_SOURCE_DIR) + "/assets/localization/MainLocales.csv", std::ios::binary);
    const std::string csv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* lang : {"en-US", "zh-CN"}) {
        auto table = Velmara3D::UI::Basic::Localization::LocalizationProfile::FromCsv(csv, lang);
        ASSERT_TRUE(table);
        // Fifteen ids in two languages make thirty lookups. The check is an EXPECT, so one run
        // lists all the missing texts, each with its language and id from the trace.
        for (const char* id : {"avatar-model-a", "avatar-model-b", "avatar-none", "avatar-editor-title", "avatar-model",
                               "avatar-face", "avatar-hair", "avatar-head-accessory", "avatar-top", "avatar-bottom",
                               "avatar-shoes", "avatar-save", "avatar-discard", "avatar-edit", "fw-avatar"}) {
            SCOPED_TRACE(std::string(lang) + " " + id);
            EXPECT_NE(table->Find(id), nullptr);
        }
    }
}

}  // namespace
