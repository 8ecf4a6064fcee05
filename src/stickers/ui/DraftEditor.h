// SPDX-License-Identifier: MIT
#pragma once
// What the sticker editor and the comment editor share: a dimmed background
// and a window that open and close as pages, the closing routine that offers
// to keep a draft, and the OnDiscard event.
//
// Closing with `discard` and some text asks Cancel / No / Yes: Cancel keeps
// the editor open with its text; Yes writes the draft file, No deletes it;
// both then raise OnDiscard and close. Discarding an empty editor deletes the
// draft without asking. A file that cannot be written or deleted keeps the
// editor open (logged) and raises nothing. While one closing is under way a
// second one starts nothing, so the owner hears of one close. Main thread
// only.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "src/stickers/ui/StickerDrafts.h"
#include "src/ui/pages/PageAnimationManager.h"

namespace Velmara3D::Multiplayer::Stickers {

// Answers of the save-draft question.
inline constexpr int kDraftAnswerCancel = 0;
inline constexpr int kDraftAnswerNo = 1;
inline constexpr int kDraftAnswerYes = 2;

class DraftEditor : public engine::Component {
  public:
    using Answer = std::function<void(int)>;

    engine::Ref<UI::Basic::PageAnimationManager> background, mainWindow;
    std::string questionIcon;
    engine::Event<> OnDiscard;
    // The draft file; empty: the editor's own file in the profile folder.
    std::filesystem::path draftPath;
    // Asks the save-draft question and hands the answer on (0 Cancel, 1 No,
    // 2 Yes); empty: the interface hub's yes/no/cancel box.
    std::function<engine::Routine(Answer)> askSaveDraft;

    // Starts the closing routine (see the class comment).
    void CloseWindow(bool discard);
    bool closing() const { return closing_; }
    std::filesystem::path DraftFile() const;

  protected:
    virtual bool TextEmpty() const = 0;
    virtual Draft CurrentDraft() const = 0;
    virtual const char* DefaultDraftFile() const = 0;
    // After both pages have closed.
    virtual void AfterClosed() {}
    void OpenPages();

  private:
    engine::Routine CloseWindowCoroutine(bool discard);
    bool closing_ = false;
};

}  // namespace Velmara3D::Multiplayer::Stickers
