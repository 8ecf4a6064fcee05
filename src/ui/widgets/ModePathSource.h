// SPDX-License-Identifier: MIT
#pragma once
// What the mode breadcrumb needs from the mode stack: the local player's mode path as display
// names (root first) and an event raised when it changes. The mode stack installs its source
// with ModePathSource::Set when the local player's mode manager is initiated (which raises
// OnInstalled) and installs null before that source is destroyed. Main thread only.

#include <vector>

#include "engine/core/Event.h"
#include "src/ui/localization/LocalizedString.h"

namespace Velmara3D::UI::Basic {

class IModePathSource {
  public:
    virtual ~IModePathSource() = default;
    virtual std::vector<Localization::LocalizedString> ModePathNames() const = 0;
    // Raised when a mode is entered or left.
    virtual engine::Event<>& OnModePathChanged() = 0;
};

struct ModePathSource {
    static IModePathSource* Get() { return state().source; }
    // Installs `s` and, when it is not null, raises OnInstalled.
    static void Set(IModePathSource* s) {
        state().source = s;
        if (s) state().installed.Invoke();
    }
    static engine::Event<>& OnInstalled() { return state().installed; }

  private:
    struct State {
        IModePathSource* source = nullptr;
        engine::Event<> installed;
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace Velmara3D::UI::Basic
