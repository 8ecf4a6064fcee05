// SPDX-License-Identifier: MIT
#include "src/stickers/ui/DraftEditor.h"

#include <memory>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "src/settings/SettingsProfile.h"
#include "src/ui/UIInterfaceManager.h"

namespace Velmara3D::Multiplayer::Stickers {

// Runs the closing of an editor as one coroutine: settle the draft, raise the discard event, close
// both pages, wait for them, then call AfterClosed. Every early exit happens before the pages are
// touched and resets closing_, so the editor stays usable and can be closed again.
std::filesystem::path DraftEditor::DraftFile() const {
    return draftPath.empty() ? DraftPath(DefaultDraftFile()) : draftPath;
}

void DraftEditor::OpenPages() {
    closing_ = false;
    if (auto* b = background.get()) b->OpenPage();
    if (auto* w = mainWindow.get()) w->OpenPage();
}

void DraftEditor::CloseWindow(bool discard) {
    if (closing_) return;
    closing_ = true;
    StartRoutine(CloseWindowCoroutine(discard));
}

engine::Routine DraftEditor::CloseWindowCoroutine(bool discard) {
    const std::filesystem::path file = DraftFile();
    // Closing without discard, as after a successful post, neither asks nor touches the draft
    // file.
    bool deleteDraft = discard && TextEmpty();
    if (discard && !TextEmpty()) {
        auto answer = std::make_shared<int>(-1);
        auto onAnswer = [answer](int a) { *answer = a; };
        if (askSaveDraft) {
            co_await askSaveDraft(onAnswer);
        } else if (auto* hub = UI::UIInterfaceManager::Instance) {
            co_await hub->YesNoCancelMessageBoxCoroutine("stickers-write-save-draft-title", nullptr,
                                                         "stickers-write-save-draft-tip", nullptr, questionIcon,
                                                         onAnswer);
        } else {
            *answer = kDraftAnswerCancel;  // nobody to ask: keep the text
        }
        // Any negative number means unanswered; the answer may arrive after the asking routine has
        // returned.
        co_await engine::Until([&answer] { return *answer >= 0; });
        if (*answer == kDraftAnswerCancel) {
            closing_ = false;
            co_return;
        }
        if (*answer == kDraftAnswerYes) {
            UI::Settings::SettingsProfile::CheckDirectory();
            // CurrentDraft is read after the answer, so the file gets the text as it stands then.
            if (!engine::WriteFileAtomic(file, DraftJson(CurrentDraft()))) {
                engine::Log::Error("[DraftEditor.CloseWindow] The draft could not be written to " + file.string());
                closing_ = false;
                co_return;
            }
        } else {
            // Any answer other than Cancel and Yes ends here, not just kDraftAnswerNo.
            deleteDraft = true;
        }
    }
    if (deleteDraft) {
        std::error_code ec;
        // With an error code this overload reports failure without throwing, and a file that does
        // not exist is no error, so discarding with no saved draft goes through.
        std::filesystem::remove(file, ec);
        if (ec) {
            engine::Log::Error("[DraftEditor.CloseWindow] The draft " + file.string() +
                               " could not be deleted: " + ec.message());
            closing_ = false;
            co_return;
        }
    }
    if (discard) OnDiscard();
    if (auto* b = background.get()) b->ClosePage();
    if (auto* w = mainWindow.get()) w->ClosePage();
    // A missing or inactive page counts as closed; otherwise one without a running animation could
    // hold the routine here forever.
    co_await engine::Until([this] {
        for (auto* page : {background.get(), mainWindow.get()})
            if (page && page->isActiveAndEnabled() && page->pageState != UI::Basic::PageState::Closed) return false;
        return true;
    });
    // Reset before AfterClosed, because an override may destroy this object.
    closing_ = false;
    AfterClosed();
}

}  // namespace Velmara3D::Multiplayer::Stickers
