// SPDX-License-Identifier: MIT
#pragma once
// A tool window that enters modes: one button per mode it offers, labelled
// with the mode's name; a click enters that mode above the current one
// (ModesManager::GotoMode of the local player), so a user reaches a child
// mode from the function bar without a key. An entry without a mode id is
// the way back: it leaves the current mode (ModesManager::GoBack). The
// control target is not needed. Main thread only.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "src/ui/function_bar/IControlTargetConnection.h"
#include "src/ui/localization/LocalizedString.h"

namespace Velmara3D::Modes {

class ModeEntryFunctionWindow : public engine::Component, public UI::IControlTargetConnection {
  public:
    struct Entry {
        std::string modeId;  // empty: leave the current mode
        UI::Basic::Localization::LocalizedString title;
    };

    std::vector<Entry> entries;
    // Where the buttons go (the window's content).
    engine::Ref<engine::Object> buttonRoot;

    void SetController(engine::Object*) override {}
    // Builds one button per entry, named "Enter <modeId>" ("Back" for the way back).
    void OnTargetInitialize() override;
    // Enters the mode of entry `index`; nothing without a local player, when
    // that mode is already current, or while the same request is on its way
    // to the server (at most kRequestSeconds, so a refused one can be retried).
    void Enter(size_t index);

    static constexpr double kRequestSeconds = 2;

  private:
    std::string requestedModeId_;
    size_t requestedAtPathSize_ = 0;
    double requestedAt_ = 0;  // real seconds
};

// Registers a tool window template `templateId` offering `entries`.
void RegisterModeEntryWindowTemplate(engine::Runtime& rt, std::string templateId,
                                     std::vector<ModeEntryFunctionWindow::Entry> entries);

}  // namespace Velmara3D::Modes
